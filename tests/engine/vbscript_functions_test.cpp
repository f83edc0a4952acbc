// SPDX-License-Identifier: GPL-3.0-or-later
// The way back through VBScript's values, operators and deterministic
// built-in functions: what each writes in the English (United States) locale
// (LCID 1033), and the runtime errors and doubtful cases it refuses.
#include "tests/engine/reverse_page_case.h"

namespace quillvane::testing {
namespace {

// Runs short pieces of VBScript as table rows and compares the outcome with either the exact bytes
// written or a refusal at a given line and column with its full message. Four tables below feed
// one parameterized test, which hands its row to CheckPage; the fixture holds no state, so rows do
// not depend on each other. Shows builds rows for a single expression, while Writes and Refuses
// take their source as it stands. Positions count from 1 in that source: in "x = -2 ^ 2" the minus
// sign is at column 5. The bytes "\xC3\xA9" in a source are one letter in UTF-8.
class Values : public ::testing::TestWithParam<PageCase> {};
// One body serves all the tables, so a new case needs only a new row. GoogleTest requires the
// names that CaseName yields to be unique within one instantiation and to consist of ASCII
// letters, digits and underscores, which is why rows are called "MidFromZero" and not "Mid from
// zero".
TEST_P(Values, WriteOrRefuse) { CheckPage(GetParam()); }

// Each row writes its expression with <%= %>.
PageCase Shows(const char* name, const std::string& expression, std::string bytes) {
    // The expression becomes the entire page, so the expected bytes are the page's whole output,
    // with no text before or after. It has to be one expression, because <%= %> writes a single
    // value; SplitJoinFilter needs an assignment first and therefore uses Writes directly. The
    // four characters put in front would shift columns, which matters for refusals, and those rows
    // do not pass through here.
    return Writes(name, "<%= " + expression + " %>", std::move(bytes));
}

// Doubles are written with at most 15 significant digits, so 2 / 3 ends in 7 and 0.1 + 0.2 gives
// 0.3. 123456789012345 still fits and is written in full, but 1E15 needs 16 digits and stays in
// exponent form; on the small side 0.0001 is plain and 0.00001 becomes 1E-05. Four hex digits make
// a signed 16-bit value, hence &HFFFF is -1, while &H10 + &O10 is 16 + 8 = 24. Empty and Null both
// join as no text.
INSTANTIATE_TEST_SUITE_P(
    NumbersWrittenOut, Values,
    ::testing::Values(
        Shows("Whole", "42 & \" \" & -7 & \" \" & 32767 + 1", "42 -7 32768"),
        Shows("Halves", "1.5 & \" \" & -0.25 & \" \" & 3 / 2", "1.5 -0.25 1.5"),
        Shows("FifteenDigits", "1 / 3 & \" \" & 2 / 3 & \" \" & 0.1 + 0.2", "0.333333333333333 0.666666666666667 0.3"),
        Shows("Exponents", "1E+20 & \" \" & 1E15 & \" \" & 123456789012345 & \" \" & 0.0001 & \" \" & 0.00001",
              "1E+20 1E+15 123456789012345 0.0001 1E-05"),
        Shows("Booleans", "True & \" \" & (1 > 2) & \" \" & (Not False)", "True False True"),
        Shows("HexAndOctalLiterals", "&HFF & \" \" & &H10 + &O10 & \" \" & &HFFFF", "255 24 -1"),
        Shows("EmptyAndNullJoin", "\"[\" & Empty & Null & \"]\"", "[]")),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    Operators, Values,
    ::testing::Values(
        Shows("Arithmetic", "7 \\ 2 & \" \" & 7 Mod 3 & \" \" & -7 Mod 3 & \" \" & 2 ^ 10 & \" \" & -(2 ^ 2) & \" \" & (-2) ^ 2",
              "3 1 -1 1024 -4 4"),
        // Microsoft's pages give negation before exponentiation and after it
        // (Wine's cscript reads 4): refused, not guessed.
        Refuses("NegationBeforeAPower", "x = -2 ^ 2", 1, 5,
                "a '-' before a power ('-2 ^ 2') is not understood: write (-2) ^ 2 or -(2 ^ 2)"),
        Shows("PrecedenceOfJoinAndPlus", "1 + 2 & 3 + 4", "37"),
        Shows("PlusOfStringsAndNumbers", "(\"1\" + \"2\") & \" \" & (1 + \"2\") & \" \" & (Empty + Empty)", "12 3 0"),
        // Wine's cscript gives nothing for these two; the language reference
        // rounds the operands of \\ to whole numbers first.
        Shows("IntegerDivisionRoundsItsOperands", "7.5 \\ 2 & \" \" & 6.5 \\ 2", "4 3"),
        Shows("Comparisons", "(\"a\" < \"b\") & (\"ab 2\" > \"ab 10\") & (\"a\" = \"A\") & (2 >= 2) & (1 <> 1) & (Empty = 0) & "
                             "(Empty = \"\")",
              "TrueTrueFalseTrueFalseTrueTrue"),
        // Code units put "B" before "a", a locale's word order after it (and
        // Wine's cscript says False): refused.
        Refuses("OrderingStringsThatDifferInCase", "x = (\"B\" < \"a\")", 1, 10,
                "ordering strings that differ in the case of their letters is not understood"),
        Refuses("OrderingStringsWithPunctuation", "x = (\"co-op\" < \"coop\")", 1, 14,
                "ordering strings that hold characters other than letters, digits and spaces is not understood"),
        Shows("LogicOnBooleansAndBits", "(True And False) & (True Or False) & (True Xor True) & (5 And 3) & (5 Or 2) & "
                                        "(True Eqv True) & (False Imp False)",
              "FalseTrueFalse17TrueTrue"),
        Shows("TypesOfResults", "TypeName(1) & TypeName(32767 + 1) & TypeName(2147483647 + 1) & TypeName(4 / 2) & "
                                "TypeName(\"\") & TypeName(Empty) & TypeName(Null) & TypeName(True) & TypeName(CByte(1))",
              "IntegerLongDoubleDoubleStringEmptyNullBooleanByte"),
        Refuses("DivisionByZero", "<%\r\nn = 0\r\nResponse.Write 10 / n\r\n%>", 3, 19,
                "VBScript runtime error: Division by zero"),
        Refuses("IntegerDivisionByZero", "x = 1 Mod 0", 1, 7, "VBScript runtime error: Division by zero"),
        Refuses("TypeMismatch", "x = \"abc\" * 2", 1, 11, "VBScript runtime error: Type mismatch"),
        Refuses("WritingNull", "Response.Write Null", 1, 16, "writing Null is not understood"),
        Refuses("NullInAString", "x = \"a\" & CStr(Null)", 1, 11, "VBScript runtime error: Invalid use of Null: 'CStr'"),
        Refuses("ANumberCompardWithAString", "x = (1 = \"1\")", 1, 8,
                "comparing a number with a string is not understood (VBScript's result depends on where each comes from)"),
        Refuses("ADate", "x = #1/1/2001#", 1, 5, "dates are not understood")),
    CaseName);

// Results are joined without separators, so expected strings must be read piece by piece: "36021"
// is InStr giving 3, 6, 0 for not found, 2 when case is ignored, and 1 for an empty search string.
// "1-10" is StrComp giving 1, -1 and 0. A start past the end is allowed in Mid and yields nothing,
// but a start of 0 is an error. Split of an empty string has no elements, hence UBound is -1. Len
// of "caf\xC3\xA9" would be 4 or 5 depending on the code page, so it is refused. Function refusals
// are placed at the function's name.
INSTANTIATE_TEST_SUITE_P(
    StringFunctions, Values,
    ::testing::Values(
        Shows("LenLeftRightMid", "Len(\"abc\") & Left(\"abcdef\", 2) & Right(\"abcdef\", 2) & Mid(\"abcdef\", 2, 3) & "
                                 "Mid(\"abcdef\", 5) & \"[\" & Mid(\"abc\", 5) & \"]\" & Len(12.5)",
              "3abefbcdef[]4"),
        Shows("InStr", "InStr(\"abcabc\", \"c\") & InStr(4, \"abcabc\", \"c\") & InStr(\"abc\", \"x\") & "
                       "InStr(1, \"ABC\", \"b\", 1) & InStr(\"abc\", \"\")",
              "36021"),
        Shows("InStrRev", "InStrRev(\"abcabc\", \"b\") & InStrRev(\"abcabc\", \"b\", 4) & InStrRev(\"abc\", \"x\")", "520"),
        // With a start, the result begins there (the language reference's
        // words; Wine's cscript gives nothing).
        Shows("Replace", "Replace(\"a-b-c\", \"-\", \"+\") & \" \" & Replace(\"a-b-c\", \"-\", \"\", 1, 1) & \" \" & "
                         "Replace(\"abcabc\", \"b\", \"X\", 3) & \" \" & Replace(\"aAa\", \"a\", \"x\", 1, -1, 1)",
              "a+b+c ab-c caXc xxx"),
        Shows("CaseAndTrim", "UCase(\"abC1\") & LCase(\"ABc\") & \"[\" & Trim(\"  a b  \") & \"|\" & LTrim(\" a \") & \"|\" & "
                             "RTrim(\" a \") & \"]\"",
              "ABC1abc[a b|a | a]"),
        Shows("SpaceStringReverse", "\"[\" & Space(3) & String(3, \"xy\") & String(2, 65) & StrReverse(\"abc\") & \"]\"",
              "[   xxxAAcba]"),
        Shows("StrComp", "StrComp(\"a\", \"B\") & StrComp(\"a\", \"B\", 1) & StrComp(\"a\", \"A\", vbTextCompare)", "1-10"),
        Writes("SplitJoinFilter",
               "a = Split(\"x,y,,z\", \",\") : Response.Write UBound(a) & Join(a, \"|\") & \" \"\r\n"
               "Response.Write Join(Split(\"a b c\"), \"+\") & \" \" & Join(Filter(Array(\"ab\", \"cd\", \"ae\"), \"a\"), \",\") & "
               "\" \" & Join(Filter(Array(\"ab\", \"cd\"), \"a\", False)) & \" \" & UBound(Split(\"\")) & \" \" & "
               "Join(Split(\"1-2-3\", \"-\", 2), \"/\")",
               "3x|y||z a+b+c ab,ae cd -1 1/2-3"),
        Shows("CharacterCodes", "Asc(\"A\") & AscW(\"a\") & Chr(72) & ChrW(&H69) & Chr(34)", "6597Hi\""),
        Shows("Encoding", "Server.HTMLEncode(\"<a href=\"\"x\"\">&</a>\") & \" \" & Server.URLEncode(\"a b&c=d/e\")",
              "&lt;a href=&quot;x&quot;&gt;&amp;&lt;/a&gt; a+b%26c%3Dd%2Fe"),
        Refuses("MidFromZero", "x = Mid(\"abc\", 0)", 1, 5, "VBScript runtime error: Invalid procedure call or argument: 'Mid'"),
        Refuses("LeftOfANegativeLength", "x = Left(\"abc\", -1)", 1, 5,
                "VBScript runtime error: Invalid procedure call or argument: 'Left'"),
        Refuses("AscOfNothing", "x = Asc(\"\")", 1, 5, "VBScript runtime error: Invalid procedure call or argument: 'Asc'"),
        Refuses("LenBeyondAscii", "x = Len(\"caf\xC3\xA9\")", 1, 5,
                "'Len' of text beyond ASCII is not understood (it depends on the page's code page)"),
        Refuses("UCaseBeyondAscii", "x = UCase(\"\xC3\xA9\")", 1, 5,
                "'UCase' of text beyond ASCII is not understood (it depends on the page's code page)"),
        Refuses("TooManyArguments", "x = Len(\"a\", \"b\")", 1, 5,
                "VBScript runtime error: Wrong number of arguments or invalid property assignment: 'Len'"),
        Refuses("AnUnsupportedFunction", "x = FormatDateTime(1)", 1, 5, "unsupported function 'FormatDateTime'")),
    CaseName);

// CInt rounds half to even, giving 2 for 2.5 and 4 for 3.5. Int goes down and Fix goes toward
// zero, so -1.5 becomes -2 and -1. Ties are accepted when rounding to whole numbers but refused at
// decimal places, as in Round(1.25, 1) and FormatNumber(0.125). The string "825820410" reads as
// VarType 8, 2, 5 and 8204 for an array, then bounds 1 and 0. CInt(40000) overflows because an
// Integer ends at 32767. IsEmpty(x) is True since x was not assigned.
INSTANTIATE_TEST_SUITE_P(
    ConversionsAndTests, Values,
    ::testing::Values(
        Shows("Conversions", "CStr(1.5) & CInt(2.5) & CInt(3.5) & CLng(\" 12 \") & CDbl(\"1.5\") + 1 & CBool(1) & CBool(\"false\") & "
                             "CByte(255)",
              "1.524122.5TrueFalse255"),
        Shows("IntFixAbsSgn", "Int(-1.5) & Fix(-1.5) & Abs(-3) & Sgn(-2) & Sgn(0) & Int(2.7)", "-2-13-102"),
        // The language reference rounds half to even (Round(2.5) is 2); Wine's
        // cscript rounds half away from zero and drops the decimals argument.
        Shows("BankersRounding", "Round(2.5) & Round(3.5) & Round(-2.5) & Round(0.5) & \" \" & Round(1.2345, 2) & \" \" & "
                                 "Round(7)",
              "24-20 1.23 7"),
        Shows("HexOct", "Hex(255) & \" \" & Hex(0) & \" \" & Oct(8) & \" \" & Hex(65536)", "FF 0 10 10000"),
        Shows("Tests", "IsEmpty(x) & IsNull(Null) & IsNumeric(\"12.5\") & IsNumeric(\"abc\") & IsNumeric(Empty) & "
                       "IsArray(Array()) & IsArray(\"a\")",
              "TrueTrueTrueFalseTrueTrueFalse"),
        Shows("VarTypeAndBounds", "VarType(\"a\") & VarType(1) & VarType(1.5) & VarType(Array()) & UBound(Array(1, 2)) & "
                                  "LBound(Array(1, 2))",
              "825820410"),
        Shows("FormatNumberAndPercent", "FormatNumber(1234567.891) & \" \" & FormatNumber(0.5) & \" \" & "
                                        "FormatNumber(-1234.5678, 3) & \" \" & FormatNumber(12, 0) & \" \" & FormatPercent(0.1234)",
              "1,234,567.89 0.50 -1,234.568 12 12.34%"),
        Refuses("CIntOverflow", "x = CInt(40000)", 1, 5, "VBScript runtime error: Overflow: 'CInt'"),
        Refuses("CIntOfWords", "x = CInt(\"abc\")", 1, 5, "VBScript runtime error: Type mismatch: 'CInt'"),
        Refuses("ANumberWithAThousandsSeparator", "x = CDbl(\"1,000\")", 1, 5,
                "how VBScript reads the string \"1,000\" as a number is not understood"),
        Refuses("RoundingATie", "x = Round(1.25, 1)", 1, 5,
                "Round of 1.25 to 1 decimals is not understood (a tie, or close to one)"),
        Refuses("FormatNumberOfATie", "x = FormatNumber(0.125)", 1, 5,
                "rounding 0.125 to 2 decimals is not understood (a tie)"),
        Refuses("UBoundOfAString", "x = UBound(\"a\")", 1, 5, "VBScript runtime error: Type mismatch: 'UBound'"),
        Refuses("HexOfANegativeNumber", "x = Hex(-1)", 1, 5, "Hex of a negative number is not understood")),
    CaseName);

}  // namespace
}  // namespace quillvane::testing
