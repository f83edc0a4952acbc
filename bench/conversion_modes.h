// SPDX-License-Identifier: GPL-3.0-or-later
// The five body modes the benchmarks measure: line breaks kept, and
// re-wrapped at 75 and at 1 byte, with and without the strip.
#pragma once

#include <cstdint>

namespace quillvane::bench {

struct Mode {
    const char* name;
    bool keep_breaks;
    int32_t width;
    bool strip;
};

inline constexpr Mode kModes[] = {
    {"keep_breaks", true, 75, false},
    {"width75", false, 75, false},
    {"width75_strip", false, 75, true},
    {"width1", false, 1, false},
    {"width1_strip", false, 1, true},
};

}  // namespace quillvane::bench
