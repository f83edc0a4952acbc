// The body that keeps the input's lines, built straight from a prepared
// working copy: every line break (an LF, the CR before it and every CR and LF
// after it) becomes exactly one line join.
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
std::string Emit(const std::string& working_copy, int32_t method) {
    RecordingHost host;
    host.m_strHtml = working_copy;
    host.m_strAspCode = kHeader;
    host.m_nMethod = method;
    host.m_bPreserveLineBreaks = TRUE;
    host.m_nCharsPerLine = 0;
    host.m_bStripWhitespace = TRUE;  // not looked at here
    host.EmitPreservingLineBreaks();
    EXPECT_EQ(host.m_strHtml, working_copy);
    EXPECT_TRUE(host.calls.empty());
    if (host.m_strAspCode.compare(0, kHeader.size(), kHeader) != 0) {
        ADD_FAILURE() << "header was changed: " << host.m_strAspCode;
        return host.m_strAspCode;
    }
    return host.m_strAspCode.substr(kHeader.size());
}

TEST(LinePreservingEmitter, BlankLineLeavesNoTraceInEitherMethod) {
    const std::string t = "<p>Hi</p>\r\n\r\n<br>";
    EXPECT_EQ(Emit(t, kMethodAspString), "<p>Hi</p>\" & vbcrlf & _ \r\n\"<br>");
    EXPECT_EQ(Emit(t, kMethodResponseWrite), "<p>Hi</p>\" & vbcrlf) \r\nResponse.Write(\"<br>");
}

struct LineCase {
    const char* name;
    std::string working_copy;
    std::vector<std::string> lines;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LinePreservingTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LinePreservingTest, BodyForBothMethods) {
    const LineCase& c = GetParam();
    for (int32_t method : {kMethodAspString, kMethodResponseWrite}) {
        SCOPED_TRACE(method == kMethodAspString ? "ASP string" : "Response.Write");
        EXPECT_EQ(Emit(c.working_copy, method), JoinLines(c.lines, method));
    }
}

const LineCase kLineCases[] = {
    {"Empty", "", {""}},
    {"OneByte", "x", {"x"}},
    {"TwoBytes", "ab", {"ab"}},
    {"CrLf", "ab\r\ncd", {"ab", "cd"}},
    {"LoneLf", "ab\ncd", {"ab", "cd"}},
    {"LfThenCrLf", "ab\n\r\ncd", {"ab", "cd"}},
    {"LfThenCr", "a\n\rb", {"a", "b"}},
    {"ManyBlankLines", "a\r\n\r\n\r\n\n\r\n\rb", {"a", "b"}},
    {"LoneCrIsCopied", "ab\rcd", {"ab\rcd"}},
    {"TwoLoneCrsAreCopied", "a\r\rb", {"a\r\rb"}},
    {"FirstOfCrCrLfIsCopied", "ab\r\r\ncd", {"ab\r", "cd"}},
    {"BreakAfterFirstByte", "a\r\nb", {"a", "b"}},
    {"LfAfterFirstByte", "a\nb", {"a", "b"}},
    {"SpacesOnlyLine", "a\r\n  \r\nb", {"a", "  ", "b"}},
    {"IndentingTabKept", "<ul>\r\n\t<li>x</li>\r\n</ul>", {"<ul>", "\t<li>x</li>", "</ul>"}},
    {"ThreeLines", "<p>1</p>\r\n<p>2</p>\r\n<p>3</p>", {"<p>1</p>", "<p>2</p>", "<p>3</p>"}},
    {"EscapesCopied", "<a href=\"\"x\"\">%\" & \">\r\n\"\"", {"<a href=\"\"x\"\">%\" & \">", "\"\""}},
    {"HighBytesCopied", "\xC3\xA9\r\n\xFF", {"\xC3\xA9", "\xFF"}},
    {"TrailingSpacesOfLineKept", "a  \r\n  b", {"a  ", "  b"}},
    {"LongLineNotWrapped", Repeat("<i>x</i>", 200), {Repeat("<i>x</i>", 200)}},
};

INSTANTIATE_TEST_SUITE_P(Bodies, LinePreservingTest, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The emitter as its algorithm reads: each byte is decided by the byte after
// it; the last byte is appended after the loop.
std::string ReferenceBody(const std::string& t, int32_t method) {
    std::string out;
    const std::size_t n = t.size();
    if (n == 0) return out;
    std::size_t i = 0;
    while (i < n - 1) {
        if (t[i + 1] == '\n') {
            if (t[i] != '\r') out += t[i];
            i = i + 1;
            while (i < n && (t[i] == '\r' || t[i] == '\n')) ++i;
            out += JoinFor(method);
        } else {
            out += t[i];
            ++i;
        }
    }
    out += t[n - 1];
    return out;
}

TEST(LinePreservingEmitter, MatchesByteAtATimeReference) {
    std::mt19937 rng(1234);
    const std::string alphabet = "ab<>\r\n\r\n \t\"";
    for (int round = 0; round < 4000; ++round) {
        std::string t;
        const std::size_t length = rng() % 40;
        for (std::size_t i = 0; i < length; ++i) t += alphabet[rng() % alphabet.size()];
        // What the emitter is handed has been trimmed at both ends.
        t = std::string(Trimmed(t));
        for (int32_t method : {kMethodAspString, kMethodResponseWrite}) {
            ASSERT_EQ(Emit(t, method), ReferenceBody(t, method))
                << "round " << round << ", method " << method;
        }
    }
}

}  // namespace
}  // namespace quillvane::testing
