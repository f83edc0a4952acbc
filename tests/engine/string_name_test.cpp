// SPDX-License-Identifier: GPL-3.0-or-later
// The string variable's name that CONVERT takes: one VBScript takes for a
// variable. A name it takes gives code that the way back reads to the same
// markup (so VBScript's rules are the same in both directions); any other
// stops the conversion with the bad-name status and no code.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/common/conversion_limits.h"
#include "engine/forward/conversion_status_texts.h"
#include "engine/reverse/reverse.h"
#include "engine/common/vbscript_words.h"
#include "engine/forward/convert.h"

namespace quillvane::testing {
namespace {

// Checks which variable names the conversion accepts, and how the word tables behind VBScript
// names classify words. Each table row goes through Convert once per method; a valid name under
// the ASP string method is also read back with ReverseAsp, which ties the two directions together.
// A separate test asks the word lookup directly, without converting anything.
struct NameCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* label;
    std::string name;
    bool valid;
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of NameCase.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.label; }

class StringNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(StringNames, ConvertTakesOnlyNamesVBScriptTakes) {
    const NameCase& c = GetParam();
    // A bad name must stop both methods, not just the one whose expected code is spelled out
    // below.
    for (const Method method : {Method::kAspString, Method::kResponseWrite}) {
        SCOPED_TRACE(method == Method::kAspString ? "ASP string" : "Response.Write");
        const Conversion conversion =
            Convert("<p>x</p>", {.method = method, .use_default_name = false, .string_name = c.name});
        if (!c.valid) {
            EXPECT_EQ(conversion.outcome, ConversionOutcome::kBadName);
            EXPECT_EQ(conversion.status, kBadNameStatus);
            EXPECT_EQ(conversion.code, "");
            // There is no code to compare or read back, so go on to the next method.
            continue;
        }
        // A failure here leaves the whole test body, so the other method is then not tried.
        ASSERT_EQ(conversion.outcome, ConversionOutcome::kDone);
        if (method == Method::kAspString) {
            // The name appears three times: declared, set to empty, then given the markup. The
            // literal opens with a blank, which is why the bytes read back start with one too.
            EXPECT_EQ(conversion.code, "<% \r\nDim " + c.name + " : " + c.name + " = \"\" \r\n " +
                                           c.name + " = \" <p>x</p>\" \r\n%>");
            // The second argument is the name just converted, so the reader is asked for that same
            // variable.
            const ReverseResult back = ReverseAsp(conversion.code, c.name);
            EXPECT_TRUE(back.ok) << back.message;
            EXPECT_EQ(back.bytes, " <p>x</p>");
        }
    }
}

// The 255 and 256 letter rows sit on either side of the length limit. Being refused is wider than
// being reserved: vbCrLf and Response are turned away here, though IsReservedWord is false for
// both.
INSTANTIATE_TEST_SUITE_P(
    Table, StringNames,
    ::testing::Values(NameCase{"Plain", "sHTML", true},
                      NameCase{"WriteIsNotReserved", "write", true},
                      NameCase{"ABuiltInFunctionMayBeDeclared", "Date", true},
                      NameCase{"UnderscoresAfterTheFirstLetter", "s_Page_", true},
                      NameCase{"OneLetter", "Z", true},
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
    // Near misses must fail as well: a shortened or lengthened Dim, one with a trailing blank, and
    // one with non-ASCII bytes inside.
    for (const char* word : {"write", "Response", "Date", "Left", "vbCrLf", "sHTML", "Explicit", "Error", "x",
                             "", "Di", "Dimm", "D_m", "scriptenginebuildversion", "Dim ", "D\xC3\xADm"}) {
        EXPECT_FALSE(IsReservedWord(word)) << word;
    }
    // These words are known but not reserved, and the lookup ignores case while telling functions,
    // constants and objects apart.
    EXPECT_EQ(LookUpWord("ScriptEngineBuildVersion").kind, VbNameKind::kFunction);
    EXPECT_EQ(LookUpWord("VBUSESYSTEMDAYOFWEEK").kind, VbNameKind::kConstant);
    EXPECT_EQ(LookUpWord("err").kind, VbNameKind::kObject);
}

}  // namespace
}  // namespace quillvane::testing
