// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the status line that the window's own commands set. The
// conversion's texts are the engine's.
#pragma once

inline constexpr const char* kInitialPrompt = "Paste HTML Code and select from the options above";
inline constexpr const char* kNothingToCopy = "Nothing to copy";
inline constexpr const char* kCopied = "The ASP code has been copied onto the clipboard";
inline constexpr const char* kClipboardOpenFailed = "Error - Failed to open the clipboard";
inline constexpr const char* kClipboardNoMemory = "Error - Not enough memory to copy the code";
inline constexpr const char* kNoCodeOnClipboard = "Error - The clipboard holds no ASP code to paste";
inline constexpr const char* kCodeWritesNul = "Error - The code writes a NUL byte";
