// SPDX-License-Identifier: GPL-3.0-or-later
// The body made in one pass, with each way of finding the bytes that matter
// (the word scan on every build, the vector scan where it is built), against
// references that take the steps one at a time, a byte at a time. The exact
// bodies of chosen inputs are in tests/cases; here the tables pin the edits
// of the re-wrapped body one by one, and random texts (long enough to span
// many blocks and to fill the pass's output block many times) the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "engine/common/block_scan.h"
#include "engine/common/text_ops.h"
#include "engine/forward/body_pass.h"
#include "test_text.h"

namespace quillvane::testing {
namespace {

const std::string kSplit = "%\" & \">";

// The body of `text` with `Scan`, the text held in a buffer of exactly its
// size so that a read past its end shows under the memory checkers.
template <typename Scan>
std::string BodyWith(const std::string& text, const ConversionOptions& options) {
    const std::unique_ptr<char[]> buffer(new char[text.size() + 1]);
    text.copy(buffer.get(), text.size());
    std::string code = "HEADER(";
    AppendBody<Scan>(std::string_view(buffer.get(), text.size()), options, code);
    EXPECT_EQ(code.compare(0, 7, "HEADER("), 0) << "the code before the body was changed";
    EXPECT_LE(code.size() - 7, BodyBound(text.size(), options));
    return code.substr(7);
}

// Both scans must give `expected`.
void ExpectBody(const std::string& text, const ConversionOptions& options,
                const std::string& expected, const std::string& what) {
    EXPECT_EQ(BodyWith<WordScan>(text, options), expected) << "word scan, " << what;
#if defined(QUILLVANE_VECTOR_SCAN)
    EXPECT_EQ(BodyWith<VectorScan>(text, options), expected) << "vector scan, " << what;
#endif
}

// The bytes each method puts between two output lines, written out here so
// that the references do not take them from the code under test.
std::string Join(Method method) {
    return method == Method::kAspString ? "\" & vbcrlf & _ \r\n\""
                                        : "\" & vbcrlf) \r\nResponse.Write(\"";
}

std::string Escaped(const std::string& text) {
    return NaiveReplaceAll(NaiveReplaceAll(text, "\"", "\"\""), "%>", kSplit);
}

// The body that keeps the lines: the text escaped, then every run of CR and
// LF bytes one line join.
std::string KeptReference(const std::string& text, Method method) {
    const std::string escaped = Escaped(text);
    std::string out;
    for (std::size_t i = 0; i < escaped.size();) {
        if (escaped[i] == '\r' || escaped[i] == '\n') {
            while (i < escaped.size() && (escaped[i] == '\r' || escaped[i] == '\n')) ++i;
            out += Join(method);
        } else {
            out += escaped[i++];
        }
    }
    return out;
}

// The re-wrapped body step by step: escaped; CR and LF (and with the strip
// TAB) removed; the "%>" that the removal forms split; the strip's hundred
// replacements; then the cuts, the line counter moved one byte at a time.
std::string WrappedReference(const std::string& text, int32_t width, bool strip, Method method) {
    std::string t = NaiveReplaceAll(NaiveRemoveAll(Escaped(text), strip ? "\r\n\t" : "\r\n"), "%>", kSplit);
    if (strip) t = NaiveRemoveSpacesBetweenTags(t, 100);
    std::string out;
    int32_t counter = 0;
    std::size_t i = 0;
    while (i < t.size()) {
        if (i >= 1 && counter % width == 0) {
            std::size_t j = i;
            while (j < t.size() && t[j] != '>' && t[j] != '}') out += t[j++];
            if (j == t.size()) return out;
            out += t[j];
            out += Join(method);
            counter = 1;
            i = j + 1;
        } else {
            out += t[i++];
            ++counter;
        }
    }
    return out;
}

ConversionOptions Kept(Method method) {
    ConversionOptions o;
    o.method = method;
    return o;
}

ConversionOptions Wrapped(int32_t width, bool strip, Method method = Method::kAspString) {
    ConversionOptions o;
    o.method = method;
    o.preserve_line_breaks = false;
    o.chars_per_line = width;
    o.strip_whitespace = strip;
    return o;
}

// The hits each scan reports over a text: its offsets, in order, from every
// block ForEachBlock hands over (the last ones from its padded copy).
template <typename Scan, char... kBytes>
std::string HitsOf(const std::string& text) {
    const std::unique_ptr<char[]> buffer(new char[text.size() + 1]);
    text.copy(buffer.get(), text.size());
    const char* const begin = buffer.get();
    std::string hits;
    ForEachBlock<Scan, kBytes...>(begin, begin + text.size(), [&](const char* p, const char* src, auto mask) {
        EXPECT_EQ(std::memcmp(src, p, std::min<std::size_t>(Scan::kBlock, text.size() - (p - begin))), 0);
        for (; mask != 0; mask &= mask - 1) hits += std::to_string(p - begin + Scan::Index(mask)) + ",";
    });
    return hits;
}

// Every byte value, at every offset of a block and across the end of the
// text: each scan marks exactly the set's bytes (bytes of 128 and above, and
// NUL inside the text, included).
TEST(BlockScans, MarkExactlyTheSetsBytes) {
    std::mt19937 rng(5);
    for (int round = 0; round < 600; ++round) {
        std::string text(rng() % 100, '\0');
        for (char& c : text) c = static_cast<char>(round < 256 && rng() % 3 == 0 ? round : rng() % 256);
        std::string expected;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '"' || text[i] == '>' || text[i] == '\xFF' || text[i] == '\r') {
                expected += std::to_string(i) + ",";
            }
        }
        EXPECT_EQ((HitsOf<WordScan, '"', '>', '\xFF', '\r'>(text)), expected) << "round " << round;
#if defined(QUILLVANE_VECTOR_SCAN)
        EXPECT_EQ((HitsOf<VectorScan, '"', '>', '\xFF', '\r'>(text)), expected) << "round " << round;
#endif
    }
}

// With lines this wide no cut falls, so the body is the edited text itself.
TEST(BodyPass, RewrappedTextLosesLineBreaksAndSplitsThePairsThatMeet) {
    const struct {
        std::string text;
        bool strip;
        std::string expected;
    } cases[] = {
        {"a\rb\r\nc\n", false, "abc"},
        {"\tx\t\ty\t", false, "\tx\t\ty\t"},
        {"\tx\t\ty\t", true, "xy"},
        {"\"\r\n\"", false, "\"\"\"\""},
        {"<%=a%>", false, "<%=a" + kSplit},
        {"%\r\n>", false, kSplit},
        {"%\t>", false, "%\t>"},
        {"%\t>", true, kSplit},
        {"%\r\n%\r\n>", false, "%" + kSplit},
        {"%\n>%\n>", false, kSplit + kSplit},
        {"%\r\nx>", false, "%x>"},
        {"%", false, "%"},
        {"%\r\n", false, "%"},
        {"\xFF\r\n\x80", false, "\xFF\x80"},
    };
    for (const auto& c : cases) {
        ExpectBody(c.text, Wrapped(1000, c.strip), c.expected, "'" + c.text + (c.strip ? "' stripped" : "'"));
    }
}

TEST(BodyPass, StripTakesRunsOfUpToAHundredSpacesBetweenTags) {
    const std::string s100(100, ' ');
    const std::string s101(101, ' ');
    const struct {
        std::string text, expected;
    } cases[] = {
        {"> <", "><"},
        {">" + s100 + "<", "><"},
        {">" + s101 + "<", ">" + s101 + "<"},
        {">" + std::string(60, ' ') + "\r\n" + std::string(40, ' ') + "<", "><"},
        {">" + std::string(60, ' ') + "\r\n" + std::string(41, ' ') + "<", ">" + s101 + "<"},
        {"<b> x </b> <i>", "<b> x </b><i>"},
        {"> x<", "> x<"},
        {">  a  <", ">  a  <"},
        {">> <<", ">><<"},
        {"> > <", "> ><"},
        {"> <> <> <", "><><><"},
        {"<a>   ", "<a>   "},
        {">\t \t<", "><"},
        {">\r\n<", "><"},
        {"%> <", kSplit + "<"},
        {"} <", "} <"},
    };
    for (const auto& c : cases) ExpectBody(c.text, Wrapped(1000, true), c.expected, "'" + c.text + "'");
}

// Random texts of the bytes that matter, with now and then a long run of
// spaces (around the strip's limit) or of letters (longer than the pass's
// output block).
std::string RandomText(std::mt19937& rng, const std::string& alphabet, std::size_t pieces) {
    std::string t;
    for (std::size_t p = 0; p < pieces; ++p) {
        switch (rng() % 60) {
            case 0: t += std::string(95 + rng() % 11, ' '); break;
            case 1: t += std::string(rng() % 3000, 'a'); break;
            default: t += alphabet[rng() % alphabet.size()]; break;
        }
    }
    return std::string(Trimmed(t));
}

TEST(BodyPass, KeptLinesMatchByteAtATimeReference) {
    std::mt19937 rng(1234);
    const std::string alphabet = "ab<>\r\n\r\n \t\"%%>\xFF\x80";
    for (int round = 0; round < 3000; ++round) {
        const std::string t = RandomText(rng, alphabet, round % 20 == 0 ? rng() % 1500 : rng() % 60);
        for (const Method method : {Method::kAspString, Method::kResponseWrite}) {
            ExpectBody(t, Kept(method), KeptReference(t, method), "round " + std::to_string(round));
            if (HasFailure()) return;
        }
    }
}

TEST(BodyPass, RewrappedMatchesByteAtATimeReference) {
    std::mt19937 rng(99);
    const std::string alphabet = "<>}{ab\r\n \t\"<>%\xFF\x80";
    const int32_t widths[] = {1, 2, 3, 5, 10, 100, 1000};
    for (int round = 0; round < 3000; ++round) {
        const std::string t = RandomText(rng, alphabet, round % 20 == 0 ? rng() % 1500 : rng() % 120);
        const int32_t width = round % 2 == 0 ? widths[rng() % std::size(widths)]
                                             : static_cast<int32_t>(1 + rng() % 30);
        const bool strip = rng() % 2 == 0;
        const Method method = rng() % 2 == 0 ? Method::kAspString : Method::kResponseWrite;
        ExpectBody(t, Wrapped(width, strip, method), WrappedReference(t, width, strip, method),
                   "round " + std::to_string(round) + ", width " + std::to_string(width) +
                       (strip ? ", strip" : ""));
        if (HasFailure()) return;
    }
}

// Texts whose runs of deleted or joined bytes cover every block boundary, so
// that no block ends outside a skipped run: the output block must still be
// emptied as it fills (an input of 1.8 KB once wrote past its end).
TEST(BodyPass, RunsOverEveryBlockBoundaryStillEmptyTheOutputBlock) {
    const std::string periods[] = {"\r\n\r\n%>\r\n", "\r\n\r\n\"\r\n\r\n", "a\r\n\r\n\r\n\r\n",
                                   "\t\r\n>\t\t \r\n"};
    for (const std::string& period : periods) {
        for (std::size_t lead = 0; lead < 8; ++lead) {
            std::string t = "<html>" + std::string(lead, 'x');
            while (t.size() < 40000) t += period;
            t += "</html>";
            const std::string what = "period " + ::testing::PrintToString(period) + ", lead " + std::to_string(lead);
            for (const Method method : {Method::kAspString, Method::kResponseWrite}) {
                ExpectBody(t, Kept(method), KeptReference(t, method), what);
                for (const bool strip : {false, true}) {
                    ExpectBody(t, Wrapped(75, strip, method), WrappedReference(t, 75, strip, method), what);
                }
                if (HasFailure()) return;
            }
        }
    }
}

}  // namespace
}  // namespace quillvane::testing
