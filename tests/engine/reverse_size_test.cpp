// SPDX-License-Identifier: GPL-3.0-or-later
// The way back at the sizes it accepts: sources whose length grows a chain
// of operators, the lines of one statement or the tool's own output are read
// to exact bytes, and what the author nests too deeply is refused in words,
// never by running out of stack.
#include <gtest/gtest.h>

#include <string>

#include "bench/sample_page.h"
#include "engine/forward/convert.h"
#include "engine/reverse/reverse.h"
#include "tests/support/converted_code.h"

namespace quillvane {
namespace {

// Builds very long sources by repeating a short piece, passes each to ReverseAsp, and checks the
// outcome. Where the length comes from a flat chain or from converted output, the exact bytes must
// come back. Where it comes from nesting, the read must fail at the first level past 100, with its
// position and message.
std::string Repeat(std::string_view piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(ReverseSizes, TheToolsOwnOutputOfTheSamplePageAfterAnIf) {
    ConversionOptions options;
    options.method = Method::kAspString;
    const std::string code = testing::ConvertedCode(bench::MakeSamplePage(), options);
    // The size check keeps the test meaningful: a smaller sample page would pass without reading a
    // long source.
    ASSERT_GT(code.size(), 600'000u);
    const ReverseResult alone = ReverseAsp(code);
    ASSERT_TRUE(alone.ok) << alone.message;
    // The If only assigns y and writes nothing, so the bytes must equal those of the code read
    // alone.
    const ReverseResult after_if = ReverseAsp("<% If 1 Then y = 1 %>" + code);
    ASSERT_TRUE(after_if.ok) << after_if.line << ":" << after_if.column << " " << after_if.message;
    EXPECT_EQ(after_if.bytes, alone.bytes);
}

TEST(ReverseSizes, LongChainsAreReadToExactBytes) {
    const std::size_t kLines = 50'000;
    // Each line ends in a continuation, so all 50,002 lines form one statement.
    const ReverseResult continued = ReverseAsp("<% If 1 Then y = 1 %><%\r\nResponse.Write \"a\" & _\r\n" +
                                               Repeat("\"b\" & _\r\n", kLines) + "\"c\"\r\n%>");
    ASSERT_TRUE(continued.ok) << continued.message;
    EXPECT_EQ(continued.bytes, "a" + std::string(kLines, 'b') + "c");

    // 1 plus 99,999 further ones gives 100000.
    const ReverseResult sum = ReverseAsp("Response.Write 1" + Repeat(" + 1", 99'999));
    ASSERT_TRUE(sum.ok) << sum.message;
    EXPECT_EQ(sum.bytes, "100000");

    // Operators of every level, mixed, in one long line.
    const ReverseResult mixed =
        ReverseAsp("Response.Write (1" + Repeat(" * 1", 50'000) + " = 1" + Repeat(" And True", 50'000) + ") & \"\"");
    ASSERT_TRUE(mixed.ok) << mixed.message;
    // The product stays 1, the comparison gives True, and each And True keeps it.
    EXPECT_EQ(mixed.bytes, "True");
}

TEST(ReverseSizes, DeepNestingIsRefusedInWords) {
    struct Case {
        const char* name;
        std::string source;
        int column;
        const char* message;
    };
    const std::size_t kDeep = 100'000;
    // The operand starts at column 16, after the 15 characters of "Response.Write ". The column
    // expected is that of the 101st opening: 16 + 100 = 116 for bare parentheses. Each "Len(" is
    // four wide with its parenthesis three further on, giving 419.
    const Case cases[] = {
        {"parentheses", "Response.Write " + std::string(kDeep, '(') + "1" + std::string(kDeep, ')'), 116,
         "parentheses nested more than 100 deep"},
        {"calls", "Response.Write " + Repeat("Len(", kDeep) + "1" + std::string(kDeep, ')'), 16 + 4 * 100 + 3,
         "parentheses nested more than 100 deep"},
        {"negations", "Response.Write " + Repeat("- ", kDeep) + "1", 16 + 2 * 100,
         "expressions nested more than 100 deep"},
        {"Not", "Response.Write " + Repeat("Not ", kDeep) + "1", 16 + 4 * 100,
         "expressions nested more than 100 deep"},
    };
    for (const Case& c : cases) {
        const ReverseResult r = ReverseAsp(c.source);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.line, 1) << c.name;
        EXPECT_EQ(r.column, c.column) << c.name;
        EXPECT_EQ(r.message, c.message) << c.name;
    }
    const ReverseResult blocks = ReverseAsp(Repeat("If 1 Then\r\n", kDeep / 10) + "x = \"a\"");
    EXPECT_FALSE(blocks.ok);
    EXPECT_EQ(blocks.line, 101);
    EXPECT_EQ(blocks.message, "statements nested more than 100 deep");
}

}  // namespace
}  // namespace quillvane
