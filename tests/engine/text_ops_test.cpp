// SPDX-License-Identifier: GPL-3.0-or-later
// The byte-string operations the engine is written in.
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "engine/common/text_ops.h"
#include "test_text.h"

namespace quillvane::testing {
namespace {

TEST(Trimmed, RemovesTabLfVtFfCrSpaceOnly) {
    const struct {
        std::string text, trimmed;
    } cases[] = {
        {"\t\n\v\f\r x \r\f\v\n\t", "x"},
        {"\t\n\v\f\r x", "x"},
        {"x \r\f\v\n\t", "x"},
        {"\t\n\v\f\r ", ""},
        {"", ""},
        {"x", "x"},
        {" a b ", "a b"},
        // Not in the trim set: bytes of 128 and above, and control bytes
        // other than TAB .. CR.
        {"\xA0x\xA0", "\xA0x\xA0"},
        {"\x85x\x85", "\x85x\x85"},
        {"\x08x\x0E", "\x08x\x0E"},
        {"\x1Cx\x1F", "\x1Cx\x1F"},
        {" \xA0 ", "\xA0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Trimmed(c.text), c.trimmed);
    }
}


TEST(RemoveSpacesBetweenTags, RunsUpToLimitBetweenTagsGo) {
    const std::string s100(100, ' ');
    const std::string s101(101, ' ');
    const struct {
        std::string text, expected;
    } cases[] = {
        {"> <", "><"},
        {">" + s100 + "<", "><"},
        {">" + s101 + "<", ">" + s101 + "<"},
        {"<b> x </b> <i>", "<b> x </b><i>"},
        {"> x<", "> x<"},
        {">  a  <", ">  a  <"},
        {">> <<", ">><<"},
        {"> > <", "> ><"},
        {"> <> <> <", "><><><"},
        {"<a>   ", "<a>   "},
        {"   <a>", "   <a>"},
        {">\t<", ">\t<"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        std::string text = c.text;
        RemoveSpacesBetweenTags(text, 100);
        EXPECT_EQ(text, c.expected);
    }
}

// The one-pass strip gives exactly what the repeated replacement gives, on
// random text made of tag brackets, spaces, tabs and letters, with space runs
// around the limit.
TEST(RemoveSpacesBetweenTags, MatchesRepeatedReplaceAll) {
    std::mt19937 rng(7);
    const std::string alphabet = "<> a\t";
    for (int round = 0; round < 4000; ++round) {
        std::string text;
        const std::size_t pieces = rng() % 16;
        for (std::size_t p = 0; p < pieces; ++p) {
            switch (rng() % 6) {
                case 0: text += std::string(95 + rng() % 11, ' '); break;  // 95 .. 105
                case 1: text += std::string(1 + rng() % 4, ' '); break;
                default: text += alphabet[rng() % alphabet.size()]; break;
            }
        }
        for (std::size_t max_run : {std::size_t{100}, std::size_t{3}}) {
            std::string actual = text;
            RemoveSpacesBetweenTags(actual, max_run);
            ASSERT_EQ(actual, NaiveRemoveSpacesBetweenTags(text, max_run))
                << "round " << round << ", limit " << max_run << ", text '" << text << "'";
        }
    }
}

TEST(EscapeForWrapping, EscapesDeletesAndSplitsThePairsThatMeet) {
    const struct {
        std::string text;
        bool strip;
        std::string expected;
    } cases[] = {
        {"", false, ""},
        {"a\rb\r\nc\n", false, "abc"},
        {"\tx\t\ty\t", false, "\tx\t\ty\t"},
        {"\tx\t\ty\t", true, "xy"},
        {"\"\r\n\"", false, "\"\"\"\""},
        {"<%=a%>", false, "<%=a%\" & \">"},
        {"%\r\n>", false, "%\" & \">"},
        {"%\t>", false, "%\t>"},
        {"%\t>", true, "%\" & \">"},
        {"%\r\n%\r\n>", false, "%%\" & \">"},
        {"%\n>%\n>", false, "%\" & \">%\" & \">"},
        {"%\r\nx>", false, "%x>"},
        {"\xFF\r\n\x80", false, "\xFF\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("'" + c.text + (c.strip ? "' stripped" : "'"));
        EXPECT_EQ(EscapeForWrapping(c.text, c.strip), c.expected);
    }
}

// The one pass gives what escaping, deleting each byte in turn and then
// splitting every "%>" give, one step at a time, on random text long enough
// to span several 16-byte blocks.
TEST(EscapeForWrapping, MatchesEscapingThenDeletingThenSplitting) {
    std::mt19937 rng(11);
    const std::string alphabet = "<>%\"\r\n\t a";
    for (int round = 0; round < 4000; ++round) {
        std::string text;
        const std::size_t length = rng() % 80;
        for (std::size_t i = 0; i < length; ++i) text += alphabet[rng() % alphabet.size()];
        const std::string escaped =
            NaiveReplaceAll(NaiveReplaceAll(text, "\"", "\"\""), "%>", "%\" & \">");
        for (const bool strip : {false, true}) {
            const std::string expected = NaiveReplaceAll(
                NaiveRemoveAll(escaped, strip ? "\r\n\t" : "\r\n"), "%>", "%\" & \">");
            ASSERT_EQ(EscapeForWrapping(text, strip), expected)
                << "round " << round << ", strip " << strip << ", text '" << text << "'";
        }
    }
}

}  // namespace
}  // namespace quillvane::testing
