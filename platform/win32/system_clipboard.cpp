// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/system_clipboard.h"

#include <cstring>

#include "platform/win32/text_encoding.h"

namespace afx::win32 {

namespace {

bool g_out_of_memory = false;

// A movable block holding `size` bytes copied from `data`; null when it
// cannot be had.
HGLOBAL BlockOf(const void* data, std::size_t size) {
    HGLOBAL block = g_out_of_memory ? nullptr : GlobalAlloc(GMEM_MOVEABLE, size);
    if (block == nullptr) return nullptr;
    void* p = GlobalLock(block);
    if (p == nullptr) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(p, data, size);
    GlobalUnlock(block);
    return block;
}

// Hands `block` to the clipboard, which owns it from then on; frees it when
// the clipboard refuses it.
void Give(UINT format, HGLOBAL block) {
    if (SetClipboardData(format, block) == nullptr) GlobalFree(block);
}

// The text of a block up to its first zero character (or its end).
template <class Char>
std::basic_string<Char> TextOfBlock(HANDLE handle) {
    std::basic_string<Char> text;
    const auto* p = static_cast<const Char*>(GlobalLock(handle));
    if (p == nullptr) return text;
    const std::size_t capacity = GlobalSize(handle) / sizeof(Char);
    std::size_t n = 0;
    while (n < capacity && p[n] != Char(0)) ++n;
    text.assign(p, n);
    GlobalUnlock(handle);
    return text;
}

}  // namespace

LCID ClipboardLocale() { return GetSystemDefaultLCID(); }

UINT AnsiCodePageOf(LCID locale) {
    DWORD code_page = 0;
    if (GetLocaleInfoW(locale, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                       reinterpret_cast<LPWSTR>(&code_page), sizeof code_page / sizeof(WCHAR)) == 0 ||
        code_page == 0) {
        return 1252;  // a locale without an ANSI code page (a Unicode-only one)
    }
    return code_page;
}

namespace {

// Empties the open clipboard and puts `utf8` there in the three forms.
ClipboardWrite PutOnOpenClipboard(const std::string& utf8) {
    EmptyClipboard();
    const std::wstring wide = WideFromUtf8(utf8);
    const LCID locale = ClipboardLocale();
    const std::string ansi = CodePageFromWide(wide, AnsiCodePageOf(locale));
    HGLOBAL unicode_block = BlockOf(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    HGLOBAL text_block = BlockOf(ansi.c_str(), ansi.size() + 1);
    HGLOBAL locale_block = BlockOf(&locale, sizeof locale);
    if (unicode_block == nullptr || text_block == nullptr || locale_block == nullptr) {
        for (HGLOBAL block : {unicode_block, text_block, locale_block}) {
            if (block) GlobalFree(block);
        }
        return ClipboardWrite::kNoMemory;
    }
    Give(CF_UNICODETEXT, unicode_block);
    Give(CF_TEXT, text_block);
    Give(CF_LOCALE, locale_block);
    return ClipboardWrite::kCopied;
}

}  // namespace

ClipboardWrite PutClipboardText(HWND owner, const std::string& utf8) {
    if (!OpenClipboard(owner)) return ClipboardWrite::kOpenFailed;
    const ClipboardWrite result = PutOnOpenClipboard(utf8);
    CloseClipboard();
    return result;
}

void SetClipboardOutOfMemory(bool out_of_memory) { g_out_of_memory = out_of_memory; }

bool GetClipboardText(HWND owner, std::string* utf8) {
    if (!OpenClipboard(owner)) return false;
    bool found = false;
    if (HANDLE unicode = GetClipboardData(CF_UNICODETEXT)) {
        *utf8 = Utf8FromWide(TextOfBlock<wchar_t>(unicode));
        found = true;
    } else if (HANDLE text = GetClipboardData(CF_TEXT)) {
        LCID locale = GetSystemDefaultLCID();
        if (HANDLE l = GetClipboardData(CF_LOCALE)) {
            if (const auto* p = static_cast<const LCID*>(GlobalLock(l))) {
                locale = *p;
                GlobalUnlock(l);
            }
        }
        *utf8 = Utf8FromWide(WideFromCodePage(TextOfBlock<char>(text), AnsiCodePageOf(locale)));
        found = true;
    }
    CloseClipboard();
    return found;
}

}  // namespace afx::win32
