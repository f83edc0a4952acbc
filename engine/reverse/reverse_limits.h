// SPDX-License-Identifier: GPL-3.0-or-later
// Every bound of the way back, in one place: what a page may make its
// reader do (statements run, bytes built and written, calls and blocks
// nested, array elements, the nesting of what the author writes, includes),
// so that any source meets a refusal in words before it meets the machine's
// limits. A bound is named in the refusal that it gives.
#pragma once

#include <cstddef>

#include "engine/common/conversion_limits.h"

namespace quillvane {

// Statements executed in one run (a loop that does not end meets it).
inline constexpr std::size_t kMaxStatements = 5'000'000;
// Procedure calls nested while the page runs.
inline constexpr int kMaxCallDepth = 200;
// Elements of one array, and of all arrays a run makes together.
inline constexpr std::size_t kMaxArrayElements = 1'000'000;
inline constexpr std::size_t kMaxAllocatedElements = 20'000'000;
// What the author nests, counted while reading: blocks inside blocks,
// parentheses and calls inside expressions, Not and signs before an operand.
// Chains of operators and continuation lines are not nesting: they are read
// by loops, at any length.
inline constexpr int kMaxNesting = 100;
// Blocks and calls nested while the page runs.
inline constexpr int kMaxRunDepth = 400;
// Bytes the values of one run may build together.
inline constexpr std::size_t kMaxBuiltBytes = std::size_t{64} << 20;
// Bytes a page may write: what the HTML box holds.
inline constexpr std::size_t kMaxWrittenBytes = kHtmlBoxLimit;
// Includes: how deep they nest, how many files one page includes in all, and
// the bytes those files hold together.
inline constexpr std::size_t kMaxIncludeDepth = 32;
inline constexpr std::size_t kMaxIncludes = 1000;
inline constexpr std::size_t kMaxIncludedBytes = std::size_t{16} << 20;

// How much of the thread's stack a run may take: the programs run it on
// their main thread, which has 2 MiB on Windows (the linker's reserve), 8 MiB
// on Linux and 5 MiB in the browser build, and 200 nested calls take about
// 450 KiB in the Windows build. AddressSanitizer's frames are several times
// larger, on a main thread of 8 MiB.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr std::size_t kStackBudget = std::size_t{4} << 20;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr std::size_t kStackBudget = std::size_t{4} << 20;
#else
inline constexpr std::size_t kStackBudget = std::size_t{768} << 10;
#endif
#else
inline constexpr std::size_t kStackBudget = std::size_t{768} << 10;
#endif

}  // namespace quillvane
