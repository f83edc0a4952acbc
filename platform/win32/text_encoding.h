// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows window's text at the layer's edge: the controls, message boxes
// and the clipboard speak UTF-16 (the wide calls), the dialog and the engine
// UTF-8 bytes, as on Linux. Every conversion between the two happens here.
#pragma once

#include <string>
#include <string_view>

namespace afx::win32 {

// UTF-8 bytes as UTF-16. A byte that is no part of a well-formed UTF-8
// sequence becomes U+FFFD, as the system's own conversion makes it.
std::wstring WideFromUtf8(std::string_view utf8);
// UTF-16 as UTF-8 bytes; a lone surrogate becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view wide);

// UTF-16 in an 8-bit code page (CP_ACP and friends, or a number), characters
// the code page lacks given as its default character ('?'), never as a
// look-alike. Used for the
// clipboard's CF_TEXT alongside CF_UNICODETEXT.
std::string CodePageFromWide(std::wstring_view wide, unsigned code_page);
// 8-bit text of a code page as UTF-16.
std::wstring WideFromCodePage(std::string_view bytes, unsigned code_page);

}  // namespace afx::win32
