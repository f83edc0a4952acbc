// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/text_encoding.h"

#include "platform/win_types.h"  // <windows.h>

#include <climits>

namespace afx::win32 {

namespace {

// The system's converters take int lengths; every text of the window is far
// below INT_MAX, and a longer one is cut there rather than misread.
int ClampedLength(std::size_t size) { return size > INT_MAX ? INT_MAX : static_cast<int>(size); }

std::wstring ToWide(std::string_view bytes, unsigned code_page) {
    if (bytes.empty()) return {};
    const int in = ClampedLength(bytes.size());
    const int n = MultiByteToWideChar(code_page, 0, bytes.data(), in, nullptr, 0);
    if (n <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(code_page, 0, bytes.data(), in, wide.data(), n);
    return wide;
}

std::string FromWide(std::wstring_view wide, unsigned code_page) {
    if (wide.empty()) return {};
    const int in = ClampedLength(wide.size());
    // A character the code page lacks is its default character, not a
    // look-alike ("e" for "é"): what is lost shows as lost. (UTF-8 takes no
    // flags, and lacks nothing.)
    const DWORD flags = code_page == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const int n = WideCharToMultiByte(code_page, flags, wide.data(), in, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return {};
    std::string bytes(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(code_page, flags, wide.data(), in, bytes.data(), n, nullptr, nullptr);
    return bytes;
}

}  // namespace

std::wstring WideFromUtf8(std::string_view utf8) { return ToWide(utf8, CP_UTF8); }
std::string Utf8FromWide(std::wstring_view wide) { return FromWide(wide, CP_UTF8); }
std::string CodePageFromWide(std::wstring_view wide, unsigned code_page) { return FromWide(wide, code_page); }
std::wstring WideFromCodePage(std::string_view bytes, unsigned code_page) { return ToWide(bytes, code_page); }

}  // namespace afx::win32
