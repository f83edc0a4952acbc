// SPDX-License-Identifier: GPL-3.0-or-later
// The body that keeps the input's lines, built straight from a prepared
// working copy: every line break (an LF, the CR before it and every CR and LF
// after it) becomes exactly one line join. The exact bodies of chosen inputs
// are in tests/cases/kept_lines; here random working copies are checked
// against a byte-at-a-time reference.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "engine/forward/line_join.h"
#include "engine/common/text_ops.h"
#include "engine/forward/emitters.h"

namespace quillvane::testing {
namespace {

const std::string kHeader = "HEADER(";

// Runs the emitter on a working copy after a stand-in header and returns
// what it appended.
std::string Emit(const std::string& working_copy, Method method) {
    std::string code = kHeader;
    EmitPreservingLineBreaks(working_copy, method, code);
    if (code.compare(0, kHeader.size(), kHeader) != 0) {
        ADD_FAILURE() << "header was changed: " << code;
        return code;
    }
    return code.substr(kHeader.size());
}

// The emitter as its algorithm reads: each byte is decided by the byte after
// it; the last byte is appended after the loop.
std::string ReferenceBody(const std::string& t, Method method) {
    std::string out;
    const std::size_t n = t.size();
    if (n == 0) return out;
    std::size_t i = 0;
    while (i < n - 1) {
        if (t[i + 1] == '\n') {
            if (t[i] != '\r') out += t[i];
            i = i + 1;
            while (i < n && (t[i] == '\r' || t[i] == '\n')) ++i;
            out += LineJoin(method);
        } else {
            out += t[i];
            ++i;
        }
    }
    out += t[n - 1];
    return out;
}

TEST(LinePreservingEmitter, MatchesByteAtATimeReference) {
    std::mt19937 rng(1234);
    const std::string alphabet = "ab<>\r\n\r\n \t\"";
    for (int round = 0; round < 4000; ++round) {
        std::string t;
        const std::size_t length = rng() % 40;
        for (std::size_t i = 0; i < length; ++i) t += alphabet[rng() % alphabet.size()];
        // What the emitter is handed has been trimmed at both ends.
        t = std::string(Trimmed(t));
        for (Method method : {Method::kAspString, Method::kResponseWrite}) {
            ASSERT_EQ(Emit(t, method), ReferenceBody(t, method))
                << "round " << round << ", method " << static_cast<int>(method);
        }
    }
}

}  // namespace
}  // namespace quillvane::testing
