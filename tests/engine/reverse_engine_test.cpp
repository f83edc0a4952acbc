// SPDX-License-Identifier: GPL-3.0-or-later
// The reverse engine: ASP pages and VBScript back to the bytes they write.
// Hand-written code in the styles people write, with the exact bytes; code it
// must refuse, with the exact line, column and message; and the round trip:
// whatever the forward conversion makes of random markup, in every option
// set, reverses to the bytes that code writes.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/reverse_engine.h"
#include "engine/text_ops.h"
#include "tests/support/windowless_host.h"
#include "test_text.h"

namespace quillvane::testing {
namespace {

struct WriteCase {
    const char* name;
    std::string source;
    std::optional<std::string> variable;
    std::string expected;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class ReverseWrites : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ReverseWrites, ExactBytes) {
    const WriteCase& c = GetParam();
    const ReverseResult r = c.variable.has_value() ? ReverseAsp(c.source, *c.variable)
                                                   : ReverseAsp(c.source);
    ASSERT_TRUE(r.ok) << "line " << r.line << ", column " << r.column << ": " << r.message;
    EXPECT_EQ(r.bytes, c.expected);
    EXPECT_EQ(r.message, "");
}

INSTANTIATE_TEST_SUITE_P(
    HandWritten, ReverseWrites,
    ::testing::Values(
        WriteCase{"ResponseWriteWithoutParenthesesVbNewLineAndPlus",
                  "<%\r\nResponse.Write \"<p>Hi</p>\" & vbNewLine\r\n"
                  "Response.Write \"<b>\" + \"x\" + \"</b>\"\r\n%>",
                  {}, "<p>Hi</p>\r\n<b>x</b>"},
        WriteCase{"ParenthesesDoubledQuotesAndComments",
                  "<%\r\n' the heading\r\nResponse.Write(\"<h1 class=\"\"t\"\">T</h1>\") ' title\r\n"
                  "Rem that was all\r\nREM: and this too\r\n%>",
                  {}, "<h1 class=\"t\">T</h1>"},
        WriteCase{"TextBetweenBlocksAndOutputExpressions",
                  "<html>\r\n<% Dim sTitle : sTitle = \"Hi\" %>\r\n<title><%= sTitle %></title>\r\n"
                  "<%=\"x\" & vbTab%></html>",
                  {}, "<html>\r\n\r\n<title>Hi</title>\r\nx\t</html>"},
        WriteCase{"DirectiveOptionExplicitAndADimList",
                  "<%@ Language=\"VBScript\" %>\r\n<% Option Explicit\r\nDim a, b\r\n"
                  "a = \"x\" : b = a & vbTab\r\nResponse.Write b %>",
                  {}, "\r\nx\t"},
        WriteCase{"SeveralBlocksInOrder",
                  "<% Response.Write \"a\" %>b<% Response.Write(\"c\") %><%= \"d\" %>",
                  {}, "abcd"},
        WriteCase{"ColonsAndEmptyStatements",
                  "<% : Response.Write \"a\" :: Response.Write \"b\" : %>", {}, "ab"},
        WriteCase{"StringBuiltLineByLine",
                  "<%\r\nDim s\r\ns = \"<ul>\"\r\ns = s & \"<li>1</li>\"\r\n"
                  "s = s & \"<li>\" & Chr(34) & \"2\" & ChrW(34) & \"</li>\"\r\ns = s & \"</ul>\"\r\n%>",
                  {}, "<ul><li>1</li><li>\"2\"</li></ul>"},
        WriteCase{"AVariableReadTwiceInItsOwnAssignment",
                  "s = \"ab\" : s = s & \"-\" & s : s = \"<\" & s & \">\"", {}, "<ab-ab>"},
        WriteCase{"ContinuationsAndKeywordsInAnyCase",
                  "DIM sHtml\r\nsHTML = \"a\" & VBCRLF & _\r\n\t\"b\" & vblf & vbCr & _ \n"
                  "vbNullString & \"\"\r\nRESPONSE.WRITE (shtml)",
                  {}, "a\r\nb\n\r"},
        WriteCase{"BareCodeThatOnlyAssigns", "x = \"only\"\r\n", {}, "only"},
        WriteCase{"ANamePicksAVariable", "<% a = \"1\" : b = \"2\" %>", "B", "2"},
        WriteCase{"ANamePicksAVariableEvenWhenTheCodeWrites",
                  "<% a = \"1\" : Response.Write \"w\" %>", "a", "1"},
        WriteCase{"BlankTextAroundCodeThatWritesNothing", "\r\n<% s = \"v\" %>\r\n", {}, "v"},
        WriteCase{"BlankTextIsWrittenWhenTheCodeWrites", "<% s = \"v\" %>\r\n<%= s %>\r\n", {},
                  "\r\nv\r\n"},
        WriteCase{"AnEmptyWrite", "<% Response.Write \"\" %>", {}, ""},
        WriteCase{"NestedParentheses", "Response.Write ((\"a\") & (\"b\" + (\"c\")))", {}, "abc"},
        WriteCase{"ChrOfZeroAndOf127", "Response.Write Chr(0) & ChrW( 127 ) & Chr(065)", {},
                  std::string("\0\x7f" "A", 3)},
        WriteCase{"HighBytesLoneCrAndNulPassThrough",
                  std::string("<p>\xFF\r</p><%= \"caf\xC3\xA9\r\0\" %>\r\n\xA0", 28), {},
                  std::string("<p>\xFF\r</p>caf\xC3\xA9\r\0\r\n\xA0", 19)},
        WriteCase{"PercentAndAngleInTextAndInLiterals",
                  "<p>50%> off</p><% Response.Write \"<%\" & \"%\" & \">\" %>", {},
                  "<p>50%> off</p><%%>"},
        WriteCase{"PlainHtmlWithoutBlocks", "  <p>x</p>\r\n", {}, "  <p>x</p>\r\n"},
        WriteCase{"HtmlCommentsAndClientScriptsAreText",
                  "<!-- note --><script type=\"text/javascript\">a<b</script>", {},
                  "<!-- note --><script type=\"text/javascript\">a<b</script>"},
        WriteCase{"QuillvaneAspStringMethod",
                  "<% \r\nDim sHTML : sHTML = \"\" \r\n sHTML = \" <p>Hello</p>\" & vbcrlf & _ \r\n"
                  "\"<b>World</b>\" \r\n%>",
                  {}, " <p>Hello</p>\r\n<b>World</b>"},
        WriteCase{"QuillvaneResponseWriteMethod",
                  "<% \r\nResponse.Write(\"<p>Hello</p>\" & vbcrlf) \r\n"
                  "Response.Write(\"<b>World</b>\") \r\n%>",
                  {}, "<p>Hello</p>\r\n<b>World</b>"},
        WriteCase{"QuillvaneWithoutDelimitersAndWithASplitPercent",
                  " \r\nResponse.Write(\"<%= x %\" & \">\") \r\n", {}, "<%= x %>"}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    std::string source;
    std::optional<std::string> variable;
    int line;
    int column;
    std::string message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class ReverseRefuses : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ReverseRefuses, WithLineColumnAndMessage) {
    const RefusalCase& c = GetParam();
    const ReverseResult r = c.variable.has_value() ? ReverseAsp(c.source, *c.variable)
                                                   : ReverseAsp(c.source);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.bytes, "");
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.line, c.line);
    EXPECT_EQ(r.column, c.column);
}

INSTANTIATE_TEST_SUITE_P(
    WhatIsNotUnderstood, ReverseRefuses,
    ::testing::Values(
        RefusalCase{"If", "<% If x Then %>", {}, 1, 4, "unsupported statement 'If'"},
        RefusalCase{"CallStatement", "<%\r\n  Call Foo()\r\n%>", {}, 2, 3,
                    "unsupported statement 'Call'"},
        RefusalCase{"SubCall", "Foo \"x\"", {}, 1, 5, "expected '=' after 'Foo', found a string literal"},
        RefusalCase{"ServerHtmlEncode", "<%\r\nResponse.Write Server.HTMLEncode(\"<\")\r\n%>", {}, 2,
                    16, "unsupported call 'Server.HTMLEncode'"},
        RefusalCase{"AFunction", "Response.Write Trim(\" a\")", {}, 1, 16, "unsupported function 'Trim'"},
        RefusalCase{"ResponseEnd", "Response.Write \"a\" : Response.End", {}, 1, 22,
                    "unsupported statement 'Response.End' (only Response.Write is understood)"},
        RefusalCase{"UnknownName", "Response.Write sBody", {}, 1, 16, "unknown name 'sBody'"},
        RefusalCase{"ReadBeforeAssigned", "Dim a\r\nb = a", {}, 2, 5, "'a' is read before it is assigned"},
        RefusalCase{"ANumber", "x = 5", {}, 1, 5, "found the number '5' where a string was expected"},
        RefusalCase{"AnotherOperator", "x = \"a\" - \"b\"", {}, 1, 9,
                    "expected the end of the statement, found '-'"},
        RefusalCase{"AComparison", "x = \"a\" = \"b\"", {}, 1, 9,
                    "expected the end of the statement, found '='"},
        RefusalCase{"ANotOperator", "x = Not \"a\"", {}, 1, 5, "unsupported expression 'Not'"},
        RefusalCase{"LiteralOpenAtTheLineEnd", "<%\r\nx = \"abc\r\n\" %>", {}, 2, 5,
                    "string literal not closed before the end of its line"},
        RefusalCase{"LiteralOpenAtTheEndOfTheInput", "x = \"abc", {}, 1, 5,
                    "string literal not closed before the end of the input"},
        RefusalCase{"PercentAngleCutsALiteral", "<% Response.Write \"50%> off\" %>", {}, 1, 22,
                    "'%>' ends the ASP block inside a string literal"},
        RefusalCase{"ChrAbove127", "x = Chr(128)", {}, 1, 9, "Chr(128): only codes 0 to 127 are understood"},
        RefusalCase{"ChrWAbove127", "x = chrw(65535)", {}, 1, 10,
                    "chrw(65535): only codes 0 to 127 are understood"},
        RefusalCase{"ChrOfAName", "Dim c : c = \"1\" : x = Chr(c)", {}, 1, 27,
                    "'Chr' takes a whole number from 0 to 127, found 'c'"},
        RefusalCase{"ChrOfHex", "x = Chr(&H41)", {}, 1, 9,
                    "'Chr' takes a whole number from 0 to 127, found '&'"},
        RefusalCase{"EmptyWrite", "Response.Write()", {}, 1, 16, "expected a value, found ')'"},
        RefusalCase{"UnclosedParenthesis", "<% Response.Write (\"a\" %>", {}, 1, 24,
                    "expected ')', found '%>'"},
        RefusalCase{"WriteWithoutAValue", "Response.Write\r\n\"a\"", {}, 1, 15,
                    "expected a value, found the end of the line"},
        RefusalCase{"ContinuationNotAtTheLineEnd", "x = \"a\" _ & \"b\"", {}, 1, 9,
                    "expected the end of the statement, found '_'"},
        RefusalCase{"ContinuationIntoABlankLine", "x = \"a\" & _\r\n\r\n\"b\"", {}, 2, 1,
                    "expected a value, found the end of the line"},
        RefusalCase{"LoneCrInCode", "x = \"a\"\rResponse.Write x", {}, 1, 8,
                    "expected the end of the statement, found a carriage return without a line feed"},
        RefusalCase{"HighByteInCode", "x = \"a\" \xA0", {}, 1, 9,
                    "expected the end of the statement, found byte 0xA0"},
        RefusalCase{"PercentAngleInBareCode", "Response.Write \"a\" %>", {}, 1, 20,
                    "expected the end of the statement, found '%>'"},
        RefusalCase{"BlockNeverClosed", "<p><% Response.Write \"a\"", {}, 1, 4,
                    "no '%>' closes the ASP block opened here"},
        RefusalCase{"EmptyOutputExpression", "<p><%= %></p>", {}, 1, 8, "expected a value, found '%>'"},
        RefusalCase{"TwoValuesInAnOutputExpression", "<%= \"a\" : \"b\" %>", {}, 1, 9,
                    "expected '%>' after the expression, found ':'"},
        RefusalCase{"CommentInAnOutputExpression", "<%= \"a\" ' note %>", {}, 1, 9,
                    "expected '%>' after the expression, found \"'\""},
        RefusalCase{"ServerSideInclude", "<p>\r\n<!-- #include file=\"x.asp\" -->", {}, 2, 1,
                    "server-side include '<!--#' is not supported"},
        RefusalCase{"ServerSideScript", "<p><SCRIPT language=\"VBScript\" RunAt=\"Server\">x</SCRIPT>", {},
                    1, 4, "server-side script '<script runat=...>' is not supported"},
        RefusalCase{"UndeclaredUnderOptionExplicit", "Option Explicit\r\nx = \"a\"", {}, 2, 1,
                    "'x' is not declared (Option Explicit is on)"},
        RefusalCase{"OptionExplicitTooLate", "<% Dim a %><% Option Explicit %>", {}, 1, 15,
                    "'Option Explicit' must come before every other statement"},
        RefusalCase{"OptionExplicitAfterWrittenText", "\r\n<p><% Option Explicit %>", {}, 2, 7,
                    "'Option Explicit' must come before every other statement"},
        RefusalCase{"OptionWithoutExplicit", "Option Base", {}, 1, 8,
                    "expected 'Explicit' after 'Option', found 'Base'"},
        RefusalCase{"DeclaredTwice", "Dim a, A", {}, 1, 8, "'A' is declared twice"},
        RefusalCase{"DimOfAReservedWord", "Dim vbCrLf", {}, 1, 5,
                    "cannot declare 'vbCrLf': it is a reserved word"},
        RefusalCase{"AnArray", "Dim a(3)", {}, 1, 6, "expected the end of the statement, found '('"},
        RefusalCase{"AssigningAConstant", "vbCrLf = \"x\"", {}, 1, 1, "unsupported statement 'vbCrLf'"},
        RefusalCase{"StatementStartingWithAString", "\"a\"", {}, 1, 1,
                    "expected a statement, found a string literal"},
        RefusalCase{"WritesNothingAndAssignsNothing", "<% Dim a %>", {}, 1, 12,
                    "the code writes nothing and assigns no string variable"},
        RefusalCase{"EmptyInput", "", {}, 1, 1, "the code writes nothing and assigns no string variable"},
        RefusalCase{"SeveralVariables", "<% a = \"1\"\r\nb = \"2\" : a = \"3\" %>", {}, 2, 1,
                    "the code writes nothing and assigns 2 string variables (a, b); name the one to "
                    "recover"},
        RefusalCase{"NoVariableOfThatName", "x = \"1\"", "y", 1, 8, "no string variable named 'y' is assigned"},
        RefusalCase{"ANamedVariableThatIsOnlyDeclared", "Dim y : x = \"1\"", "y", 1, 16,
                    "no string variable named 'y' is assigned"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST(ReverseLimits, DeepParenthesesAreRefusedNotRecursedInto) {
    const std::string source = "Response.Write " + std::string(101, '(') + "\"a\"" + std::string(101, ')');
    const ReverseResult r = ReverseAsp(source);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "parentheses nested more than 100 deep");
    EXPECT_EQ(r.column, 16 + 100);

    const std::string fine = "Response.Write " + std::string(100, '(') + "\"a\"" + std::string(100, ')');
    EXPECT_EQ(ReverseAsp(fine).bytes, "a");
}

TEST(ReverseLimits, TextThatDoublesWithoutEndIsRefused) {
    std::string source = "s = \"0123456789abcdef\"";
    for (int i = 0; i < 40; ++i) source += "\r\ns = s & s";
    const ReverseResult r = ReverseAsp(source);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "the code builds more than 67108864 bytes of text");
    EXPECT_GT(r.line, 20);
    EXPECT_LT(r.line, 30);
}

// ---- Round trip ------------------------------------------------------------

// Markup drawn from the bytes that matter to either direction: tag and brace
// bytes, quotes, '%', line-break and blank bytes, letters, bytes of 128 and
// above, and now and then any byte at all.
std::string RandomMarkup(std::mt19937& rng) {
    static const std::string kPieces[] = {"<", ">", "}", "{", "\"", "%", "%>", "<%", " ", "  ",
                                          "\t", "\r", "\n", "\r\n", "a", "bc", "&", "'", "_",
                                          ":", "\xC3\xA9", "\xFF", "<p>", "</p>", "> <"};
    std::uniform_int_distribution<int> length(0, 60);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
    std::uniform_int_distribution<int> any(0, 255);
    std::uniform_int_distribution<int> percent(0, 99);
    std::string markup;
    for (int n = length(rng); n > 0; --n) {
        if (percent(rng) < 5) {
            markup += static_cast<char>(any(rng));
        } else {
            markup += kPieces[piece(rng)];
        }
    }
    return markup;
}

// Each LF with the CR before it and every CR and LF after it: one CR LF.
std::string LineBreaksAsCrLf(const std::string& text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const bool crlf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        if (text[i] == '\n' || crlf) {
            i += crlf ? 2 : 1;
            while (i < text.size() && (text[i] == '\r' || text[i] == '\n')) ++i;
            out += "\r\n";
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::size_t CountOf(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) {
        ++count;
    }
    return count;
}

struct OptionSet {
    int32_t method;
    bool keep_breaks;
    int32_t width;
    bool strip;
    bool delimiters;
    bool default_name;
};

std::string Describe(const OptionSet& o) {
    return "method " + std::to_string(o.method) + (o.keep_breaks ? ", breaks kept" : ", width " + std::to_string(o.width)) +
           (o.strip ? ", strip" : "") + (o.delimiters ? ", <% %>" : "") + (o.default_name ? ", sHTML" : ", sPage");
}

TEST(ReverseRoundTrip, ForwardCodeReversesToTheBytesItWrites) {
    std::vector<OptionSet> sets;
    for (int32_t method : {0, 1}) {
        for (int32_t width : {0, 1, 2, 7, 75}) {
            for (bool strip : {false, true}) {
                for (bool delimiters : {false, true}) {
                    for (bool default_name : {false, true}) {
                        sets.push_back({method, width == 0, width == 0 ? 75 : width, strip, delimiters,
                                        default_name});
                    }
                }
            }
        }
    }
    std::mt19937 rng(20261216);
    int checked = 0;
    for (int round = 0; round < 40; ++round) {
        const std::string markup = RandomMarkup(rng);
        for (const OptionSet& o : sets) {
            quillvane::ConversionOptions options;
            options.method = o.method;
            options.preserve_line_breaks = o.keep_breaks;
            options.chars_per_line = o.width;
            options.strip_whitespace = o.strip;
            options.add_delimiters = o.delimiters;
            if (!o.default_name) {
                options.use_default_name = FALSE;
                options.string_name = "sPage";
            }
            const std::string code = quillvane::testing::ConvertedCode(markup, options);
            if (code.empty()) continue;  // no input: nothing to reverse
            SCOPED_TRACE(Describe(o) + ", markup \"" + markup + "\"");

            const ReverseResult r = ReverseAsp(code);
            ASSERT_TRUE(r.ok) << "line " << r.line << ", column " << r.column << ": " << r.message
                              << "\ncode:\n" << code;
            const std::string prefix = o.method == 0 ? " " : "";
            ASSERT_EQ(r.bytes.compare(0, prefix.size(), prefix), 0);
            const std::string written = r.bytes.substr(prefix.size());
            const std::string trimmed(Trimmed(markup));
            if (o.keep_breaks) {
                EXPECT_EQ(written, LineBreaksAsCrLf(trimmed));
            } else {
                // The markup without its own line breaks (and stripped where
                // asked), with one CR LF at each cut: after a '>' or '}', as
                // many as the code has line joins.
                std::string flat = NaiveRemoveAll(trimmed, o.strip ? "\r\n\t" : "\r\n");
                if (o.strip) flat = NaiveRemoveSpacesBetweenTags(flat, 100);
                EXPECT_EQ(NaiveRemoveAll(written, "\r\n"), flat);
                EXPECT_EQ(CountOf(written, "\r\n"), CountOf(code, "vbcrlf"));
                for (std::size_t at = written.find("\r\n"); at != std::string::npos;
                     at = written.find("\r\n", at + 2)) {
                    ASSERT_TRUE(at > 0 && (written[at - 1] == '>' || written[at - 1] == '}')) << written;
                }
            }
            if (o.method == 0) {
                const ReverseResult named = ReverseAsp(code, o.default_name ? "SHTML" : "spage");
                EXPECT_EQ(named.bytes, r.bytes);
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000);
}

}  // namespace
}  // namespace quillvane::testing
