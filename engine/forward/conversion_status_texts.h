// SPDX-License-Identifier: GPL-3.0-or-later
// The status texts a conversion sets and the texts of its size boxes, each
// defined here and nowhere else: the window shows them, lays its status line
// out for them and lists them on its help page; the tests compare with these
// definitions (tests/engine/convert_test.cpp pins their wording), and a test
// checks the help page against them. The wording is what the window has
// always shown; keep it byte for byte.
#pragma once

#include <string>
#include <string_view>

#include "engine/common/conversion_limits.h"

namespace quillvane {

inline constexpr const char* kNoInputStatus = "Error - You must first paste some HTML code";
inline constexpr const char* kBadNameStatus = "Error - Invalid or empty ASP string name";
inline const std::string kBadWidthStatus = "Number of chars has to be between " +
                                           std::to_string(kMinCharsPerLine) + " and " +
                                           std::to_string(kMaxCharsPerLine);
inline constexpr const char* kDoneStatus = "Done. Click Copy Code to copy the code to the clipboard";
// A size question answered No, or input refused for its size: the status line
// is emptied, so that no earlier "Done." stands beside the emptied preview.
inline constexpr const char* kSizeStopStatus = "";

// The status while converting `count` bytes (a number, or a placeholder on
// the help page). "characaters" is how the window has always spelled it:
// kept on purpose, do not correct it.
inline std::string ProcessingStatus(std::string_view count) {
    return "Processing... (" + std::string(count) + " characaters in HTML code)";
}

// The texts of the size boxes, with the sizes of conversion_limits.h: the
// question over kAskAbove, the one over kAskAgainAbove, and the refusal over
// kRefuseAbove (defined in conversion_pipeline.cpp).
const std::string& AskText();
const std::string& AskAgainText();
const std::string& TooBigText();

}  // namespace quillvane
