// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/clipboard.h"

#include "platform/window_system.h"

namespace afx {
namespace {

ClipboardService* g_clipboard = nullptr;  // null: the system's

ClipboardService& Clipboard() { return g_clipboard ? *g_clipboard : SystemClipboard(); }

}  // namespace

ClipboardService* SetClipboardService(ClipboardService* service) {
    ClipboardService* old = g_clipboard;
    g_clipboard = service;
    return old;
}

ClipboardWrite CopyToClipboard(HWND owner, const std::string& bytes) {
    // Clipboard text ends at its first NUL, on every system.
    const std::size_t nul = bytes.find('\0');
    if (nul != std::string::npos) return Clipboard().PutText(owner, bytes.substr(0, nul));
    return Clipboard().PutText(owner, bytes);
}

bool ClipboardText(std::string* bytes) { return Clipboard().GetText(bytes); }

}  // namespace afx
