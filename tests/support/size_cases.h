// SPDX-License-Identifier: GPL-3.0-or-later
// The input sizes around the three thresholds and the box each brings: the
// one table of them that the engine's, the window adapter's and the command
// line's tests run, each through its own way of answering. The sizes are
// written out here, not taken from conversion_limits.h, so that a changed
// bound fails these tests.
#pragma once

#include <cstddef>
#include <string>

namespace quillvane::testing {

// The box a conversion of that size shows before any work.
enum class SizeBox {
    kNone,      // converted without a question
    kAsk,       // over 100,000 bytes: "Processing may take some time"
    kAskAgain,  // over 250,000 bytes: "Processing may be extremely long"
    kRefuse,    // over 500,000 bytes: refused whatever the answer
};

struct SizeCase {
    const char* name;
    std::size_t bytes;
    const char* grouped;  // the size as the texts write it
    SizeBox box;
};

inline constexpr SizeCase kSizeCases[] = {
    {"Exactly100000", 100000, "100,000", SizeBox::kNone},
    {"Above100000", 100001, "100,001", SizeBox::kAsk},
    {"Exactly250000", 250000, "250,000", SizeBox::kAsk},
    {"Above250000", 250001, "250,001", SizeBox::kAskAgain},
    {"Exactly500000", 500000, "500,000", SizeBox::kAskAgain},
    {"Above500000", 500001, "500,001", SizeBox::kRefuse},
};

// Whether a conversion of that size converts, the question answered `yes`.
constexpr bool Converts(SizeBox box, bool yes) {
    return box == SizeBox::kNone || (yes && box != SizeBox::kRefuse);
}

// The size a question is about, as the texts group it: "100,000" or "250,000".
inline std::string AskedLimit(SizeBox box) {
    return box == SizeBox::kAskAgain ? "250,000" : "100,000";
}

}  // namespace quillvane::testing
