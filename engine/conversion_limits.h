// SPDX-License-Identifier: GPL-3.0-or-later
// What a conversion tells its host in so many words: the input sizes that
// bring a question or a refusal, and the status texts of its stops and of
// its end. The window lays its status line out for them; quillvane-cli says
// the sizes its own way.
#pragma once

#include <cstddef>

namespace quillvane {

// Input sizes in bytes: over the first two a question, over the last a refusal.
inline constexpr std::size_t kAskAbove = 100000;
inline constexpr std::size_t kAskAgainAbove = 250000;
inline constexpr std::size_t kRefuseAbove = 500000;

inline constexpr const char* kNoInputStatus = "Error - You must first paste some HTML code";
inline constexpr const char* kBadNameStatus = "Error - Invalid or empty ASP string name";
inline constexpr const char* kBadWidthStatus = "Number of chars has to be between 1 and 1000";
inline constexpr const char* kDoneStatus = "Done. Click Copy Code to copy the code to the clipboard";

}  // namespace quillvane
