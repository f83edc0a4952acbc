// SPDX-License-Identifier: GPL-3.0-or-later
// Text beyond ASCII on the real Windows clipboard: what a program reading
// CF_UNICODETEXT gets, what CF_TEXT holds in the code page CF_LOCALE
// declares, and a copy that runs out of memory.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

#include "platform/win32/system_clipboard.h"
#include "platform/win32/text_encoding.h"

namespace {

using afx::ClipboardWrite;

// Exercises the layer's copy and paste against the system clipboard, which all programs in the
// session share. The fixture supplies an owner window, PutClipboardText or raw Win32 calls fill
// the clipboard, and Read() takes a snapshot of it independently of the layer. The sample mixes
// characters that Windows-1252 has with Japanese ones it lacks, so a lossy conversion shows.
const char kText[] = "caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\r\n<p>x</p>";
// The same text as kText in UTF-16; change the two together.
const wchar_t kWide[] = L"caf\u00E9 \u201Cquoted\u201D \u65E5\u672C\u8A9E\r\n<p>x</p>";

// What another program reads: each format as it stands on the clipboard.
struct ClipboardContent {
    bool has_unicode = false;
    std::wstring unicode;
    bool has_text = false;
    std::string text;
    bool has_locale = false;
    LCID locale = 0;
    UINT first_format = 0;
};

ClipboardContent Read() {
    ClipboardContent c;
    // With the clipboard unopened, the result keeps its defaults: no format present.
    if (!OpenClipboard(nullptr)) return c;
    c.first_format = EnumClipboardFormats(0);
    // The handles remain the clipboard's property, so they are locked, copied from and unlocked
    // but never freed, all before CloseClipboard.
    if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
        c.has_unicode = true;
        c.unicode = static_cast<const wchar_t*>(GlobalLock(h));
        GlobalUnlock(h);
    }
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        c.has_text = true;
        c.text = static_cast<const char*>(GlobalLock(h));
        GlobalUnlock(h);
    }
    if (HANDLE h = GetClipboardData(CF_LOCALE)) {
        c.has_locale = true;
        c.locale = *static_cast<const LCID*>(GlobalLock(h));
        GlobalUnlock(h);
    }
    CloseClipboard();
    return c;
}

class Clipboard : public ::testing::Test {
protected:
    void SetUp() override {
        // A message-only window is enough to own the clipboard. Some owner is needed: after
        // EmptyClipboard under a null owner, SetClipboardData fails.
        owner_ = CreateWindowExW(0, L"STATIC", L"clipboard owner", 0, 0, 0, 1, 1, HWND_MESSAGE, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(owner_, nullptr);
    }
    void TearDown() override { DestroyWindow(owner_); }
    HWND owner_ = nullptr;
};

void ExpectEveryForm(const ClipboardContent& c) {
    ASSERT_TRUE(c.has_unicode);
    EXPECT_EQ(c.unicode, kWide);
    ASSERT_TRUE(c.has_locale);
    ASSERT_TRUE(c.has_text);
    // The expected 8-bit text is worked out from the locale found on the clipboard, so the check
    // holds whatever the system's code page is.
    const UINT code_page = afx::win32::AnsiCodePageOf(c.locale);
    EXPECT_EQ(c.text, afx::win32::CodePageFromWide(kWide, code_page)) << "code page " << code_page;
    // Whatever the code page lacks is a question mark, never a stray byte.
    EXPECT_EQ(afx::win32::WideFromCodePage(c.text, code_page).substr(0, 3), L"caf");
}

TEST_F(Clipboard, CopiedTextStandsThereInEveryForm) {
    ASSERT_EQ(afx::win32::PutClipboardText(owner_, kText), ClipboardWrite::kCopied);
    const ClipboardContent c = Read();
    // Formats are listed in the order they were placed, so a reader that takes the first one it
    // knows gets the lossless text.
    EXPECT_EQ(c.first_format, static_cast<UINT>(CF_UNICODETEXT));
    ExpectEveryForm(c);
    std::string back;
    ASSERT_TRUE(afx::win32::GetClipboardText(owner_, &back));
    EXPECT_EQ(back, kText);
}

TEST_F(Clipboard, ACopyWithoutMemoryLeavesTheClipboardEmpty) {
    ASSERT_EQ(afx::win32::PutClipboardText(owner_, "earlier"), ClipboardWrite::kCopied);
    afx::win32::SetClipboardOutOfMemory(true);
    // The switch stays on until it is reset, so this is an EXPECT: a failure here must not skip
    // the reset and spoil later tests.
    EXPECT_EQ(afx::win32::PutClipboardText(owner_, kText), ClipboardWrite::kNoMemory);
    afx::win32::SetClipboardOutOfMemory(false);
    const ClipboardContent c = Read();
    EXPECT_FALSE(c.has_unicode);
    EXPECT_FALSE(c.has_text);
    EXPECT_FALSE(c.has_locale);
    EXPECT_EQ(afx::win32::PutClipboardText(owner_, kText), ClipboardWrite::kCopied) << "the clipboard was closed";
}

TEST_F(Clipboard, EightBitTextOfAnotherProgramIsReadInItsOwnCodePage) {
    // Windows-1252 bytes declared by a locale whose code page is 1252.
    ASSERT_TRUE(OpenClipboard(owner_));
    EmptyClipboard();
    // The array's terminating zero is counted by sizeof and copied too, as CF_TEXT marks its end
    // with it.
    const char bytes[] = "caf\xE9 \x93quoted\x94";
    HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, sizeof bytes);
    std::memcpy(GlobalLock(text), bytes, sizeof bytes);
    GlobalUnlock(text);
    // Once this succeeds the system owns the memory, so the test does not free it.
    SetClipboardData(CF_TEXT, text);
    const LCID english = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
    HGLOBAL locale = GlobalAlloc(GMEM_MOVEABLE, sizeof english);
    std::memcpy(GlobalLock(locale), &english, sizeof english);
    GlobalUnlock(locale);
    // Without an explicit locale, Windows would add one from the current input language on
    // closing, and the bytes could be read in another code page.
    SetClipboardData(CF_LOCALE, locale);
    CloseClipboard();
    std::string read;
    ASSERT_TRUE(afx::win32::GetClipboardText(owner_, &read));
    EXPECT_EQ(read, "caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D");
}

TEST_F(Clipboard, AnEmptyClipboardHoldsNoText) {
    ASSERT_TRUE(OpenClipboard(owner_));
    // Clears whatever an earlier test or another program left behind.
    EmptyClipboard();
    CloseClipboard();
    std::string read = "unchanged";
    EXPECT_FALSE(afx::win32::GetClipboardText(owner_, &read));
}

}  // namespace
