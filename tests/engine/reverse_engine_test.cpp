// SPDX-License-Identifier: GPL-3.0-or-later
// The reverse engine: ASP pages and VBScript back to the bytes they write.
// The property every table here encodes: whatever the engine accepts, VBScript
// (under ASP, with its default buffering) accepts too and writes the same
// bytes; whatever VBScript would refuse or write differently, the engine
// refuses, at the line and column an editor shows. Each case was checked by
// hand against VBScript's rules: hand-written code in the styles people
// write, with the exact bytes; code it must refuse, with the exact line,
// column and message; pages with includes; and the round trip: whatever the
// forward conversion makes of random markup, in every option set, reverses
// to the bytes that code writes, or is refused where VBScript refuses it.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/reverse/reverse.h"
#include "engine/reverse/reverse_includes.h"
#include "engine/common/text_ops.h"
#include "tests/support/converted_code.h"
#include "test_text.h"

namespace quillvane::testing {
namespace {

// One input the engine must accept, with the exact bytes it must give back. The tables fill the
// fields by position, so the order of the members matters: name, source, variable, expected.
struct WriteCase {
    const char* name;
    // A std::string and not a char pointer, so that a source can hold NUL bytes. Such a case
    // passes its length: HighBytesLoneCrAndNulPassThrough gives 39 for the source and 19 for the
    // result, and without the count the text would end at the NUL inside the literal. Whoever
    // edits such a text has to count it again.
    std::string source;
    // A `{}` in the tables leaves this unset, which is not the same as an empty name: unset picks
    // the call of ReverseAsp without a variable, while a value asks for the text of that one
    // variable.
    std::optional<std::string> variable;
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of WriteCase. Without it a failure would show a dump of the struct's raw bytes
// instead of the case name.
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

// Empty because TestWithParam already supplies GetParam. The class is there to tie the test body
// below to its table, and refusals and includes have classes of their own, so a table cannot run
// through the wrong body.
class ReverseWrites : public ::testing::TestWithParam<WriteCase> {};

// ReverseAsp has to accept the source before its bytes are worth comparing, so the first check is
// an ASSERT: after a refusal it stops and shows the position and message, with no second failure
// about the bytes.
TEST_P(ReverseWrites, ExactBytes) {
    const WriteCase& c = GetParam();
    // Naming a variable changes which text comes back, even when the page writes something. For `a
    // = "1" : Response.Write "w"` the name a gives 1, where the call without a name would return
    // what the page wrote.
    const ReverseResult r = c.variable.has_value() ? ReverseAsp(c.source, *c.variable)
                                                   : ReverseAsp(c.source);
    ASSERT_TRUE(r.ok) << "line " << r.line << ", column " << r.column << ": " << r.message;
    EXPECT_EQ(r.bytes, c.expected);
    // An accepted source carries no message, so a caller cannot meet a result that is both
    // accepted and explained as an error.
    EXPECT_EQ(r.message, "");
}

// The case name becomes part of the test name, so it may hold letters and digits but no blanks or
// punctuation, and it must be unique within this table. The expected bytes follow the page
// literally: the line break after a closing `%>` is page text, which is why
// TextBetweenBlocksAndOutputExpressions expects two CR LF pairs in a row after `<html>`, one from
// before the block and one from after it.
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
                  std::string("<p>\xFF\r</p><%= \"caf\xC3\xA9\" & vbCr & \"\0\" %>\r\n\xA0", 39), {},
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
                  " \r\nResponse.Write(\"<%= x %\" & \">\") \r\n", {}, "<%= x %>"},
        // A page that begins with text is told from code by what reads.
        WriteCase{"PageBeginningWithTextAndAnExpression", "Text before <%= \"middle\" %> text after", {},
                  "Text before middle text after"},
        WriteCase{"PageBeginningWithTextAndABlock", "Hello <% Response.Write \"x\" %>", {}, "Hello x"},
        WriteCase{"CodeThatHoldsABlockOpenerInALiteral", "Response.Write \"<%\" & \"=\"", {}, "<%="},
        // A lone CR ends a line of code, a comment and a continuation.
        WriteCase{"LoneCrEndsAComment", "<% ' build the menu\rResponse.Write \"<ul>\" %>", {}, "<ul>"},
        WriteCase{"LoneCrLineEndsThroughout",
                  "<%\rDim s\rs = \"a\" & _\r\"b\" ' two\rRem three\rResponse.Write s\r%>", {}, "ab"},
        WriteCase{"LoneCrBetweenStatements", "x = \"a\"\rResponse.Write x", {}, "a"},
        // Empty variables read as "".
        WriteCase{"DeclaredVariableBuiltWithoutAStart",
                  "<% Dim s\r\ns = s & \"<tr>\"\r\ns = s & \"</tr>\"\r\nResponse.Write s %>", {}, "<tr></tr>"},
        WriteCase{"WritingADeclaredUnsetVariable", "<% Dim s %>[<%= s %>]", {}, "[]"},
        WriteCase{"AnUndeclaredNameIsEmpty", "Response.Write \"a\" & sBody & \"b\"", {}, "ab"},
        WriteCase{"AVariableAssignedAnEmptyValue", "Dim a\r\nb = a", {}, ""},
        WriteCase{"PlusOfAStringAndAnEmptyValue", "Dim e : Response.Write e + \"x\" + e", {}, "x"},
        WriteCase{"JoinBindsLessTightlyThanPlus", "Dim e : Response.Write \"a\" & e + \"b\"", {}, "ab"},
        WriteCase{"JoinWithoutBlanks", "Response.Write \"a\"&\"b\"", {}, "ab"},
        // The statements that write nothing.
        WriteCase{"ResponseSettingsAndErrorHandling",
                  "<%@ Language=\"VBScript\" CodePage=65001 %>\r\n<%\r\nOption Explicit\r\n"
                  "Response.Buffer = True\r\nResponse.Expires = -1\r\nResponse.ExpiresAbsolute = Now() - 1\r\n"
                  "Response.ExpiresAbsolute = #1/1/1980#\r\nResponse.ContentType = \"text/html\"\r\n"
                  "Response.Charset = \"utf-8\"\r\nResponse.CacheControl = \"no-cache\"\r\n"
                  "Response.AddHeader \"Pragma\", \"no-cache\"\r\nCall Response.AddHeader(\"X-A\", \"b\")\r\n"
                  "On Error Resume Next\r\nOn Error GoTo 0\r\nDim o : Set o = Nothing\r\n%><p>x</p>"
                  "<% Response.Flush %>",
                  {}, "\r\n<p>x</p>"},
        WriteCase{"ResponseEndStopsTheWriting",
                  "<p>a</p><% Response.Write \"b\" : Response.End : Response.Write \"c\" %><p>d</p>", {},
                  "<p>a</p>b"},
        WriteCase{"CallResponseWrite", "<% Call Response.Write(\"<b>\" & \"x\") : Call response.write((\"y\")) %>",
                  {}, "<b>xy"},
        WriteCase{"ABuiltInFunctionNameDeclaredFirst",
                  "Dim date, Left : date = \"12 May\" : Left = date & \"!\" : Response.Write Left", {},
                  "12 May!"},
        WriteCase{"MoreStringConstants", "Response.Write vbNullChar & vbFormFeed & vbVerticalTab", {},
                  std::string("\0\f\v", 3)},
        WriteCase{"ByteOrderMarkBeforeAPage", "\xEF\xBB\xBF<%= \"a\" %>", {}, "\xEF\xBB\xBF" "a"},
        WriteCase{"WriteIsNotReserved", "Dim write : write = \"w\" : Response.Write write", {}, "w"}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

// One input the engine must refuse, with the place and the full wording of the refusal. Line and
// column start at 1, also for an empty input, which is refused at 1:1.
struct RefusalCase {
    const char* name;
    std::string source;
    std::optional<std::string> variable;
    int line;
    // Counted in characters, not bytes. In ColumnsCountCharacters the two-byte and the three-byte
    // character take one column each, so Foo is in column 14 although it is the 17th byte. A byte
    // that belongs to no valid character takes one column, and a byte order mark at the start
    // takes none.
    int column;
    // Compared as a whole, so a change of wording in the engine has to be made here as well. Names
    // from the source are quoted in the letter case they were written in, as with 'eNd', 'LEFT'
    // and chrw(65535).
    std::string message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class ReverseRefuses : public ::testing::TestWithParam<RefusalCase> {};

// The checks are all EXPECT, so one run shows whether the wording, the position or both have
// moved. The bytes must be empty even if the page had already written something: ResponseRedirect
// writes "a" first and is refused in column 22, at the second statement, and that "a" must not
// come back as partial output.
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

// The position is that of the token that cannot be accepted, or the end of the input when the
// fault shows only there. HexNumberAfterAJoin expects column 22 because `&h` straight after the
// literal is read as the start of a hexadecimal number, not as a join with the variable hdr.
// NoVariableOfThatName expects column 8 because its source is seven characters long and the search
// for y can only fail once all of it has run.
INSTANTIATE_TEST_SUITE_P(
    WhatIsNotUnderstood, ReverseRefuses,
    ::testing::Values(
        RefusalCase{"IfNeverClosed", "<% If x Then %>", {}, 1, 4, "'If' is never closed (expected 'End If')"},
        RefusalCase{"CallOfNoProcedure", "<%\r\n  Call Foo()\r\n%>", {}, 2, 8,
                    "'Foo' is not a Sub or Function of the page"},
        RefusalCase{"SubCallOfNoProcedure", "Foo \"x\"", {}, 1, 1, "'Foo' is not a Sub or Function of the page"},
        RefusalCase{"ResponseRedirect", "Response.Write \"a\" : Response.Redirect \"b\"", {}, 1, 22,
                    "the page calls Response.Redirect, which only a server request can follow"},
        RefusalCase{"ANumberIsNoStringVariable", "x = 5", {}, 1, 6, "the code writes nothing and assigns no string variable"},
        RefusalCase{"AnotherOperator", "x = \"a\" - \"b\"", {}, 1, 9, "VBScript runtime error: Type mismatch"},
        RefusalCase{"ANotOperator", "x = Not \"a\"", {}, 1, 5, "'Not' of a string or of Empty is not understood"},
        RefusalCase{"LiteralOpenAtTheLineEnd", "<%\r\nx = \"abc\r\n\" %>", {}, 2, 5,
                    "string literal not closed before the end of its line"},
        RefusalCase{"LiteralOpenAtTheEndOfTheInput", "x = \"abc", {}, 1, 5,
                    "string literal not closed before the end of the input"},
        RefusalCase{"PercentAngleCutsALiteral", "<% Response.Write \"50%> off\" %>", {}, 1, 22,
                    "'%>' ends the ASP block inside a string literal"},
        RefusalCase{"ChrAbove127", "x = Chr(128)", {}, 1, 5,
                    "Chr(128): only codes 0 to 127 are understood (the rest depend on the page's code page)"},
        RefusalCase{"ChrWAbove127", "x = chrw(65535)", {}, 1, 5,
                    "chrw(65535): only codes 0 to 127 are understood (the rest depend on the page's code page)"},
        RefusalCase{"EmptyWrite", "Response.Write()", {}, 1, 16, "expected a value, found ')'"},
        RefusalCase{"UnclosedParenthesis", "<% Response.Write (\"a\" %>", {}, 1, 24,
                    "expected ')', found '%>'"},
        RefusalCase{"WriteWithoutAValue", "Response.Write\r\n\"a\"", {}, 1, 15,
                    "expected a value, found the end of the line"},
        RefusalCase{"ContinuationNotAtTheLineEnd", "x = \"a\" _ & \"b\"", {}, 1, 9,
                    "a '_' continues a line only before the line's end"},
        RefusalCase{"ContinuationIntoABlankLine", "x = \"a\" & _\r\n\r\n\"b\"", {}, 2, 1,
                    "expected a value, found the end of the line"},
        RefusalCase{"HighByteInCode", "x = \"a\" \xA0", {}, 1, 9,
                    "unexpected byte 0xA0 in the code"},
        RefusalCase{"PercentAngleInBareCode", "Response.Write \"a\" %>", {}, 1, 20, "'%>' outside an ASP block"},
        RefusalCase{"BlockNeverClosed", "<p><% Response.Write \"a\"", {}, 1, 4,
                    "no '%>' closes the ASP block opened here"},
        RefusalCase{"EmptyOutputExpression", "<p><%= %></p>", {}, 1, 8, "expected a value, found '%>'"},
        RefusalCase{"TwoValuesInAnOutputExpression", "<%= \"a\" : \"b\" %>", {}, 1, 9,
                    "expected '%>' after the expression, found ':'"},
        RefusalCase{"CommentInAnOutputExpression", "<%= \"a\" ' note %>", {}, 1, 9,
                    "expected '%>' after the expression, found \"'\""},
        RefusalCase{"ServerSideIncludeWithoutAFile", "<p>\r\n<!-- #include file=\"x.asp\" -->", {}, 2, 1,
                    "server-side include file=\"x.asp\" cannot be read here: only a page read from a file "
                    "can include one"},
        RefusalCase{"VirtualIncludeWithoutAFile", "Hi <!--#INCLUDE Virtual = \"/inc/a.asp\"-->", {}, 1, 4,
                    "server-side include virtual=\"/inc/a.asp\" cannot be read here: only a page read from a "
                    "file can include one"},
        RefusalCase{"IncludePathWithAControlByte", "<!--#include file=\"a\x1B[2J.asp\"-->", {}, 1, 1,
                    "server-side include file=\"a\\x1B[2J.asp\" cannot be read here: only a page read from a "
                    "file can include one"},
        RefusalCase{"IncludeWithoutQuotes", "<p><!--#include file=a.asp-->", {}, 1, 4,
                    "server-side include not understood: expected file=\"...\" or virtual=\"...\" and '-->'"},
        RefusalCase{"IncludeInsideABlock", "<% Response.Write \"<!-- #include file=\"\"a\"\" -->\" %>", {}, 1,
                    20, "server-side include inside an ASP block is not supported"},
        RefusalCase{"ServerSideScript", "<p><SCRIPT language=\"VBScript\" RunAt=\"Server\">x</SCRIPT>", {},
                    1, 47, "only Sub and Function definitions are read inside '<script runat=\"server\">' (when the "
                    "rest of it runs is not certain here), found 'x'"},
        RefusalCase{"UndeclaredUnderOptionExplicit", "Option Explicit\r\nx = \"a\"", {}, 2, 1,
                    "'x' is not declared (Option Explicit is on)"},
        RefusalCase{"OptionExplicitTooLate", "<% Dim a %><% Option Explicit %>", {}, 1, 15,
                    "'Option Explicit' must come before every other statement"},
        RefusalCase{"OptionExplicitAfterWrittenText", "\r\n<p><% Option Explicit %>", {}, 2, 7,
                    "'Option Explicit' must come before every other statement"},
        RefusalCase{"OptionWithoutExplicit", "Option Base", {}, 1, 8,
                    "expected 'Explicit' after 'Option', found 'Base'"},
        RefusalCase{"DeclaredTwice", "Dim a, A", {}, 1, 8, "'A' is declared twice"},
        RefusalCase{"DimOfAConstant", "Dim vbCrLf", {}, 1, 5, "cannot declare 'vbCrLf': it is a VBScript constant"},
        RefusalCase{"DimOfAReservedWord", "Dim a, eNd", {}, 1, 8, "cannot declare 'eNd': it is a reserved word"},
        RefusalCase{"DimOfAPageObject", "Dim Response", {}, 1, 5,
                    "cannot declare 'Response': it is an object of the page"},
        RefusalCase{"AssigningAConstant", "vbCrLf = \"x\"", {}, 1, 1,
                    "cannot assign to 'vbCrLf': it is a VBScript constant"},
        RefusalCase{"StatementStartingWithAString", "\"a\"", {}, 1, 1,
                    "expected a statement, found a string literal"},
        RefusalCase{"WritesNothingAndAssignsNothing", "<% Dim a %>", {}, 1, 12,
                    "the code writes nothing and assigns no string variable"},
        RefusalCase{"EmptyInput", "", {}, 1, 1, "the code writes nothing and assigns no string variable"},
        RefusalCase{"SeveralVariables", "<% a = \"1\"\r\nb = \"2\" : a = \"3\" %>", {}, 2, 1,
                    "the code writes nothing and assigns 2 string variables (a, b); name the one to "
                    "recover"},
        // What VBScript refuses, or writes otherwise.
        RefusalCase{"LoneCrInALiteral", "<p>\r\n<% x = \"a\rb\" %>", {}, 2, 8,
                    "string literal not closed before the end of its line"},
        RefusalCase{"HexNumberAfterAJoin", "Dim hdr : hdr = \"x\"\r\nResponse.Write \"<tr>\"&hdr&\"</tr>\"", {}, 2,
                    22, "the number &hdr is not understood"},
        RefusalCase{"OctalNumberAfterAJoin", "Response.Write \"a\" &O17", {}, 1, 20,
                    "expected the end of the statement, found '&O17'"},
        RefusalCase{"AssigningDate", "<%\r\ndate = \"12 May 2003\"\r\n%>", {}, 2, 1,
                    "cannot assign to 'date': it is a VBScript function (declare it with Dim first)"},
        RefusalCase{"AssigningMonth", "month = \"May\"", {}, 1, 1,
                    "cannot assign to 'month': it is a VBScript function (declare it with Dim first)"},
        RefusalCase{"AssigningLeft", "x = \"a\" : LEFT = x", {}, 1, 11,
                    "cannot assign to 'LEFT': it is a VBScript function (declare it with Dim first)"},
        RefusalCase{"JScriptPage", "<%@ Language=\"JScript\" %>\r\n<p>x</p>", {}, 1, 15,
                    "the page is written in JScript, not VBScript"},
        RefusalCase{"JavaScriptPageUnquoted", "<%@ EnableSessionState=False LANGUAGE=JavaScript %>", {}, 1, 39,
                    "the page is written in JavaScript, not VBScript"},
        RefusalCase{"ReadingTheClock", "Response.Write Time", {}, 1, 16,
                    "the page reads the clock (Time), which only a server can give when it runs the page"},
        RefusalCase{"ReadingABuiltInConstant", "Response.Write vbRed", {}, 1, 16, "unsupported constant 'vbRed'"},
        RefusalCase{"ReadingAPageObject", "Response.Write Request(\"x\")", {}, 1, 16,
                    "the page reads Request(...), which only a server request can give"},
        RefusalCase{"ReadingAnObjectsProperty", "Response.Write Request.Form(\"x\")", {}, 1, 16,
                    "the page reads Request.Form, which only a server request can give"},
        RefusalCase{"ReadingAnUndeclaredNameUnderOptionExplicit", "Option Explicit\r\nDim a : a = b", {}, 2, 13,
                    "'b' is not declared (Option Explicit is on)"},
        RefusalCase{"ReadingNothing", "Set o = Nothing : Response.Write o", {}, 1, 34, "'o' is Nothing, not a string"},
        RefusalCase{"SetToAnObject", "Set o = Server.CreateObject(\"x\")", {}, 1, 9,
                    "the page calls Server.CreateObject: the objects a server makes are not read here"},
        RefusalCase{"FlushWithBufferingOff", "Response.Buffer = False : Response.Flush", {}, 1, 27,
                    "'Response.Flush' fails with buffering off"},
        RefusalCase{"BufferOffAfterWriting", "\r\n<% Response.Buffer = False %>", {}, 2, 4,
                    "'Response.Buffer' fails once the page has written"},
        RefusalCase{"BufferOnAgainAfterWriting", "<% Response.Buffer = False %>x<% Response.Buffer = True %>", {},
                    1, 34, "'Response.Buffer' fails once the page has written"},
        RefusalCase{"DirectiveAfterText", "<p>\r\n<%@ Language=\"VBScript\" %>", {}, 2, 1,
                    "a '<%@' directive must come first in the page"},
        RefusalCase{"HeaderAfterFlush", "Response.Flush : Response.ContentType = \"text/plain\"", {}, 1, 18,
                    "'Response.ContentType' fails once the headers have been sent"},
        RefusalCase{"ContentTypeOfAnEmptyValue", "Response.ContentType = e", {}, 1, 24,
                    "expected a string, found an empty variable"},
        RefusalCase{"AddHeaderInParenthesesWithoutCall", "Response.AddHeader(\"a\", \"b\")", {}, 1, 19,
                    "Cannot use parentheses when calling a Sub (write 'Call Response.AddHeader(...)')"},
        RefusalCase{"ExpiresOfAString", "Response.Expires = \"0\"", {}, 1, 20,
                    "expected a whole number of minutes, found a string literal"},
        RefusalCase{"ExpiresAbsoluteOfADayPast28", "Response.ExpiresAbsolute = #2/30/2001#", {}, 1, 28,
                    "expected #M/D/YYYY#, Now or Date, found '#2/30/2001#'"},
        RefusalCase{"OnErrorGoToALabel", "On Error GoTo Fail", {}, 1, 15,
                    "expected '0' after 'GoTo' (labels are not supported), found 'Fail'"},
        RefusalCase{"ServerTransfer", "Server.Transfer \"a.asp\"", {}, 1, 1, "unsupported call 'Server.Transfer'"},
        // Neither a page nor code: the reading that got further speaks.
        RefusalCase{"TextWithABadBlock", "Hello <% If x %>", {}, 1, 15, "expected 'Then', found '%>'"},
        RefusalCase{"PlainText", "Hello world", {}, 1, 1, "'Hello' is not a Sub or Function of the page"},
        RefusalCase{"CodeWithABlockOpenerInALiteral", "Response.Write \"<%\" & Foo(1)", {}, 1, 23,
                    "VBScript runtime error: Type mismatch: 'Foo' (no such function)"},
        // Positions as an editor shows them.
        RefusalCase{"ColumnsCountCharacters", "<p>caf\xC3\xA9 \xE2\x82\xAC <% Foo.Bar %>", {}, 1, 14,
                    "unsupported statement 'Foo.Bar' (objects are not understood)"},
        RefusalCase{"InvalidBytesCountOneEach", "<p>\xFF\xC3 \xE2\x82<% Foo.Bar %>", {}, 1, 12,
                    "unsupported statement 'Foo.Bar' (objects are not understood)"},
        RefusalCase{"LinesEndAtALoneCr", "<p>\r\r\n\r<%\r  Foo.Bar %>", {}, 5, 3,
                    "unsupported statement 'Foo.Bar' (objects are not understood)"},
        RefusalCase{"ByteOrderMarkIsNoColumn", "\xEF\xBB\xBF<% Foo.Bar %>", {}, 1, 4,
                    "unsupported statement 'Foo.Bar' (objects are not understood)"},
        RefusalCase{"NoVariableOfThatName", "x = \"1\"", "y", 1, 8, "no string variable named 'y' is assigned"},
        RefusalCase{"ANamedVariableThatIsOnlyDeclared", "Dim y : x = \"1\"", "y", 1, 16,
                    "no string variable named 'y' is assigned"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// Pins both sides of the nesting limit: 101 open parentheses are refused and 100 are still read.
// Testing the exact boundary catches a limit that slips by one, which a much deeper source would
// not show.
TEST(ReverseLimits, DeepParenthesesAreRefusedNotRecursedInto) {
    const std::string source = "Response.Write " + std::string(101, '(') + "\"a\"" + std::string(101, ')');
    const ReverseResult r = ReverseAsp(source);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "parentheses nested more than 100 deep");
    // The first parenthesis is in column 16, after the 15 characters of `Response.Write` and its
    // blank. The 101st is therefore in column 116, so the refusal points at the parenthesis that
    // goes over the limit and not at the start of the expression.
    EXPECT_EQ(r.column, 16 + 100);

    const std::string fine = "Response.Write " + std::string(100, '(') + "\"a\"" + std::string(100, ')');
    // There is no separate check of ok, since a refusal leaves the bytes empty and would fail this
    // comparison too.
    EXPECT_EQ(ReverseAsp(fine).bytes, "a");
}

// A few short lines can ask for an enormous string, so the engine has to stop by the size of the
// text and not by the length of the source. Run to the end, 40 doublings of 16 bytes would need 2
// to the power of 44 bytes.
TEST(ReverseLimits, TextThatDoublesWithoutEndIsRefused) {
    std::string source = "s = \"0123456789abcdef\"";
    // One doubling a line, so that the line of the refusal tells how many doublings went through:
    // doubling k stands on line k + 1.
    for (int i = 0; i < 40; ++i) source += "\r\ns = s & s";
    const ReverseResult r = ReverseAsp(source);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "the code builds more than 67108864 bytes of text");
    EXPECT_GT(r.line, 20);
    EXPECT_LT(r.line, 30);
}

// ---- Includes --------------------------------------------------------------

// Files in memory: a path relative to the including file's folder, or from
// the root for a virtual path that begins with '/'.
class MemoryIncludes : public IncludeReader {
public:
    // Keyed by the resolved path, without a slash at the front: a page in site/ that includes
    // menu.asp needs an entry site/menu.asp, and the virtual path /inc/rule.asp needs
    // inc/rule.asp.
    std::map<std::string, std::string> files;
    std::vector<std::string> asked;

    // Turns the path of an include directive into a key of `files` and returns that entry or an
    // error. The folder comes from the file that holds the directive, not from the page, so
    // title.asp included by site/inc/head.asp is looked up as site/inc/title.asp. A `..` is not
    // folded, so such a path is looked up just as it is spelled.
    IncludedFile Read(std::string_view including, bool virtual_path, std::string_view path) override {
        std::string name(path);
        // Both conditions count: a virtual path without a slash at its front is resolved like a
        // file path, against the folder of the including file. The slash is taken off because the
        // keys of `files` have none.
        if (virtual_path && name.starts_with('/')) {
            name = name.substr(1);
        } else if (const std::size_t slash = including.rfind('/'); slash != std::string_view::npos) {
            // The cut is one past the last slash, so the folder keeps its separator: site/page.asp
            // and menu.asp give site/menu.asp. An including name without a slash skips this branch
            // and the path stays as written.
            name = std::string(including.substr(0, slash + 1)) + name;
        }
        asked.push_back(name);
        IncludedFile file;
        const auto it = files.find(name);
        if (it == files.end()) {
            // This text reaches the user: the engine puts it after the colon of its own message,
            // as AFileThatCannotBeRead expects with `cannot read the include file="gone.asp": no
            // such file`.
            file.error = "no such file";
            return file;
        }
        file.ok = true;
        // The name is what a refusal reports as its file, for example site/inc/a.asp in
        // AnErrorInsideAnIncludedFileNamesIt.
        file.name = name;
        // Spelled in the same way as the key the test gives the page, site/page.asp. A page that
        // includes page.asp from its own folder therefore comes back with the page's own key,
        // which is the situation ThePageItself sets up.
        file.key = name;
        file.bytes = it->second;
        return file;
    }
};

// A page with the files it can include, for both outcomes: `line` tells them apart, and `expected`
// holds either the written bytes or the message of the refusal.
struct IncludeCase {
    const char* name;
    std::string page;
    std::map<std::string, std::string> files;
    // Written bytes, or the refusal's file, line, column and message.
    std::string expected;
    // Stays empty when the refusal lies in the page itself, even though the page has a source
    // name. A name here means that the line and column count within that included file.
    std::string file;
    // Zero marks a case that must be accepted. That is free to use as a mark because the lines of
    // refusals start at 1.
    int line = 0;
    int column = 0;
};

void PrintTo(const IncludeCase& c, std::ostream* os) { *os << c.name; }

class ReverseIncludes : public ::testing::TestWithParam<IncludeCase> {};

// Gives the page a name inside a folder and a reader that holds the files of the case, then checks
// either the bytes or the whole refusal. A new reader for each case keeps the files of one case
// out of the next.
TEST_P(ReverseIncludes, AreReadInPlace) {
    const IncludeCase& c = GetParam();
    MemoryIncludes includes;
    includes.files = c.files;
    ReverseOptions options;
    // The options hold a plain pointer, so the reader has to outlive the call to ReverseAsp. Here
    // both are locals of the same test body.
    options.includes = &includes;
    // The folder part matters: relative includes of the page are resolved against it, and so the
    // keys in the table begin with site/.
    options.source_name = "site/page.asp";
    options.source_key = "site/page.asp";
    const ReverseResult r = ReverseAsp(c.page, options);
    if (c.line == 0) {
        ASSERT_TRUE(r.ok) << r.file << " line " << r.line << ", column " << r.column << ": " << r.message;
        EXPECT_EQ(r.bytes, c.expected);
    } else {
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.expected);
        EXPECT_EQ(r.file, c.file);
        EXPECT_EQ(r.line, c.line);
        EXPECT_EQ(r.column, c.column);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ReverseIncludes,
    ::testing::Values(
        IncludeCase{"TextAndCodeOfNestedFiles",
                    "<html><!--#include file=\"inc/head.asp\"--><% Response.Write sTitle %></html>",
                    {{"site/inc/head.asp", "<head><!-- #include file=\"title.asp\" --></head>"},
                     {"site/inc/title.asp", "<% Dim sTitle : sTitle = \"T\" %><title><%= sTitle %></title>"}},
                    "<html><head><title>T</title></head>T</html>", "", 0, 0},
        IncludeCase{"VirtualFromTheRootAndTheSameFileTwice",
                    "<!--#include virtual=\"/inc/rule.asp\"-->x<!--#include virtual=\"/inc/rule.asp\"-->",
                    {{"inc/rule.asp", "<hr>"}}, "<hr>x<hr>", "", 0, 0},
        IncludeCase{"TextBeforeTheFirstInclude", "Menu: <!--#include file=\"menu.asp\"-->",
                    {{"site/menu.asp", "<% Response.Write \"<ul>\" %>"}}, "Menu: <ul>", "", 0, 0},
        IncludeCase{"AnErrorInsideAnIncludedFileNamesIt", "<p>\r\n<!--#include file=\"inc/a.asp\"-->",
                    {{"site/inc/a.asp", "<b>\r\n\xC3\xA9<% Foo.Bar %>"}}, "unsupported statement 'Foo.Bar' (objects are not understood)",
                    "site/inc/a.asp", 2, 5},
        // A server refuses a parent folder in file= unless the site allows it.
        IncludeCase{"AParentFolderInFile", "<p>\r\n<!--#include file=\"inc/../x.asp\"-->", {{"site/x.asp", "x"}},
                    "the include file=\"inc/../x.asp\" names a parent folder ('..'), which a server refuses unless "
                    "the site allows parent paths",
                    "", 2, 1},
        IncludeCase{"AProcedureInAHeaderCalledByThePage",
                    "<!--#include file=\"inc/lib.asp\"--><% For i = 1 To 2 %><%= Box(i) %><% Next %>",
                    {{"site/inc/lib.asp", "<% Function Box(n)\r\nBox = \"[\" & n & \"]\"\r\nEnd Function %>"}},
                    "[1][2]", "", 0, 0},
        IncludeCase{"ARuntimeErrorInAnIncludedFile", "<!--#include file=\"inc/lib.asp\"--><%= Half(0) %>",
                    {{"site/inc/lib.asp", "<% Function Half(n)\r\nHalf = 1 / n\r\nEnd Function %>"}},
                    "VBScript runtime error: Division by zero", "site/inc/lib.asp", 2, 10},
        IncludeCase{"AFileThatCannotBeRead", "<p>\r\n <!--#include file=\"gone.asp\"-->", {},
                    "cannot read the include file=\"gone.asp\": no such file", "", 2, 2},
        IncludeCase{"ACycle", "<!--#include file=\"a.asp\"-->",
                    {{"site/a.asp", "a<!--#include file=\"b.asp\"-->"},
                     {"site/b.asp", "b\r\n<!--#include file=\"a.asp\"-->"}},
                    "the include file=\"a.asp\" includes 'site/a.asp' inside itself (a cycle)", "site/b.asp", 2,
                    1},
        IncludeCase{"ThePageItself", "x<!--#include file=\"page.asp\"-->", {{"site/page.asp", "x"}},
                    "the include file=\"page.asp\" includes 'site/page.asp' inside itself (a cycle)", "", 1, 2},
        IncludeCase{"ADirectiveInAnIncludedFile", "<!--#include file=\"d.asp\"-->",
                    {{"site/d.asp", "<%@ Language=\"VBScript\" %>"}},
                    "a '<%@' directive must come first in the page", "site/d.asp", 1, 1},
        IncludeCase{"ABlockCannotSpanFiles", "<!--#include file=\"open.asp\"--> %>",
                    {{"site/open.asp", "<% Response.Write \"a\""}}, "no '%>' closes the ASP block opened here",
                    "site/open.asp", 1, 1}),
    [](const ::testing::TestParamInfo<IncludeCase>& info) { return std::string(info.param.name); });

// ---- Round trip ------------------------------------------------------------

// Markup drawn from the bytes that matter to either direction: tag and brace
// bytes, quotes, '%', line-break and blank bytes, letters, bytes of 128 and
// above, and now and then any byte at all.
std::string RandomMarkup(std::mt19937& rng) {
    // Pairs such as `%>`, `<%` and `> <` are pieces of their own because single random bytes would
    // seldom line up to form them, and they are what the escaping and the stripping of blanks have
    // to deal with. Neighbouring pieces can form them as well.
    static const std::string kPieces[] = {"<", ">", "}", "{", "\"", "%", "%>", "<%", " ", "  ",
                                          "\t", "\r", "\n", "\r\n", "a", "bc", "&", "'", "_",
                                          ":", "\xC3\xA9", "\xFF", "<p>", "</p>", "> <"};
    // Counts pieces, not bytes, so the markup can be longer than 60 bytes. Zero is possible and
    // gives empty markup, which the round trip skips.
    std::uniform_int_distribution<int> length(0, 60);
    // Both ends of the distribution are included, hence the minus one: 25 pieces have the indices
    // 0 to 24.
    std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
    // Drawn as int and cast afterwards, because the standard does not allow a character type for
    // uniform_int_distribution.
    std::uniform_int_distribution<int> any(0, 255);
    std::uniform_int_distribution<int> percent(0, 99);
    std::string markup;
    for (int n = length(rng); n > 0; --n) {
        // The values 0 to 4 out of 0 to 99, so about one piece in twenty is a byte of any value,
        // NUL included.
        if (percent(rng) < 5) {
            markup += static_cast<char>(any(rng));
        } else {
            markup += kPieces[piece(rng)];
        }
    }
    return markup;
}

// Each run of CR and LF bytes: one CR LF.
std::string LineBreaksAsCrLf(const std::string& text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        // A run may mix the two bytes in any order, and a lone CR counts as a run: `a`, CR, CR,
        // LF, LF, `b` gives `a`, one CR LF, `b`. Blank lines therefore disappear from the expected
        // text, as they do from the converted code.
        if (text[i] == '\r' || text[i] == '\n') {
            while (i < text.size() && (text[i] == '\r' || text[i] == '\n')) ++i;
            out += "\r\n";
        } else {
            out += text[i++];
        }
    }
    return out;
}

// Counts matches that do not overlap, since the search goes on after the end of each match: "aa"
// is found once in "aaa". `what` must not be empty, because the search would then find the same
// place again and the loop would not end.
std::size_t CountOf(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) {
        ++count;
    }
    return count;
}

// One combination of the forward options. The order of the members matters because the round trip
// fills them by position.
struct OptionSet {
    // 0 stands for Method::kAspString and 1 for Method::kResponseWrite. The round trip translates
    // the number and also uses it to decide whether the code has a variable to ask for.
    int32_t method;
    bool keep_breaks;
    int32_t width;
    bool strip;
    bool delimiters;
    bool default_name;
};

// Names the combination in failure messages. The width is left out when breaks are kept, and
// options that are off add nothing. The parentheses around the conditionals are needed, since `+`
// binds more tightly than `?:`.
std::string Describe(const OptionSet& o) {
    return "method " + std::to_string(o.method) + (o.keep_breaks ? ", breaks kept" : ", width " + std::to_string(o.width)) +
           (o.strip ? ", strip" : "") + (o.delimiters ? ", <% %>" : "") + (o.default_name ? ", sHTML" : ", sPage");
}

// Converts random markup under each option set, reverses the code and compares the result with
// what the markup alone predicts. The prediction comes from the simple helpers and not from the
// emitters, so a mistake in the forward direction is not hidden by the same mistake on the way
// back.
TEST(ReverseRoundTrip, ForwardCodeReversesToTheBytesItWrites) {
    std::vector<OptionSet> sets;
    for (int32_t method : {0, 1}) {
        // Width 0 is not a width but the mark for keeping the input's line breaks. With two
        // methods, five widths and three switches this makes 2 * 5 * 8 = 80 sets.
        for (int32_t width : {0, 1, 2, 7, 75}) {
            for (bool strip : {false, true}) {
                for (bool delimiters : {false, true}) {
                    for (bool default_name : {false, true}) {
                        // A set that keeps the breaks still gets 75 characters a line, so the 0
                        // used as a mark does not reach the conversion options.
                        sets.push_back({method, width == 0, width == 0 ? 75 : width, strip, delimiters,
                                        default_name});
                    }
                }
            }
        }
    }
    // A fixed seed makes a failure repeatable. The numbers of mt19937 are set by the standard, but
    // what the distributions make of them is not, so another standard library may draw other
    // markup from the same seed.
    std::mt19937 rng(20261216);
    int checked = 0;
    for (int round = 0; round < 40; ++round) {
        const std::string markup = RandomMarkup(rng);
        for (const OptionSet& o : sets) {
            quillvane::ConversionOptions options;
            options.method = o.method == 0 ? Method::kAspString : Method::kResponseWrite;
            options.preserve_line_breaks = o.keep_breaks;
            options.chars_per_line = o.width;
            options.strip_whitespace = o.strip;
            options.add_delimiters = o.delimiters;
            // With the default name the two fields are left as ConversionOptions sets them up.
            // Asking for another name takes both steps, switching the default off and giving the
            // name.
            if (!o.default_name) {
                options.use_default_name = false;
                options.string_name = "sPage";
            }
            const std::string code = quillvane::testing::ConvertedCode(markup, options);
            if (code.empty()) continue;  // no input: nothing to reverse
            // Adds the option set and the markup to each failure reported until this pass of the
            // loop ends, including those of the checks further down that print neither.
            SCOPED_TRACE(Describe(o) + ", markup \"" + markup + "\"");

            // Called without a variable for both methods. Code of the ASP string method writes
            // nothing, so what comes back is the value of the one string it assigns; code of the
            // other method gives what it writes.
            const ReverseResult r = ReverseAsp(code);
            ASSERT_TRUE(r.ok) << "line " << r.line << ", column " << r.column << ": " << r.message
                              << "\ncode:\n" << code;
            // The ASP string method starts its string with a blank that is not part of the markup,
            // as QuillvaneAspStringMethod shows with " <p>Hello</p>". It is taken off before the
            // comparison.
            const std::string prefix = o.method == 0 ? " " : "";
            // Has to be an ASSERT: with no bytes at all the substr below would start past the end
            // and throw. For the other method the prefix is empty and the check holds by itself.
            ASSERT_EQ(r.bytes.compare(0, prefix.size(), prefix), 0);
            const std::string written = r.bytes.substr(prefix.size());
            // The conversion drops the blanks at both ends of its input, so the expected text has
            // to start from the trimmed markup as well.
            const std::string trimmed(Trimmed(markup));
            if (o.keep_breaks) {
                // With the breaks kept nothing else may change, so the whole text can be compared
                // at once, breaks included.
                EXPECT_EQ(written, LineBreaksAsCrLf(trimmed));
            } else {
                // The markup without its own line breaks (and stripped where
                // asked), with one CR LF at each cut: after a '>' or '}', as
                // many as the code has line joins.
                std::string flat = NaiveRemoveAll(trimmed, o.strip ? "\r\n\t" : "\r\n");
                // Comes after the line breaks and tabs are gone, because these can stand among the
                // blanks between two tags. For `>`, blank, CR LF, blank, `<` the first step leaves
                // two blanks between the tags, which this step can then take out; in the other
                // order the break would keep the blanks apart from the tags.
                if (o.strip) flat = NaiveRemoveSpacesBetweenTags(flat, 100);
                // Leaves the cuts out of the comparison, so it proves that no byte was lost, added
                // or moved. Where the cuts lie and how many there are is checked separately below.
                EXPECT_EQ(NaiveRemoveAll(written, "\r\n"), flat);
                // Counts the joins by the spelling the forward code uses, lower-case vbcrlf. None
                // of the markup pieces holds that word, so a match in the code is taken for a
                // join.
                EXPECT_EQ(CountOf(written, "\r\n"), CountOf(code, "vbcrlf"));
                for (std::size_t at = written.find("\r\n"); at != std::string::npos;
                     at = written.find("\r\n", at + 2)) {
                    // The test for `at > 0` comes first because it protects the index before it,
                    // and it also rejects a break at the very start of the text. Being an ASSERT,
                    // it ends the test at the first misplaced cut.
                    ASSERT_TRUE(at > 0 && (written[at - 1] == '>' || written[at - 1] == '}')) << written;
                }
            }
            // Code of the other method assigns no string, so there is no variable to ask for. The
            // names are given in another letter case than in the code, sHTML and sPage, because
            // VBScript names do not depend on case.
            if (o.method == 0) {
                const ReverseResult named = ReverseAsp(code, o.default_name ? "SHTML" : "spage");
                EXPECT_EQ(named.bytes, r.bytes);
            }
            ++checked;
        }
    }
    // Guards against a run that passes because it compared almost nothing. The most possible is 40
    // rounds times 80 sets, 3200, and empty markup skips the 80 sets of its round, so more than
    // 1000 means that at least 13 rounds gave code to reverse.
    EXPECT_GT(checked, 1000);
}

}  // namespace
}  // namespace quillvane::testing
