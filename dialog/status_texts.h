// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the status line that the window's own commands set, each
// defined here and nowhere else; the conversion's texts are the engine's
// (engine/forward/conversion_status_texts.h). A test checks the help page's table of
// status messages against both.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/forward/conversion_status_texts.h"

inline constexpr const char* kInitialPrompt = "Paste HTML Code and select from the options above";
inline constexpr const char* kNothingToCopy = "Nothing to copy";
inline constexpr const char* kCopied = "The ASP code has been copied onto the clipboard";
inline constexpr const char* kClipboardOpenFailed = "Error - Failed to open the clipboard";
inline constexpr const char* kClipboardNoMemory = "Error - Not enough memory to copy the code";
inline constexpr const char* kNoCodeOnClipboard = "Error - The clipboard holds no ASP code to paste";
inline constexpr const char* kCodeWritesNul = "Error - The code writes a NUL byte";
inline constexpr const char* kPastedAsHtml = "The HTML written by the ASP code has been pasted";

// "Paste ASP Code as HTML" from code that writes nothing: the markup is the
// final value of the one string variable it assigns, named here.
inline std::string PastedFromVariableStatus(std::string_view name) {
    return "The code writes nothing: the HTML pasted is the final value of its string variable " +
           std::string(name);
}

// Code that "Paste ASP Code as HTML" cannot read: where (numbers, or
// placeholders on the help page) and why.
inline std::string PasteErrorStatus(std::string_view line, std::string_view column,
                                    std::string_view message) {
    return "Error - line " + std::string(line) + ", column " + std::string(column) + ": " +
           std::string(message);
}

// Every status text that does not vary, the conversion's included: the
// status line is laid out wide enough for each.
inline std::vector<std::string> FixedStatusTexts() {
    return {kInitialPrompt,          kNothingToCopy,           kCopied,
            kClipboardOpenFailed,    kClipboardNoMemory,       kNoCodeOnClipboard,
            kCodeWritesNul,          kPastedAsHtml,            quillvane::kNoInputStatus,
            quillvane::kBadNameStatus, quillvane::kBadWidthStatus, quillvane::kDoneStatus};
}
