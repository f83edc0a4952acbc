// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 at the Win32 layer's edge: what survives the way into a wide control
// and back, and what the 8-bit clipboard text of a code page holds.
#include <gtest/gtest.h>

#include <windows.h>

#include "platform/win32/text_encoding.h"

namespace {

using afx::win32::CodePageFromWide;
using afx::win32::Utf8FromWide;
using afx::win32::WideFromCodePage;
using afx::win32::WideFromUtf8;

struct RoundTrip {
    const char* utf8;
    const wchar_t* wide;
};

TEST(TextEncoding, WellFormedTextGoesThereAndBackUnchanged) {
    const RoundTrip cases[] = {
        {"", L""},
        {"<p>plain</p>\r\n", L"<p>plain</p>\r\n"},
        {"caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
         L"caf\u00E9 \u201Cquoted\u201D \u65E5\u672C\u8A9E"},
        {"\xF0\x9F\x98\x80 beyond the BMP", L"\U0001F600 beyond the BMP"},
        {"tab\tand\rlone CR", L"tab\tand\rlone CR"},
    };
    for (const RoundTrip& c : cases) {
        EXPECT_EQ(WideFromUtf8(c.utf8), std::wstring(c.wide)) << c.utf8;
        EXPECT_EQ(Utf8FromWide(c.wide), std::string(c.utf8)) << c.utf8;
    }
}

TEST(TextEncoding, MalformedInputBecomesTheReplacementCharacter) {
    struct Case {
        std::string utf8;
        std::wstring wide;
    };
    const Case cases[] = {
        {"a\xFF" "b", L"a\uFFFDb"},                // a byte that never starts a sequence
        {"a\xC3", L"a\uFFFD"},                      // a sequence cut at the end
        {std::string("x\0y", 3), std::wstring(L"x\0y", 3)},  // NUL is a character like another
    };
    for (const Case& c : cases) EXPECT_EQ(WideFromUtf8(c.utf8), c.wide);
    // A lone surrogate from a control.
    EXPECT_EQ(Utf8FromWide(std::wstring(1, static_cast<wchar_t>(0xD800))), "\xEF\xBF\xBD");
}

TEST(TextEncoding, CodePageTextHoldsWhatTheCodePageHasAndQuestionMarksForTheRest) {
    const std::wstring text = L"caf\u00E9 \u201Cquoted\u201D \u65E5\u672C\u8A9E";
    EXPECT_EQ(CodePageFromWide(text, 1252), "caf\xE9 \x93quoted\x94 ???");
    EXPECT_EQ(WideFromCodePage("caf\xE9 \x93quoted\x94", 1252), L"caf\u00E9 \u201Cquoted\u201D");
    EXPECT_EQ(CodePageFromWide(text, 932).substr(0, 4), "caf?");  // Shift JIS has no é
    EXPECT_EQ(WideFromCodePage(CodePageFromWide(L"\u65E5\u672C\u8A9E", 932), 932), L"\u65E5\u672C\u8A9E");
}

}  // namespace
