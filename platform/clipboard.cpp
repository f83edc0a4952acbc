// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <cstring>
#include <limits>
#include <new>

struct GlobalBlock {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
    int locks = 0;
};

namespace afx {
namespace {

// Qt's clipboard. On X11 the text belongs to this process; Qt hands it to a
// running clipboard manager when the application ends.
class SystemClipboard final : public ClipboardService {
public:
    bool Available() override {
        return QGuiApplication::instance() != nullptr && QGuiApplication::clipboard() != nullptr;
    }
    void Clear() override { QGuiApplication::clipboard()->clear(QClipboard::Clipboard); }
    void SetText(const std::string& bytes) override {
        auto* data = new QMimeData;
        data->setText(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
        QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
    }
    bool GetText(std::string* bytes) override {
        if (!Available()) return false;
        const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
        if (data == nullptr || !data->hasText()) return false;
        *bytes = data->text().toStdString();
        return true;
    }
};

SystemClipboard g_system_clipboard;
ClipboardService* g_clipboard = &g_system_clipboard;
bool g_open = false;
// The block the clipboard was last given, owned until the next one comes or
// the clipboard is emptied.
std::unique_ptr<GlobalBlock> g_owned_block;
std::size_t g_alloc_limit = std::numeric_limits<std::size_t>::max();

}  // namespace

ClipboardService* SetClipboardService(ClipboardService* service) {
    ClipboardService* old = g_clipboard == &g_system_clipboard ? nullptr : g_clipboard;
    g_clipboard = service ? service : &g_system_clipboard;
    return old;
}

void SetGlobalAllocLimit(std::size_t bytes) { g_alloc_limit = bytes; }

bool ClipboardText(std::string* bytes) { return g_clipboard->GetText(bytes); }

}  // namespace afx

BOOL OpenClipboard(QWidget*) {
    if (afx::g_open || !afx::g_clipboard->Available()) return FALSE;
    afx::g_open = true;
    return TRUE;
}

BOOL EmptyClipboard() {
    if (!afx::g_open) return FALSE;
    afx::g_clipboard->Clear();
    afx::g_owned_block.reset();
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HGLOBAL block) {
    if (!afx::g_open || format != CF_TEXT || block == nullptr) return nullptr;
    const char* bytes = block->bytes.get();
    afx::g_clipboard->SetText(std::string(bytes, strnlen(bytes, block->size)));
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

void* GlobalLock(HGLOBAL block) {
    if (block == nullptr) return nullptr;
    ++block->locks;
    return block->bytes.get();
}

BOOL GlobalUnlock(HGLOBAL block) {
    if (block == nullptr || block->locks == 0) return FALSE;
    return --block->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL block) {
    delete block;
    return nullptr;
}
