// SPDX-License-Identifier: GPL-3.0-or-later
// Which byte of the generated code gets which colour: exact style runs for
// the code the converter writes and for the edges of each rule.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/qt/asp_code_styles.h"

namespace {

using afx::CodeStyle;
using afx::StyleRun;

constexpr CodeStyle D = CodeStyle::kDefault;
constexpr CodeStyle P = CodeStyle::kDelimiter;
constexpr CodeStyle K = CodeStyle::kKeyword;
constexpr CodeStyle S = CodeStyle::kString;

struct StyleCase {
    const char* label;
    std::string code;
    std::vector<StyleRun> runs;
};

std::string Describe(const std::vector<StyleRun>& runs) {
    std::string text;
    for (const StyleRun& run : runs) {
        text += std::to_string(run.length) + "DPKS"[static_cast<int>(run.style)] + ' ';
    }
    return text;
}

class AspCodeStyles : public ::testing::TestWithParam<StyleCase> {};

TEST_P(AspCodeStyles, GiveEachByteItsStyle) {
    const StyleCase& c = GetParam();
    EXPECT_EQ(Describe(afx::StyleAspCode(c.code)), Describe(c.runs));
}

INSTANTIATE_TEST_SUITE_P(
    Code, AspCodeStyles,
    ::testing::Values(
        StyleCase{"Empty", "", {}},
        StyleCase{"OpeningLine", "<% \r\n", {{2, P}, {3, D}}},
        StyleCase{"Declaration", "Dim sHTML : sHTML = \"\" \r\n", {{3, K}, {17, D}, {2, S}, {3, D}}},
        StyleCase{"WriteLine", "Response.Write(\"<p>\" & vbcrlf) ",
                  {{14, K}, {1, D}, {5, S}, {3, D}, {6, K}, {2, D}}},
        StyleCase{"Continuation", "\"a\" & _ \r\n\"b\"", {{3, S}, {3, D}, {1, K}, {3, D}, {3, S}}},
        StyleCase{"ClosingLine", "%>", {{2, P}}},
        // A doubled quote stays inside the literal; a split %> is string.
        StyleCase{"EscapedQuote", "\"a\"\"b\"", {{6, S}}},
        StyleCase{"SplitClosingMark", "\"50%\" & \">\"", {{5, S}, {3, D}, {3, S}}},
        StyleCase{"DelimitersInsideALiteral", "\"<% %>\"", {{7, S}}},
        // A literal that is not closed stops before the line end.
        StyleCase{"UnclosedLiteral", "\"abc\r\nDim", {{4, S}, {2, D}, {3, K}}},
        StyleCase{"UnclosedAtTheEnd", "x = \"ab", {{4, D}, {3, S}}},
        // Words are whole runs of letters, digits, '_' and '.': a keyword
        // only when the whole word is one, in its exact case.
        StyleCase{"KeywordCase", "dim DIM Dim", {{8, D}, {3, K}}},
        StyleCase{"LongerWords", "Dims vbcrlf2 Response.WriteX _x", {{31, D}}},
        StyleCase{"WordsAroundMarks", "x%> <%=y", {{1, D}, {2, P}, {1, D}, {2, P}, {2, D}}},
        StyleCase{"LoneMarks", "< % > %", {{7, D}}},
        StyleCase{"HighBytes", "\"caf\xC3\xA9\" \xE2\x82\xAC", {{7, S}, {4, D}}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
