// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows clipboard, for text the window holds as UTF-8. Copied text is
// put there three ways at once, as other programs expect: CF_UNICODETEXT
// (every character), CF_TEXT (the same text in the ANSI code page of the
// locale given as CF_LOCALE, '?' for what that code page lacks) and
// CF_LOCALE. Reading prefers CF_UNICODETEXT.
#pragma once

#include <windows.h>

#include <string>

namespace afx::win32 {

enum class ClipboardWrite { kCopied, kOpenFailed, kNoMemory };

// Opens the clipboard for `owner`, empties it, puts `utf8` there as above and
// closes it. kNoMemory when a block cannot be had: then nothing is put there,
// and the clipboard stays empty.
ClipboardWrite PutClipboardText(HWND owner, const std::string& utf8);

// When the clipboard holds 8-bit text that the window put there as UTF-8
// bytes (CF_TEXT alone, as the dialog's own copy does), puts the same text
// there again in the three forms above, `owner` keeping it.
void CompleteClipboardText(HWND owner);

// The text on the clipboard as UTF-8 (CF_UNICODETEXT, else CF_TEXT read in
// the code page of CF_LOCALE); false when it holds no text or cannot be
// opened.
bool GetClipboardText(HWND owner, std::string* utf8);

// The locale CF_TEXT is declared in and that locale's ANSI code page.
LCID ClipboardLocale();
UINT AnsiCodePageOf(LCID locale);

}  // namespace afx::win32
