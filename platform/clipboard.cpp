// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/clipboard.h"

#include <cstring>
#include <limits>
#include <new>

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

bool ClipboardText(std::string* bytes) { return Clipboard().GetText(bytes); }

}  // namespace afx

// Where the system has no such calls, they are these, over the clipboard
// service in use.
#ifndef _WIN32

struct GlobalBlock {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
    int locks = 0;
};

namespace afx {
namespace {

bool g_open = false;
// The block the clipboard was last given, owned until the next one comes or
// the clipboard is emptied.
std::unique_ptr<GlobalBlock> g_owned_block;
std::size_t g_alloc_limit = std::numeric_limits<std::size_t>::max();

GlobalBlock* BlockOf(HANDLE handle) { return static_cast<GlobalBlock*>(handle); }

}  // namespace

void SetGlobalAllocLimit(std::size_t bytes) { g_alloc_limit = bytes; }

}  // namespace afx

BOOL OpenClipboard(HWND) {
    if (afx::g_open || !afx::Clipboard().Available()) return FALSE;
    afx::g_open = true;
    return TRUE;
}

BOOL EmptyClipboard() {
    if (!afx::g_open) return FALSE;
    afx::Clipboard().Clear();
    afx::g_owned_block.reset();
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE handle) {
    GlobalBlock* block = afx::BlockOf(handle);
    if (!afx::g_open || format != CF_TEXT || block == nullptr) return nullptr;
    const char* bytes = block->bytes.get();
    afx::Clipboard().SetText(std::string(bytes, strnlen(bytes, block->size)));
    if (block != afx::g_owned_block.get()) afx::g_owned_block.reset(block);
    return block;
}

BOOL CloseClipboard() {
    if (!afx::g_open) return FALSE;
    afx::g_open = false;
    return TRUE;
}

HGLOBAL GlobalAlloc(UINT, std::size_t bytes) {
    if (bytes > afx::g_alloc_limit) return nullptr;
    auto* block = new (std::nothrow) GlobalBlock;
    if (block == nullptr) return nullptr;
    block->bytes.reset(new (std::nothrow) char[bytes == 0 ? 1 : bytes]);
    if (!block->bytes) {
        delete block;
        return nullptr;
    }
    block->size = bytes;
    return block;
}

void* GlobalLock(HGLOBAL handle) {
    GlobalBlock* block = afx::BlockOf(handle);
    if (block == nullptr) return nullptr;
    ++block->locks;
    return block->bytes.get();
}

BOOL GlobalUnlock(HGLOBAL handle) {
    GlobalBlock* block = afx::BlockOf(handle);
    if (block == nullptr || block->locks == 0) return FALSE;
    return --block->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
    delete afx::BlockOf(handle);
    return nullptr;
}

#endif
