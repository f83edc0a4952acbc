// CLEAR and COPY CODE. EXIT, Esc and the close box are the dialog's
// inherited OnOK and OnCancel.
#include <QDialog>

#include <cstring>

#include "dialog/converter_dlg.h"
#include "dialog/resource.h"
#include "platform/clipboard.h"

void CConverterDlg::OnClear() {
    UpdateData(TRUE);
    m_strHtml.clear();
    m_strAspCode.clear();
    SetStatus("Paste HTML Code and select from the options above");
    UpdateData(FALSE);
}

void CConverterDlg::OnCopyCode() {
    UpdateData(TRUE);
    if (m_strAspCode.empty()) {
        SetStatus("Nothing to copy");
        return;
    }
    switch (CopyToClipboard()) {
        case CopyResult::kCopied:
            SetStatus("The ASP code has been copied onto the clipboard");
            break;
        case CopyResult::kOpenFailed:
            SetStatus("Error - Failed to open the clipboard");
            break;
        case CopyResult::kNoMemory:
            SetStatus("Error - Not enough memory to copy the code");
            break;
    }
}

CConverterDlg::CopyResult CConverterDlg::CopyToClipboard() {
    if (!OpenClipboard(window())) return CopyResult::kOpenFailed;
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
