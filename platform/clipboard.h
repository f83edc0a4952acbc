// SPDX-License-Identifier: GPL-3.0-or-later
// The clipboard the dialog copies to and pastes from, and the seam behind
// it: the system's clipboard in the program (each backend putting text there
// the way its system does, in one step), an in-memory clipboard in tests.
#pragma once

#include <string>

#include "platform/afx_types.h"

namespace afx {

// How putting text on the clipboard ended.
enum class ClipboardWrite {
    kCopied,
    kOpenFailed,  // another program holds the clipboard, or there is none
    kNoMemory,    // the text's storage could not be had: nothing was put there
};

class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    // Replaces the clipboard's content with `bytes` (UTF-8), on behalf of
    // window `owner`. After kNoMemory the clipboard is empty; after
    // kOpenFailed it is as it was.
    virtual ClipboardWrite PutText(HWND owner, const std::string& bytes) = 0;
    // The plain text on the clipboard, as UTF-8 bytes; false when it holds none.
    virtual bool GetText(std::string* bytes) = 0;
};

// The clipboard a test sees: plain bytes, a switch that makes it refuse to
// open as if another program held it, and one that makes it run out of
// memory.
class MemoryClipboard final : public ClipboardService {
public:
    ClipboardWrite PutText(HWND, const std::string& bytes) override {
        if (!available) return ClipboardWrite::kOpenFailed;
        Clear();
        if (out_of_memory) return ClipboardWrite::kNoMemory;
        text = bytes;
        has_text = true;
        return ClipboardWrite::kCopied;
    }
    bool GetText(std::string* bytes) override {
        if (has_text) *bytes = text;
        return has_text;
    }
    void Clear() {
        text.clear();
        has_text = false;
    }

    bool available = true;
    bool out_of_memory = false;
    bool has_text = false;
    std::string text;
};

// Installs a clipboard (nullptr: the system's, window_system.h). Returns the
// old one or null.
ClipboardService* SetClipboardService(ClipboardService* service);

// Puts `bytes` on the clipboard in use, for window `owner`.
ClipboardWrite CopyToClipboard(HWND owner, const std::string& bytes);

// The plain text on the clipboard in use; false when it holds none.
bool ClipboardText(std::string* bytes);

}  // namespace afx
