// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers a conversion is bounded by, each written once: the input sizes
// that bring a question or a refusal, and the range and default of the width
// of a re-wrapped body. The texts that name them are made from them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quillvane {

// Input sizes in bytes: over the first two a question, over the last a refusal.
inline constexpr std::size_t kAskAbove = 100000;
inline constexpr std::size_t kAskAgainAbove = 250000;
inline constexpr std::size_t kRefuseAbove = 500000;

// The widths a re-wrapped body accepts, and the one the window starts with.
inline constexpr int32_t kMinCharsPerLine = 1;
inline constexpr int32_t kMaxCharsPerLine = 1000;
inline constexpr int32_t kDefaultCharsPerLine = 75;

// The most the HTML box holds (typing and pasting stop there), which is
// also the most the way back reads: what it writes goes into that box.
inline constexpr std::size_t kHtmlBoxLimit = 2000000;

// The longest string name VBScript takes for a variable, in bytes.
inline constexpr std::size_t kLongestStringName = 255;

}  // namespace quillvane
