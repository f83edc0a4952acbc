// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzzers share for their reports: code they run without coverage
// instrumentation (so that it does not steer the fuzzer), and bytes shown
// so that a failure report can be read on a terminal.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// Functions the fuzzer should not be steered by: references and reports.
#define NO_COVERAGE __attribute__((no_sanitize("coverage")))

namespace quillvane::fuzz {

// CR, LF, TAB and the backslash as C escapes, other bytes outside printable
// ASCII as \xNN.
NO_COVERAGE inline std::string Visible(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == '\r') out += "\\r";
        else if (b == '\n') out += "\\n";
        else if (b == '\t') out += "\\t";
        else if (b == '\\') out += "\\\\";
        else if (b < 32 || b >= 127) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", b);
            out += hex;
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace quillvane::fuzz
