// The re-wrapped body, built straight from a prepared working copy: line
// breaks removed, optionally tabs and the spaces between tags stripped, then
// a cut after the first '>' or '}' once a line has reached the width.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/text_ops.h"
#include "recording_host.h"
#include "test_text.h"

namespace quillvane::testing {
namespace {

const std::string kHeader = "HEADER(";

// Runs the emitter on a working copy after a stand-in header and returns
// what it appended.
std::string Emit(const std::string& working_copy, int32_t width, BOOL strip, int32_t method) {
    RecordingHost host;
    host.m_strHtml = working_copy;
    host.m_strAspCode = kHeader;
    host.m_nMethod = method;
    host.m_bPreserveLineBreaks = FALSE;
    host.m_nCharsPerLine = width;
    host.m_bStripWhitespace = strip;
    host.EmitFixedWidth();
    EXPECT_TRUE(host.calls.empty());
    if (host.m_strAspCode.compare(0, kHeader.size(), kHeader) != 0) {
        ADD_FAILURE() << "header was changed: " << host.m_strAspCode;
        return host.m_strAspCode;
    }
    return host.m_strAspCode.substr(kHeader.size());
}

const std::string kPage = "<html><body><p>Hello</p></body></html>";

TEST(FixedWidthEmitter, PageAtWidthFiveInEitherMethod) {
    EXPECT_EQ(Emit(kPage, 5, FALSE, kMethodAspString),
              "<html>\" & vbcrlf & _ \r\n\"<body>\" & vbcrlf & _ \r\n\"<p>Hello</p>\" & vbcrlf & _ "
              "\r\n\"</body>\" & vbcrlf & _ \r\n\"</html>\" & vbcrlf & _ \r\n\"");
    EXPECT_EQ(Emit(kPage, 5, FALSE, kMethodResponseWrite),
              "<html>\" & vbcrlf) \r\nResponse.Write(\"<body>\" & vbcrlf) \r\nResponse.Write(\""
              "<p>Hello</p>\" & vbcrlf) \r\nResponse.Write(\"</body>\" & vbcrlf) \r\n"
              "Response.Write(\"</html>\" & vbcrlf) \r\nResponse.Write(\"");
}

struct WrapCase {
    const char* name;
    std::string working_copy;
    int32_t width;
    BOOL strip;
    std::vector<std::string> lines;  // "" last when the body ends with a join
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class FixedWidthTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(FixedWidthTest, BodyForBothMethods) {
    const WrapCase& c = GetParam();
    for (int32_t method : {kMethodAspString, kMethodResponseWrite}) {
        SCOPED_TRACE(method == kMethodAspString ? "ASP string" : "Response.Write");
        EXPECT_EQ(Emit(c.working_copy, c.width, c.strip, method), JoinLines(c.lines, method));
    }
}

const std::string kTable = "<table>\r\n  <tr>\r\n    <td>Name</td>\r\n  </tr>\r\n</table>";
const std::string kTwoParas = "<p>ab</p><p>cd</p>";  // 18 bytes
const std::string kItem = "<i>x</i>";               // 8 bytes
const std::string kItems = Repeat(kItem, 200);      // 1600 bytes
const std::string k50(50, ' ');
const std::string k60(60, ' ');
const std::string k100(100, ' ');
const std::string k101(101, ' ');

const WrapCase kWrapCases[] = {
    {"PageWidth1", kPage, 1, FALSE,
     {"<html>", "<body>", "<p>", "Hello</p>", "</body>", "</html>", ""}},
    {"TableWidth10", kTable, 10, FALSE, {"<table>  <tr>", "    <td>Name</td>", "  </tr></table>", ""}},
    {"TableWidth10Stripped", kTable, 10, TRUE, {"<table><tr>", "<td>Name</td>", "</tr></table>", ""}},
    {"BreakBytesAmongFirstBytes", "a>b>c>d>", 2, FALSE, {"a>b>", "c>", "d>", ""}},
    {"CutFallsOnBreakByte", "abcde>", 5, FALSE, {"abcde>", ""}},
    {"BreakWithinFirstLineThenEnd", "abcd>e", 5, FALSE, {"abcd>e"}},
    {"NoBreakByte", "Hello world", 5, FALSE, {"Hello world"}},
    {"NoCutDue", "<a><b>", 100, FALSE, {"<a><b>"}},
    {"BracesBreak", "a{b}c{d}e", 1, FALSE, {"a{b}", "c{d}", "e"}},
    {"BreakAtFirstByteDoesNotEndFirstLine", "><a>", 1, FALSE, {"><a>", ""}},
    {"SingleBreakByte", ">", 1, FALSE, {">"}},
    {"TwoBreakBytes", ">>", 1, FALSE, {">>", ""}},
    {"LaterLinesMayBeOneBreakByte", "a>>>", 1, FALSE, {"a>", ">", ">", ""}},
    {"Empty", "", 1, FALSE, {""}},
    {"EmptyStripped", "", 7, TRUE, {""}},
    {"LineBreaksRemoved", "Hello\r\nworld", 1000, FALSE, {"Helloworld"}},
    {"LineBreaksRemovedStripped", "Hello\r\nworld", 1000, TRUE, {"Helloworld"}},
    {"LoneCrAndLfRemoved", "a\rb\nc\n\rd", 1000, FALSE, {"abcd"}},
    {"RemovedLineBreaksCountNothing", "<a>\r\nbc>", 4, FALSE, {"<a>bc>", ""}},
    {"ExactlyWidthBytes", kItem, 8, FALSE, {kItem}},
    {"OneByteOverWidth", kItem, 7, FALSE, {kItem, ""}},
    // One text at each width.
    {"Width1", kTwoParas, 1, FALSE, {"<p>", "ab</p>", "<p>", "cd</p>", ""}},
    {"Width2", kTwoParas, 2, FALSE, {"<p>", "ab</p>", "<p>", "cd</p>", ""}},
    {"Width3", kTwoParas, 3, FALSE, {"<p>ab</p>", "<p>", "cd</p>", ""}},
    {"Width5", kTwoParas, 5, FALSE, {"<p>ab</p>", "<p>cd</p>", ""}},
    {"Width10", kTwoParas, 10, FALSE, {"<p>ab</p><p>", "cd</p>"}},
    {"Width17", kTwoParas, 17, FALSE, {kTwoParas, ""}},
    {"Width18", kTwoParas, 18, FALSE, {kTwoParas}},
    {"Width100Short", kTwoParas, 100, FALSE, {kTwoParas}},
    // 200 items: at 100 each line takes 13 items (the first 100 bytes as they
    // come plus the rest of the item; later lines 99 bytes plus the rest).
    {"Width100", kItems, 100, FALSE,
     [] {
         std::vector<std::string> lines(15, Repeat(kItem, 13));
         lines.push_back(Repeat(kItem, 5));
         return lines;
     }()},
    {"Width1000", kItems, 1000, FALSE, {Repeat(kItem, 125) + "<i>", "x</i>" + Repeat(kItem, 74)}},
    // Stripping.
    {"StripSpacesAndTabsBetweenTags", "<td>\r\n    <b>x</b>\t\t</td>", 1000, TRUE,
     {"<td><b>x</b></td>"}},
    {"NoStripKeepsSpacesAndTabs", "<td>\r\n    <b>x</b>\t\t</td>", 1000, FALSE,
     {"<td>    <b>x</b>\t\t</td>"}},
    {"Strip100Spaces", ">" + k100 + "<", 1000, TRUE, {"><"}},
    {"Strip101SpacesKeepsRun", ">" + k101 + "<", 1000, TRUE, {">" + k101 + "<"}},
    {"Strip60LineBreak60KeepsRun", ">" + k60 + "\r\n" + k60 + "<", 1000, TRUE,
     {">" + k60 + k60 + "<"}},
    {"Strip50LineBreak50", ">" + k50 + "\r\n" + k50 + "<", 1000, TRUE, {"><"}},
    {"StripTabInsideText", "<p>a\tb</p>", 1000, TRUE, {"<p>ab</p>"}},
    {"StripTabsAroundSpace", ">\t \t<", 1000, TRUE, {"><"}},
    {"StripKeepsSpacesNextToText", "<b> x </b> <i>", 1000, TRUE, {"<b> x </b><i>"}},
    {"NoStripKeepsSpacesBetweenTags", "<b> x </b> <i>", 1000, FALSE, {"<b> x </b> <i>"}},
    {"StripBeforeWrapping", "<b>x</b>  <i>y</i>", 3, TRUE, {"<b>x</b>", "<i>", "y</i>", ""}},
    // Escapes made before the emitter count with all their bytes.
    {"EscapeCountsSevenBytes", "%\" & \">abc>", 3, FALSE, {"%\" & \">", "abc>", ""}},
    {"DoubledQuoteCountsTwo", "a\"\"b>c>", 3, FALSE, {"a\"\"b>", "c>"}},
    // A '%' and a '>' that meet once a line break or a tab is gone are split
    // too, so that the code cannot end the ASP block early.
    {"PercentLineBreakGreater", "<%= x %\r\n><b>", 1000, FALSE, {"<%= x %\" & \"><b>"}},
    {"PercentTabGreaterStripped", "%\t>", 1000, TRUE, {"%\" & \">"}},
    {"PercentTabGreaterKept", "%\t>", 1000, FALSE, {"%\t>"}},
    {"SplitPairCountsSevenBytes", "%\n>ab>", 3, FALSE, {"%\" & \">", "ab>", ""}},
};

INSTANTIATE_TEST_SUITE_P(Bodies, FixedWidthTest, ::testing::ValuesIn(kWrapCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The emitter as its algorithm reads, one byte at a time, with the strip done
// by the repeated replacement.
std::string ReferenceBody(std::string t, int32_t width, BOOL strip, int32_t method) {
    t = NaiveRemoveAll(t, strip == 1 ? "\r\n\t" : "\r\n");
    t = NaiveReplaceAll(t, "%>", "%\" & \">");
    if (strip == 1) t = NaiveRemoveSpacesBetweenTags(t, 100);
    std::string out;
    int32_t counter = 0;
    std::size_t i = 0;
    const std::size_t length = t.size();
    while (i < length) {
        if (i >= 1 && counter % width == 0) {
            std::size_t j = i;
            while (j < length && t[j] != '>' && t[j] != '}') out += t[j++];
            if (j == length) return out;
            out += t[j];
            out += JoinFor(method);
            counter = 1;
            i = j + 1;
        } else {
            out += t[i];
            ++counter;
            ++i;
        }
    }
    return out;
}

TEST(FixedWidthEmitter, MatchesByteAtATimeReference) {
    std::mt19937 rng(99);
    const std::string alphabet = "<>}{ab\r\n \t\"<>%";
    const int32_t widths[] = {1, 2, 3, 5, 10, 100, 1000};
    for (int round = 0; round < 3000; ++round) {
        std::string t;
        const std::size_t pieces = round % 10 == 0 ? rng() % 2500 : rng() % 120;
        for (std::size_t p = 0; p < pieces; ++p) {
            if (rng() % 40 == 0) {
                t += std::string(rng() % 110, ' ');
            } else {
                t += alphabet[rng() % alphabet.size()];
            }
        }
        // What the emitter is handed has been trimmed at both ends.
        t = std::string(Trimmed(t));
        const int32_t width = round % 2 == 0 ? widths[rng() % std::size(widths)]
                                             : static_cast<int32_t>(1 + rng() % 30);
        const BOOL strip = rng() % 2 == 0 ? TRUE : FALSE;
        const int32_t method = rng() % 2 == 0 ? kMethodAspString : kMethodResponseWrite;
        ASSERT_EQ(Emit(t, width, strip, method), ReferenceBody(t, width, strip, method))
            << "round " << round << ", width " << width << ", strip " << strip << ", method "
            << method;
    }
}

}  // namespace
}  // namespace quillvane::testing
