// SPDX-License-Identifier: GPL-3.0-or-later
// The status lines the engine tests expect, written out here so that a
// changed text in the engine shows up as a failure.
#pragma once

#include <cstddef>
#include <string>

namespace quillvane::testing {

inline const std::string kNoInputStatus = "Error - You must first paste some HTML code";
inline const std::string kBadNameStatus = "Error - Invalid or empty ASP string name";
inline const std::string kBadWidthStatus = "Number of chars has to be between 1 and 1000";
inline const std::string kDoneStatus = "Done. Click Copy Code to copy the code to the clipboard";

inline std::string ProcessingStatus(std::size_t length) {
    return "Processing... (" + std::to_string(length) + " characaters in HTML code)";
}

}  // namespace quillvane::testing
