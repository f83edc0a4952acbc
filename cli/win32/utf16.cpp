// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/utf16.h"

#include <windows.h>

namespace quillvane::cli {

std::wstring WideFromUtf8(std::string_view text) {
    // The API fails on a length of zero, so empty text returns before the call. A caller tells it
    // from invalid input by checking whether its own text was empty.
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // With no buffer the call only counts the units needed. The explicit size leaves a terminator
    // out: the two bytes C3 A9 give a length of 1.
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length);
    return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // For CP_UTF8 the last two arguments must be null, or the call fails.
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return {};
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

}  // namespace quillvane::cli
