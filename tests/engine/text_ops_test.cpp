// The byte-string operations the engine is written in.
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "engine/text_ops.h"
#include "test_text.h"

namespace quillvane::testing {
namespace {

TEST(ReplaceAll, ReplacesLeftToRightWithoutOverlapOrRescan) {
    const struct {
        std::string text, from, to, expected;
        std::size_t count;
    } cases[] = {
        {"aaa", "aa", "b", "ba", 1},              // occurrences never overlap
        {"aaaa", "aa", "b", "bb", 2},
        {"aa", "a", "aa", "aaaa", 2},             // inserted text is not scanned again
        {"abc", "b", "bb", "abbc", 1},
        {"a\"b\"\"", "\"", "\"\"", "a\"\"b\"\"\"\"", 3},
        {"%>%%>", "%>", "%\" & \">", "%\" & \">%%\" & \">", 2},
        {"abab", "ab", "", "", 2},
        {"aXbXc", "X", "--", "a--b--c", 2},
        {"\xFF\xFE\xFF", "\xFF", "z", "z\xFEz", 2},
        {"abc", "", "x", "abc", 0},               // empty `from` does nothing
        {"", "a", "b", "", 0},
        {"abc", "abcd", "x", "abc", 0},
        {"abc", "abc", "", "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("'" + c.text + "' '" + c.from + "' -> '" + c.to + "'");
        std::string text = c.text;
        EXPECT_EQ(ReplaceAll(text, c.from, c.to), c.count);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(ReplaceAll, MatchesNaiveScanOnRandomText) {
    std::mt19937 rng(20240611);
    const std::string alphabet = "ab%>\"";
    const std::string froms[] = {"a", "ab", "aa", "%>", "\"", "aba"};
    const std::string tos[] = {"", "a", "aa", "ba", "%\" & \">", "\"\""};
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const std::size_t length = rng() % 24;
        for (std::size_t i = 0; i < length; ++i) text += alphabet[rng() % alphabet.size()];
        const std::string& from = froms[rng() % std::size(froms)];
        const std::string& to = tos[rng() % std::size(tos)];
        std::string actual = text;
        ReplaceAll(actual, from, to);
        ASSERT_EQ(actual, NaiveReplaceAll(text, from, to))
            << "text '" << text << "' from '" << from << "' to '" << to << "'";
    }
}

TEST(RemoveAllOf, DeletesEveryEqualByte) {
    const struct {
        std::string text;
        void (*remove)(std::string&);
        std::string expected;
    } cases[] = {
        {"a\rb\r\nc\r", &RemoveAllOf<'\r'>, "ab\nc"},
        {"\n\n\n", &RemoveAllOf<'\n'>, ""},
        {"abc", &RemoveAllOf<'z'>, "abc"},
        {"", &RemoveAllOf<'a'>, ""},
        {"\tx\t\ty\t", &RemoveAllOf<'\t'>, "xy"},
        {"\xFF" "a\xFF\xFE", &RemoveAllOf<'\xFF'>, "a\xFE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        c.remove(text);
        EXPECT_EQ(text, c.expected);
    }
}

// The one-pass removal of several bytes gives what removing one byte after
// the other gives, on texts long enough to span several 16-byte blocks.
TEST(RemoveAllOf, MatchesRemovingEachByteInTurn) {
    const std::string fixed[] = {
        "",
        "\r\n\t",
        "<a>\r\n\t<b>\r\n",
        "\r\n" + std::string(40, 'x') + "\t\t" + std::string(15, 'y') + "\n",
        std::string(33, '\n'),
        "\xFF\r\xFE\n" + std::string(20, '\x80'),
    };
    std::vector<std::string> texts(std::begin(fixed), std::end(fixed));
    std::mt19937 rng(99);
    const std::string alphabet = "\r\n\t aaaa<>";
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        const std::size_t length = rng() % 70;
        for (std::size_t i = 0; i < length; ++i) text += alphabet[rng() % alphabet.size()];
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        std::string line_breaks = text;
        RemoveAllOf<'\r', '\n'>(line_breaks);
        std::string expected = NaiveRemoveAll(NaiveRemoveAll(text, "\r"), "\n");
        ASSERT_EQ(line_breaks, expected) << "CR LF, text '" << text << "'";

        std::string with_tabs = text;
        RemoveAllOf<'\r', '\n', '\t'>(with_tabs);
        expected = NaiveRemoveAll(expected, "\t");
        ASSERT_EQ(with_tabs, expected) << "CR LF TAB, text '" << text << "'";
    }
}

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

TEST(FindOneOf, FirstByteInSetOrMinusOne) {
    EXPECT_EQ(FindOneOf("abc", "cb"), 1);
    EXPECT_EQ(FindOneOf("abc", "xyz"), -1);
    EXPECT_EQ(FindOneOf("", "a"), -1);
    EXPECT_EQ(FindOneOf("abc", ""), -1);
    EXPECT_EQ(FindOneOf("\xE9", "abcdefghijklmnopqrstuvwxyz_"), -1);
}

TEST(MakeLower, ChangesOnlyAsciiCapitals) {
    std::string text = "AbZ@[`{_\xC4\xD6\xC3\x89";
    MakeLower(text);
    EXPECT_EQ(text, "abz@[`{_\xC4\xD6\xC3\x89");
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

}  // namespace
}  // namespace quillvane::testing
