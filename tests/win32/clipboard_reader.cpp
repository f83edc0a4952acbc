// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the Windows clipboard as another program would, for the end-to-end
// test: writes CF_UNICODETEXT as UTF-8 to UNICODE_OUT, the bytes of CF_TEXT
// to TEXT_OUT and the ANSI code page of CF_LOCALE, in decimal, to
// CODE_PAGE_OUT. Exit status 1 when the clipboard holds no text.
//
// Usage: clipboard_reader UNICODE_OUT TEXT_OUT CODE_PAGE_OUT
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/win32/system_clipboard.h"
#include "platform/win32/text_encoding.h"

namespace {

bool WriteFile(const wchar_t* path, const std::string& bytes) {
    FILE* file = _wfopen(path, L"wb");
    if (file == nullptr) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        std::fputs("usage: clipboard_reader UNICODE_OUT TEXT_OUT CODE_PAGE_OUT\n", stderr);
        return 2;
    }
    if (!OpenClipboard(nullptr)) return 1;
    std::wstring unicode;
    std::string text;
    LCID locale = GetSystemDefaultLCID();
    bool found = false;
    if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* p = static_cast<const wchar_t*>(GlobalLock(h))) {
            unicode = p;
            GlobalUnlock(h);
            found = true;
        }
    }
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        if (const auto* p = static_cast<const char*>(GlobalLock(h))) {
            text = p;
            GlobalUnlock(h);
        }
    }
    if (HANDLE h = GetClipboardData(CF_LOCALE)) {
        if (const auto* p = static_cast<const LCID*>(GlobalLock(h))) {
            locale = *p;
            GlobalUnlock(h);
        }
    }
    CloseClipboard();
    if (!found) return 1;
    const bool written = WriteFile(argv[1], afx::win32::Utf8FromWide(unicode)) && WriteFile(argv[2], text) &&
                         WriteFile(argv[3], std::to_string(afx::win32::AnsiCodePageOf(locale)));
    return written ? 0 : 2;
}
