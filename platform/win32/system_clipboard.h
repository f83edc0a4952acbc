// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows clipboard, for text the window holds as UTF-8. Copied text is
// put there three ways at once, as other programs expect: CF_UNICODETEXT
// (every character), CF_TEXT (the same text in the ANSI code page of the
// locale given as CF_LOCALE, '?' for what that code page lacks) and
// CF_LOCALE, in one step. Reading prefers CF_UNICODETEXT.
#pragma once

#include "platform/win_types.h"  // <windows.h>

#include <string>

#include "platform/clipboard.h"

namespace afx::win32 {

// Opens the clipboard for `owner`, empties it, puts `utf8` there as above and
// closes it. kNoMemory when a block cannot be had: then nothing is put there,
// and the clipboard stays empty.
ClipboardWrite PutClipboardText(HWND owner, const std::string& utf8);

// While set, no block for copied text can be had, as when the system runs
// out of memory (for tests of that path).
void SetClipboardOutOfMemory(bool out_of_memory);

// The text on the clipboard as UTF-8 (CF_UNICODETEXT, else CF_TEXT read in
// the code page of CF_LOCALE); false when it holds no text or cannot be
// opened.
bool GetClipboardText(HWND owner, std::string* utf8);

// The locale CF_TEXT is declared in and that locale's ANSI code page.
LCID ClipboardLocale();
UINT AnsiCodePageOf(LCID locale);

}  // namespace afx::win32
