// SPDX-License-Identifier: GPL-3.0-or-later
// The clipboard and global memory calls the dialog copies with, and the seam
// behind them: the system clipboard in the program, an in-memory clipboard
// (which a test can make unavailable) in tests.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/afx_types.h"

// On Windows the clipboard and global-memory calls (OpenClipboard,
// EmptyClipboard, SetClipboardData, CloseClipboard, GlobalAlloc, GlobalLock,
// GlobalUnlock, GlobalFree) are the system's; elsewhere they are declared in
// win_names.h and go through the ClipboardService below.

namespace afx {

class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    virtual bool Available() = 0;                     // can the clipboard be taken?
    virtual void Clear() = 0;                         // discard the content
    virtual void SetText(const std::string& bytes) = 0;  // one plain-text item
    // The plain text on the clipboard, as UTF-8 bytes; false when it holds none.
    virtual bool GetText(std::string* bytes) = 0;
};

// The clipboard a test sees: plain bytes, and a switch that makes it refuse
// to open as if another program held it.
class MemoryClipboard final : public ClipboardService {
public:
    bool Available() override { return available; }
    void Clear() override { text.clear(); has_text = false; }
    void SetText(const std::string& bytes) override { text = bytes; has_text = true; }
    bool GetText(std::string* bytes) override {
        if (has_text) *bytes = text;
        return has_text;
    }

    bool available = true;
    bool has_text = false;
    std::string text;
};

// Installs a clipboard (nullptr: the system's, window_system.h). Returns the
// old one or null.
ClipboardService* SetClipboardService(ClipboardService* service);

// The plain text on the clipboard in use; false when it holds none.
bool ClipboardText(std::string* bytes);

#ifndef _WIN32
// Largest block GlobalAlloc hands out; a test lowers it to make allocation
// fail. (On Windows GlobalAlloc is the system's.)
void SetGlobalAllocLimit(std::size_t bytes);
#endif

}  // namespace afx
