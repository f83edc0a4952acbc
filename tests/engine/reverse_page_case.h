// SPDX-License-Identifier: GPL-3.0-or-later
// One row of the way back's tables: a page (or bare code) and either the
// exact bytes VBScript under ASP writes for it, or the refusal, with the
// line and column where it is found.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/reverse/reverse.h"

namespace quillvane::testing {

struct PageCase {
    const char* name;
    std::string source;
    std::optional<std::string> writes;  // the bytes written; none: refused
    int line = 0;
    int column = 0;
    std::string message;
};

inline PageCase Writes(const char* name, std::string source, std::string bytes) {
    return PageCase{name, std::move(source), std::move(bytes), 0, 0, {}};
}

inline PageCase Refuses(const char* name, std::string source, int line, int column, std::string message) {
    return PageCase{name, std::move(source), std::nullopt, line, column, std::move(message)};
}

inline void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

inline void CheckPage(const PageCase& c) {
    const ReverseResult r = ReverseAsp(c.source);
    if (c.writes.has_value()) {
        ASSERT_TRUE(r.ok) << "line " << r.line << ", column " << r.column << ": " << r.message;
        EXPECT_EQ(r.bytes, *c.writes);
    } else {
        EXPECT_FALSE(r.ok) << "wrote: " << r.bytes;
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.line, c.line);
        EXPECT_EQ(r.column, c.column);
    }
}

inline std::string CaseName(const ::testing::TestParamInfo<PageCase>& info) { return info.param.name; }

}  // namespace quillvane::testing
