// SPDX-License-Identifier: GPL-3.0-or-later
// CLEAR and COPY CODE. EXIT, Esc and the close box are the dialog's
// inherited OnOK and OnCancel.
#include <cstring>

#include "dialog/converter_dlg.h"
#include "dialog/control_ids.h"
#include "dialog/status_texts.h"
#include "platform/clipboard.h"

void CConverterDlg::OnClear() {
    UpdateData(TRUE);
    m_strHtml.clear();
    m_strAspCode.clear();
    SetStatus(kInitialPrompt);
    UpdateData(FALSE);
}

void CConverterDlg::OnCopyCode() {
    UpdateData(TRUE);
    if (m_strAspCode.empty()) {
        SetStatus(kNothingToCopy);
        return;
    }
    switch (CopyToClipboard()) {
        case CopyResult::kCopied:
            SetStatus(kCopied);
            break;
        case CopyResult::kOpenFailed:
            SetStatus(kClipboardOpenFailed);
            break;
        case CopyResult::kNoMemory:
            SetStatus(kClipboardNoMemory);
            break;
    }
}

CConverterDlg::CopyResult CConverterDlg::CopyToClipboard() {
    if (!OpenClipboard(GetSafeHwnd())) return CopyResult::kOpenFailed;
    EmptyClipboard();
    const std::size_t length = m_strAspCode.size();
    HGLOBAL block = GlobalAlloc(GMEM_DDESHARE, length + 1);
    void* bytes = block ? GlobalLock(block) : nullptr;
    if (bytes == nullptr) {
        if (block) GlobalFree(block);
        CloseClipboard();
        return CopyResult::kNoMemory;
    }
    std::memcpy(bytes, m_strAspCode.c_str(), length + 1);
    GlobalUnlock(block);
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
    return CopyResult::kCopied;
}
