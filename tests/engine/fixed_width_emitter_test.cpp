// SPDX-License-Identifier: GPL-3.0-or-later
// The re-wrapped body, built straight from a prepared working copy (line
// breaks, and with the strip tabs, gone with the escaping), optionally the
// spaces between tags stripped, then a cut after the first '>' or '}' once a
// line has reached the width. The
// exact bodies of chosen inputs are in tests/cases/wrapped; here random
// working copies are checked against a byte-at-a-time reference.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "engine/forward/line_join.h"
#include "engine/common/text_ops.h"
#include "test_text.h"
#include "engine/forward/emitters.h"

namespace quillvane::testing {
namespace {

const std::string kHeader = "HEADER(";

// Runs the emitter on a working copy after a stand-in header and returns
// what it appended.
std::string Emit(const std::string& working_copy, int32_t width, bool strip, Method method) {
    std::string work = working_copy;
    std::string code = kHeader;
    EmitFixedWidth(work, static_cast<std::size_t>(width), strip, method, code);
    if (code.compare(0, kHeader.size(), kHeader) != 0) {
        ADD_FAILURE() << "header was changed: " << code;
        return code;
    }
    return code.substr(kHeader.size());
}

// The emitter as its algorithm reads, one byte at a time, with the strip done
// by the repeated replacement.
std::string ReferenceBody(std::string t, int32_t width, bool strip, Method method) {
    t = NaiveRemoveAll(t, strip == 1 ? "\r\n\t" : "\r\n");
    t = NaiveReplaceAll(t, "%>", "%\" & \">");
    if (strip == 1) t = NaiveRemoveSpacesBetweenTags(t, 100);
    std::string out;
    int32_t counter = 0;
    std::size_t i = 0;
    const std::size_t length = t.size();
    while (i < length) {
        if (i >= 1 && counter % width == 0) {
            std::size_t j = i;
            while (j < length && t[j] != '>' && t[j] != '}') out += t[j++];
            if (j == length) return out;
            out += t[j];
            out += LineJoin(method);
            counter = 1;
            i = j + 1;
        } else {
            out += t[i];
            ++counter;
            ++i;
        }
    }
    return out;
}

TEST(FixedWidthEmitter, MatchesByteAtATimeReference) {
    std::mt19937 rng(99);
    const std::string alphabet = "<>}{ab\r\n \t\"<>%";
    const int32_t widths[] = {1, 2, 3, 5, 10, 100, 1000};
    for (int round = 0; round < 3000; ++round) {
        std::string t;
        const std::size_t pieces = round % 10 == 0 ? rng() % 2500 : rng() % 120;
        for (std::size_t p = 0; p < pieces; ++p) {
            if (rng() % 40 == 0) {
                t += std::string(rng() % 110, ' ');
            } else {
                t += alphabet[rng() % alphabet.size()];
            }
        }
        const int32_t width = round % 2 == 0 ? widths[rng() % std::size(widths)]
                                             : static_cast<int32_t>(1 + rng() % 30);
        const bool strip = rng() % 2 == 0 ? true : false;
        const Method method = rng() % 2 == 0 ? Method::kAspString : Method::kResponseWrite;
        // The reference starts from the trimmed text escaped step by step;
        // the emitter is handed the working copy Convert makes of it.
        const std::string trimmed(Trimmed(t));
        const std::string escaped = NaiveReplaceAll(NaiveReplaceAll(trimmed, "\"", "\"\""),
                                                    "%>", "%\" & \">");
        ASSERT_EQ(Emit(EscapeForWrapping(trimmed, strip), width, strip, method),
                  ReferenceBody(escaped, width, strip, method))
            << "round " << round << ", width " << width << ", strip " << strip << ", method "
            << static_cast<int>(method);
    }
}

}  // namespace
}  // namespace quillvane::testing
