// SPDX-License-Identifier: GPL-3.0-or-later
// How every backend's controls treat text: a caption as drawn and measured
// (the mnemonic marker is not drawn, a doubled one is one ampersand), text
// as a box takes it from a paste or a drop, and how many characters a box
// holds.
#include <gtest/gtest.h>

#include <string>

#include "platform/control_text.h"

namespace {

TEST(VisibleCaption, DrawsWhatTheControlShows) {
    const struct {
        std::string caption;
        std::string shown;
    } cases[] = {
        {"CONVERT", "CONVERT"},
        {"&Use default name", "Use default name"},
        {"Strip &whitespace", "Strip whitespace"},
        {"HTML && ASP", "HTML & ASP"},
        {"&&&x", "&x"},
        {"a trailing &", "a trailing "},
        {"", ""},
        {"caf\xC3\xA9 &\xC3\xA9", "caf\xC3\xA9 \xC3\xA9"},
    };
    for (const auto& c : cases) EXPECT_EQ(afx::VisibleCaption(c.caption), c.shown) << c.caption;
}

TEST(PastedText, EveryLineEndBecomesCrLfAndNulBytesGo) {
    using namespace std::string_literals;
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"", ""},
        {"no break", "no break"},
        {"a\nb", "a\r\nb"},
        {"a\rb", "a\r\nb"},
        {"a\r\nb", "a\r\nb"},
        {"\n\r\r\n\n", "\r\n\r\n\r\n\r\n"},
        {"\r\n\r", "\r\n\r\n"},
        {"\n\r", "\r\n\r\n"},  // LF then CR is two line ends, not one
        {"a\0b"s, "ab"},
        {"\r\0\n"s, "\r\n\r\n"},  // a NUL between CR and LF keeps them two line ends
        {"\0\0"s, ""},
        {"caf\xC3\xA9\n\xFF", "caf\xC3\xA9\r\n\xFF"},  // other bytes, UTF-8 or not, as they are
    };
    for (const auto& c : cases) EXPECT_EQ(afx::PastedText(c.in), c.out) << testing::PrintToString(c.in);
}

// What a box holds in characters, as the input limit and the exchange's
// check count them: UTF-16 units.
TEST(CharacterCount, CountsUtf16UnitsNotBytes) {
    const struct {
        std::string text;
        std::size_t count;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"\r\n\t", 3},
        {"caf\xC3\xA9", 4},             // two bytes, one unit
        {"\xE2\x82\xAC", 1},           // the euro sign: three bytes, one unit
        {"\xF0\x9F\x98\x80", 2},       // beyond the first plane: a surrogate pair
        {"a\xF0\x9F\x98\x80\xC3\xA9", 4},
    };
    for (const auto& c : cases) EXPECT_EQ(afx::CharacterCount(c.text), c.count) << c.text;
}

}  // namespace
