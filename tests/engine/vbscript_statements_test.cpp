// SPDX-License-Identifier: GPL-3.0-or-later
// The way back through VBScript's statements: hand-written pages, grouped by
// construct, and the exact bytes VBScript under ASP writes for each, or the
// refusal at its line and column (a runtime error in VBScript's own words,
// what only a server can know by name, a loop that never ends).
#include "tests/engine/reverse_page_case.h"

namespace quillvane::testing {
namespace {

// Runs small pages through VBScript's control flow, declarations, procedures and server objects,
// and checks the complete output or the first refusal with its position and message. Tables
// grouped by construct supply rows to one parameterized test, which passes each to CheckPage; the
// fixture adds no state. Sources come in two forms, bare statements or pages with <% %> delimiters
// and text, and positions count from 1 in the source as given. Thus "If" is at column 4 in "<% If
// 1 Then %>a" but at column 1 in a bare statement. Line breaks are written as \r\n, and they
// matter both as statement ends and as output bytes when they lie outside the delimiters.
class Statements : public ::testing::TestWithParam<PageCase> {};
// GoogleTest puts the instantiation's prefix in front of the suite name, so a row name needs to be
// unique only within its own table: "NeverClosed" appears under both If and SelectCase. Pages
// meant to run without end also pass through here, and they finish because the run stops at its
// limits on statements, output bytes and nesting.
TEST_P(Statements, WriteOrRefuse) { CheckPage(GetParam()); }

// In a one-line If, statements joined by colons belong to the branch they stand in: the true form
// writes "ab", and the false form skips both and writes only "c". Page text between the delimiters
// belongs to its branch too, so "guest" is dropped while the "!" after End If is written. An
// unassigned variable is Empty and counts as False, which sends NestedAndEmptyIsFalse to its Else;
// there y is also Empty, so Not IsEmpty(y) is False and "none" is written. The string "True"
// converts to a condition, "abc" is a type mismatch, and Null is refused. Condition errors are
// placed at the condition, an unclosed block at its If.
INSTANTIATE_TEST_SUITE_P(
    If, Statements,
    ::testing::Values(
        Writes("BlockWithElseIfAndElse",
               "<% n = 2\r\nIf n = 1 Then\r\n  Response.Write \"one\"\r\nElseIf n = 2 Then\r\n"
               "  Response.Write \"two\"\r\nElse\r\n  Response.Write \"many\"\r\nEnd If %>",
               "two"),
        Writes("OneLineWithElse", "If 1 > 2 Then Response.Write \"a\" : Response.Write \"b\" Else Response.Write \"c\"",
               "c"),
        Writes("OneLineThenPart", "If 2 > 1 Then Response.Write \"a\" : Response.Write \"b\" Else Response.Write \"c\"",
               "ab"),
        Writes("EnclosingPageText", "<% bAdmin = True %><% If bAdmin Then %><b>admin</b><% Else %>guest<% End If %>!",
               "<b>admin</b>!"),
        Writes("NestedAndEmptyIsFalse",
               "If x Then\r\nResponse.Write \"x\"\r\nElse\r\nIf Not IsEmpty(y) Then Response.Write \"y\" Else "
               "Response.Write \"none\"\r\nEnd If",
               "none"),
        Writes("StringConditionTrue", "If \"True\" Then Response.Write \"t\"", "t"),
        Refuses("NeverClosed", "<% If 1 Then %>a", 1, 4, "'If' is never closed (expected 'End If')"),
        Refuses("ConditionNull", "If Null Then Response.Write \"a\"", 1, 4, "a condition that is Null is not understood"),
        Refuses("ConditionNotBoolean", "If \"abc\" Then Response.Write \"a\"", 1, 4, "VBScript runtime error: Type mismatch")),
    CaseName);

// After a For loop the counter holds the first value that failed the test: 10, 7, 4, 1 and then
// -2. A loop that does not run still sets its counter, hence "[5]". The two AJoin rows guard
// against appending to the target in place: s & s & s must use the old "a" three times, and F()
// sets s to "z" after the left operand "a" was read, so the result is "ayb", not "zyb". Endless
// loops stop after 5000000 statements or 2000000 bytes; with Space(1000), 2000 rounds reach the
// byte limit exactly and the next one passes it. A step of zero ends at the statement limit as
// well, reported in the loop's body.
INSTANTIATE_TEST_SUITE_P(
    Loops, Statements,
    ::testing::Values(
        Writes("ForWithPageText", "<ul><% For i = 1 To 3 %><li><%= i %></li><% Next %></ul>",
               "<ul><li>1</li><li>2</li><li>3</li></ul>"),
        Writes("ForStepDownAndTheCounterAfter", "For i = 10 To 1 Step -3 : Response.Write i & \" \" : Next : Response.Write i",
               "10 7 4 1 -2"),
        Writes("ForStepHalf", "For x = 0 To 1 Step 0.5 : Response.Write x & \";\" : Next", "0;0.5;1;"),
        Writes("ForThatNeverRuns", "For i = 5 To 1 : Response.Write i : Next : Response.Write \"[\" & i & \"]\"", "[5]"),
        Writes("ExitForAndNextWithItsName", "For i = 1 To 10\r\nIf i = 3 Then Exit For\r\nResponse.Write i\r\nNext i", "12"),
        Writes("ForEachOverAnArray", "a = Array(\"x\", 2, True) : For Each v In a : Response.Write \"[\" & v & \"]\" : Next",
               "[x][2][True]"),
        Writes("DoWhile", "i = 0 : Do While i < 3 : i = i + 1 : Response.Write i : Loop", "123"),
        Writes("DoUntil", "i = 0 : Do Until i = 3 : i = i + 1 : Response.Write i : Loop", "123"),
        Writes("DoLoopWhileRunsOnce", "i = 5 : Do : Response.Write i : i = i + 1 : Loop While i < 3", "5"),
        Writes("DoLoopUntil", "i = 0 : Do : i = i + 2 : Loop Until i >= 5 : Response.Write i", "6"),
        Writes("ExitDo", "Do\r\ni = i + 1\r\nIf i > 4 Then Exit Do\r\nLoop\r\nResponse.Write i", "5"),
        Writes("WhileWend", "i = 3\r\nWhile i > 0\r\nResponse.Write i\r\ni = i - 1\r\nWend", "321"),
        Writes("AStringBuiltInALoop",
               "s = \"\" : For i = 1 To 3 : s = s & \"<li>\" & i & \"</li>\" : Next : s = s & s : Response.Write s",
               "<li>1</li><li>2</li><li>3</li><li>1</li><li>2</li><li>3</li>"),
        Writes("AJoinThatReadsItsTargetAgain", "s = \"a\" : n = 1 : s = s & s & s : Response.Write s", "aaa"),
        Writes("AJoinThatCallsAFunctionChangingItsTarget",
               "Function F() : s = \"z\" : F = \"y\" : End Function\r\ns = \"a\" : n = 1 : s = s & F() & \"b\" : Response.Write s",
               "ayb"),
        Writes("NestedLoopsBuildATable",
               "<table><% For r = 1 To 2 %><tr><% For c = 1 To 3 %><td><%= r * c %></td><% Next %></tr><% Next %></table>",
               "<table><tr><td>1</td><td>2</td><td>3</td></tr><tr><td>2</td><td>4</td><td>6</td></tr></table>"),
        Refuses("ALoopThatNeverEnds", "<%\r\nDo\r\nLoop\r\n%>", 2, 1,
                "the page runs more than 5000000 statements (a loop that does not end?)"),
        Refuses("AStepOfZero", "For i = 1 To 2 Step 0 : x = 1 : Next", 1, 25,
                "the page runs more than 5000000 statements (a loop that does not end?)"),
        Refuses("OutputWithoutEnd", "Do : Response.Write Space(1000) : Loop", 1, 21,
                "the page writes more than 2000000 bytes"),
        Refuses("ExitForOutsideALoop", "Exit For", 1, 1, "'Exit For' outside a For loop"),
        Refuses("NextOfAnotherLoop", "For i = 1 To 2\r\nNext j", 2, 6, "'Next j' does not close the loop of 'i'"),
        Refuses("ForEachOverAString", "For Each c In \"abc\" : Next", 1, 15, "VBScript runtime error: Object not a collection"),
        Refuses("ForOverStrings", "For i = \"1\" To 3 : Next", 1, 1,
                "a For loop over values that are not numbers is not understood")),
    CaseName);

// The first row sends 1, 4, 7, 12 and 20 through the same cases and gets a, b, b, d, c: 7 shows
// that the upper end of "3 To 7" is included, and 12 falls between the range and "Is >= 15", so it
// reaches Case Else. When nothing matches and there is no Case Else, the block writes nothing and
// the page goes on, leaving just "-". A Case compares under the same rule as the = operator, so a
// number against a string is refused, placed at the Case value in column 22. An unclosed block is
// reported where Select Case begins, not at the end of the page.
INSTANTIATE_TEST_SUITE_P(
    SelectCase, Statements,
    ::testing::Values(
        Writes("ListsRangesIsAndElse",
               "For Each n In Array(1, 4, 7, 12, 20)\r\nSelect Case n\r\nCase 1, 2 : Response.Write \"a\"\r\n"
               "Case 3 To 7 : Response.Write \"b\"\r\nCase Is >= 15 : Response.Write \"c\"\r\n"
               "Case Else : Response.Write \"d\"\r\nEnd Select\r\nNext",
               "abbdc"),
        Writes("OnAConstantString",
               "<% Const SECTION = \"news\" %><% Select Case SECTION %><% Case \"home\" %>Home<% Case \"news\" %>News<% End Select %>",
               "News"),
        Writes("NoCaseMatches", "Select Case 9 : Case 1 : Response.Write \"x\" : End Select : Response.Write \"-\"", "-"),
        Refuses("NumberAgainstString", "Select Case 1 : Case \"1\" : End Select", 1, 22,
                "comparing a number with a string is not understood (VBScript's result depends on where each comes from)"),
        Refuses("NeverClosed", "Select Case 1\r\nCase 1", 1, 1, "'Select Case' is never closed (expected 'End Select')")),
    CaseName);

// A bound is the last index, not the length: Dim a(2) has elements 0 to 2, and the unset a(1)
// joins as nothing in "2xz27". Dim a() can be resized, whereas an array given bounds in Dim is
// fixed and rejects ReDim. Preserve keeps "p" and "q" and leaves a gap at index 2, giving
// "p,q,,s"; the plain ReDim afterwards clears both elements, so only the comma remains. Erase
// empties a fixed array but keeps its bounds. Assigning an array copies it, so changing b(0)
// leaves a(0) at 1. Const accepts a signed literal but no expression, and names ignore case, so
// "Dim A" repeats "Dim a".
INSTANTIATE_TEST_SUITE_P(
    ConstDimAndArrays, Statements,
    ::testing::Values(
        Writes("ConstValues", "Const A = 5, B = \"x\", C = -1.5, D = True : Response.Write A & B & C & D", "5x-1.5True"),
        Writes("DimWithBounds", "Dim a(2), m(1, 2)\r\na(0) = \"x\" : a(2) = \"z\" : m(1, 2) = 7\r\n"
                                "Response.Write UBound(a) & a(0) & a(1) & a(2) & UBound(m, 2) & m(1, 2)",
               "2xz27"),
        Writes("ReDimAndPreserve", "Dim a()\r\nReDim a(1) : a(0) = \"p\" : a(1) = \"q\"\r\nReDim Preserve a(3) : a(3) = \"s\"\r\n"
                                   "Response.Write Join(a, \",\") & \"|\" : ReDim a(1) : Response.Write Join(a, \",\")",
               "p,q,,s|,"),
        Writes("EraseAFixedArrayEmptiesIt", "Dim a(1) : a(0) = 1 : Erase a : Response.Write UBound(a) & \"[\" & a(0) & \"]\"", "1[]"),
        Writes("ArraysAreCopiedOnAssignment", "a = Array(1, 2) : b = a : b(0) = 9 : Response.Write a(0) & b(0)", "19"),
        Writes("ArrayOfNoElements", "a = Array() : Response.Write UBound(a) & TypeName(a)", "-1Variant()"),
        Refuses("SubscriptOutOfRange", "Dim a(2)\r\nResponse.Write a(3)", 2, 16, "VBScript runtime error: Subscript out of range"),
        Refuses("AssigningAConstant", "Const A = 1 : A = 2", 1, 15, "VBScript runtime error: Illegal assignment: 'A'"),
        Refuses("ReDimOfAFixedArray", "Dim a(2) : ReDim a(3)", 1, 18,
                "VBScript runtime error: This array is fixed or temporarily locked: 'a'"),
        Refuses("AHugeReDim", "ReDim a(100000000)", 1, 9, "the code makes arrays of more than 1000000 elements"),
        Refuses("DimBoundNotAConstant", "n = 3 : Dim a(n)", 1, 15,
                "expected a whole number as the array's bound (Dim takes constants; ReDim takes expressions), found 'n'"),
        Refuses("ConstOfAnExpression", "Const A = 1 + 2", 1, 13, "expected the end of the statement, found '+'"),
        Refuses("DeclaredTwice", "Dim a\r\nDim A", 2, 5, "'A' is declared twice")),
    CaseName);

// Parentheses decide how an argument is passed: AddBang x and Call AddBang(x) each change x, but
// AddBang (x) passes a copy of the value, and so does ByVal, leaving "a!!". Fact(20) has 19 digits
// and is therefore written with 15 significant ones and an exponent. A name first assigned inside
// a Sub is local, so t is Empty outside and the page shows "G[]". Removing the server-side script
// block leaves the line breaks on both sides of it, hence two in a row. In BlocksInsideRecursion
// each level adds a call and two If blocks, so the nesting limit of 400 is reached by about the
// 134th call, before the limit of 200 calls.
INSTANTIATE_TEST_SUITE_P(
    Procedures, Statements,
    ::testing::Values(
        Writes("ByRefIsTheDefaultByValCopies",
               "Sub AddBang(s) : s = s & \"!\" : End Sub\r\nSub Keep(ByVal s) : s = \"?\" : End Sub\r\n"
               "x = \"a\" : AddBang x : Call AddBang(x) : AddBang (x) : Keep x : Response.Write x",
               "a!!"),
        Writes("CalledBeforeItIsDefined",
               "<%= Greeting(\"Ann\") %><% Function Greeting(name)\r\nGreeting = \"Hi \" & name\r\nEnd Function %>",
               "Hi Ann"),
        Writes("Recursion", "Function Fact(n)\r\nIf n <= 1 Then Fact = 1 Else Fact = n * Fact(n - 1)\r\nEnd Function\r\n"
                            "Response.Write Fact(5) & \" \" & Fact(20)",
               "120 2.43290200817664E+18"),
        Writes("ASubWritingPageText", "<% Sub Row(t) %><tr><td><%= t %></td></tr>\r\n<% End Sub %><table>\r\n"
                                      "<% Row \"a\" : Row \"b\" %></table>",
               "<table>\r\n<tr><td>a</td></tr>\r\n<tr><td>b</td></tr>\r\n</table>"),
        Writes("ExitSubAndExitFunction",
               "Function F(n)\r\nF = \"small\"\r\nIf n < 10 Then Exit Function\r\nF = \"big\"\r\nEnd Function\r\n"
               "Sub S() : Response.Write \"1\" : Exit Sub : Response.Write \"2\" : End Sub\r\n"
               "S : Response.Write F(3) & F(30)",
               "1smallbig"),
        Writes("LocalsAndGlobals", "Dim g : g = \"G\"\r\nSub S()\r\nDim g : g = \"L\" : t = \"T\"\r\nEnd Sub\r\n"
                                   "S : Response.Write g & \"[\" & t & \"]\"",
               "G[]"),
        Writes("OptionExplicitWithProcedures",
               "<% Option Explicit\r\nDim i\r\nFor i = 1 To 2 : Shout i : Next\r\nSub Shout(n)\r\nResponse.Write n & \"!\"\r\nEnd Sub %>",
               "1!2!"),
        Writes("FromAServerSideScriptBlock",
               "<p><%= Twice(\"ab\") %></p>\r\n<SCRIPT LANGUAGE=\"VBScript\" RUNAT=\"Server\">\r\n"
               "Function Twice(s)\r\n  Twice = s & s\r\nEnd Function\r\n</SCRIPT>\r\n<script>var a = 1;</script>",
               "<p>abab</p>\r\n\r\n<script>var a = 1;</script>"),
        Refuses("ServerSideScriptInAnotherLanguage", "<script runat=server language=JScript>function f(){}</script>",
                1, 1, "the server-side script is written in JScript, not VBScript"),
        Refuses("ServerSideScriptNeverClosed", "<p><script runat=\"server\">\r\nSub S\r\nEnd Sub", 1, 4,
                "no '</script>' closes the server-side script opened here"),
        Refuses("RecursionWithoutEnd", "Function F(n) : F = F(n + 1) : End Function\r\nx = F(1)", 1, 21,
                "procedures call each other more than 200 deep"),
        Refuses("BlocksInsideRecursion",
                "Function F(n)\r\nIf n > 0 Then\r\nIf n > 0 Then F = F(n + 1)\r\nEnd If\r\nEnd Function\r\nx = F(1)", 3, 23,
                "blocks and procedure calls nested more than 400 deep while the page runs"),
        Refuses("WrongNumberOfArguments", "Sub S(a, b) : End Sub\r\nCall S(1)", 2, 6,
                "VBScript runtime error: Wrong number of arguments or invalid property assignment: 'S'"),
        Refuses("ParenthesesAroundTwoArguments", "Sub S(a, b) : End Sub\r\nS(1, 2)", 2, 2,
                "Cannot use parentheses when calling a Sub (write 'Call S(...)')"),
        Refuses("ANestedDefinition", "Sub A()\r\nSub B()\r\nEnd Sub\r\nEnd Sub", 2, 1,
                "a procedure cannot be defined inside another statement or procedure"),
        Refuses("UndeclaredInAProcedure", "Option Explicit\r\nSub S() : x = 1 : End Sub\r\nS", 2, 11,
                "'x' is not declared (Option Explicit is on)")),
    CaseName);

// Response.End stops the page at once, even inside a loop, so only "12" is written. Header
// properties are accepted and add no bytes, and Now() may appear in ExpiresAbsolute although
// reading Date or Timer for use in the page is refused. Values that depend on a request, session,
// clock or random number are refused by name at the place of use: in QueryString, eight spaces and
// "x = " put Request at column 13, each space counting as one. Eval and Execute are refused even
// when their argument is a constant string. Redirect is refused inside a taken branch, at column
// 11 after "If 1 Then ".
INSTANTIATE_TEST_SUITE_P(
    ResponseAndTheServer, Statements,
    ::testing::Values(
        Writes("WithResponse", "With Response\r\n.Write \"a\"\r\n.Write 1 + 1\r\nEnd With", "a2"),
        Writes("EndInsideALoop", "For i = 1 To 5 : Response.Write i : If i = 2 Then Response.End\r\nNext", "12"),
        Writes("HeadersWriteNothing", "<% Response.ContentType = \"text/html\" : Response.Expires = -1\r\n"
                                      "Response.ExpiresAbsolute = Now() - 1 %><% For i = 1 To 2 %>x<% Next %>",
               "xx"),
        Refuses("QueryString", "<%\r\nFor i = 1 To 2\r\n        x = Request.QueryString(\"id\")\r\nNext %>", 3, 13,
                "the page reads Request.QueryString, which only a server request can give"),
        Refuses("Session", "If Session(\"user\") = \"\" Then x = 1", 1, 4,
                "the page uses Session(...), which only a server session can give"),
        Refuses("Application", "Application(\"n\") = 1 : i = 0", 1, 1,
                "the page uses Application, which only the server's application can give"),
        Refuses("MapPath", "p = Server.MapPath(\"/\") : i = 0", 1, 5, "the page calls Server.MapPath, which only the server can answer"),
        Refuses("ServerCreateObject", "Set c = Nothing : x = Server.CreateObject(\"ADODB.Connection\") + 0", 1, 23,
                "the page calls Server.CreateObject: the objects a server makes are not read here"),
        Refuses("CreateObject", "x = CreateObject(\"Scripting.Dictionary\") + 0", 1, 5,
                "the page calls CreateObject: the objects a server makes are not read here"),
        Refuses("Date", "If i = 0 Then Response.Write Date", 1, 30,
                "the page reads the clock (Date), which only a server can give when it runs the page"),
        Refuses("Timer", "x = 1 + Timer", 1, 9, "the page reads the clock (Timer), which only a server can give when it runs the page"),
        Refuses("Rnd", "x = 1 + Rnd", 1, 9, "the page draws a random number (Rnd), which only a server can give when it runs the page"),
        Refuses("Randomize", "i = 0 : Randomize", 1, 9,
                "the page calls Randomize: random numbers are known only when a server runs the page"),
        Refuses("Eval", "x = 1 + Eval(\"1\")", 1, 9, "the page runs code built at run time (Eval), which is not read here"),
        Refuses("Execute", "i = 0 : Execute \"x = 1\"", 1, 9,
                "the page runs code built at run time (Execute), which is not read here"),
        Refuses("Redirect", "If 1 Then Response.Redirect \"/\"", 1, 11,
                "the page calls Response.Redirect, which only a server request can follow")),
    CaseName);

}  // namespace
}  // namespace quillvane::testing
