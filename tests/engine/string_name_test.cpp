// SPDX-License-Identifier: GPL-3.0-or-later
// The string variable's name that CONVERT takes: one VBScript takes for a
// variable. A name it takes gives code that the way back reads to the same
// markup (so VBScript's rules are the same in both directions); any other
// stops the conversion with the bad-name status and no code.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/conversion_limits.h"
#include "engine/conversion_status_texts.h"
#include "engine/reverse_engine.h"
#include "engine/vbscript_words.h"
#include "tests/support/windowless_host.h"

namespace quillvane::testing {
namespace {

struct NameCase {
    const char* label;
    std::string name;
    bool valid;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.label; }

class StringNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(StringNames, ConvertTakesOnlyNamesVBScriptTakes) {
    const NameCase& c = GetParam();
    for (const int32_t method : {kMethodAspString, kMethodResponseWrite}) {
        SCOPED_TRACE(method == kMethodAspString ? "ASP string" : "Response.Write");
        WindowlessHost host;
        host.m_strHtml = "<p>x</p>";
        host.m_strStringName = c.name;
        host.m_bUseDefaultName = FALSE;
        host.m_bPreserveLineBreaks = TRUE;
        host.m_bAddDelimiters = TRUE;
        host.m_nMethod = method;
        host.OnConvert();
        if (!c.valid) {
            EXPECT_EQ(host.m_eOutcome, ConversionOutcome::kBadName);
            EXPECT_EQ(host.m_strStatus, kBadNameStatus);
            EXPECT_EQ(host.m_strAspCode, "");
            continue;
        }
        ASSERT_EQ(host.m_eOutcome, ConversionOutcome::kDone);
        if (method == kMethodAspString) {
            EXPECT_EQ(host.m_strAspCode.compare(0, 9 + c.name.size(), "<% \r\nDim " + c.name), 0);
            const ReverseResult back = ReverseAsp(host.m_strAspCode, c.name);
            EXPECT_TRUE(back.ok) << back.message;
            EXPECT_EQ(back.bytes, " <p>x</p>");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, StringNames,
    ::testing::Values(NameCase{"Plain", "sHTML", true},
                      NameCase{"WriteIsNotReserved", "write", true},
                      NameCase{"ABuiltInFunctionMayBeDeclared", "Date", true},
                      NameCase{"UnderscoresAfterTheFirstLetter", "s_Page_", true},
                      NameCase{"TheLongest", std::string(255, 'a'), true},
                      NameCase{"OneByteTooLong", std::string(256, 'a'), false},
                      NameCase{"LeadingUnderscore", "_x", false},
                      NameCase{"OnlyUnderscores", "__", false},
                      NameCase{"ReservedWord", "Dim", false},
                      NameCase{"ReservedWordInAnyCase", "dIM", false},
                      NameCase{"ReservedWordOfTheLanguagesTypes", "Variant", false},
                      NameCase{"ReservedWordEmpty", "EMPTY", false},
                      NameCase{"BuiltInConstant", "vbCrLf", false},
                      NameCase{"ObjectOfThePage", "Response", false},
                      NameCase{"Empty", "", false}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.label); });

// The reserved words are VBScript's own, in any case, and only those.
TEST(VbScriptWords, ReservedWords) {
    for (const char* word : {"And", "ByVal", "CALL", "class", "Dim", "ElseIf", "Empty", "End", "False", "Function",
                             "GoTo", "If", "Me", "Nothing", "Null", "On", "Option", "ParamArray", "Preserve",
                             "ReDim", "Rem", "Set", "Sub", "True", "TypeOf", "Wend", "With", "Xor"}) {
        EXPECT_TRUE(IsReservedWord(word)) << word;
    }
    for (const char* word : {"write", "Response", "Date", "Left", "vbCrLf", "sHTML", "Explicit", "Error", "x",
                             "", "Di", "Dimm", "D_m", "scriptenginebuildversion", "Dim ", "D\xC3\xADm"}) {
        EXPECT_FALSE(IsReservedWord(word)) << word;
    }
    EXPECT_EQ(LookUpWord("ScriptEngineBuildVersion").kind, VbNameKind::kFunction);
    EXPECT_EQ(LookUpWord("VBUSESYSTEMDAYOFWEEK").kind, VbNameKind::kConstant);
    EXPECT_EQ(LookUpWord("err").kind, VbNameKind::kObject);
}

}  // namespace
}  // namespace quillvane::testing
