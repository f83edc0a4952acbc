// SPDX-License-Identifier: GPL-3.0-or-later
// CLEAR and COPY CODE. EXIT, Esc and the close box are the dialog's
// inherited OnOK and OnCancel.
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
    switch (afx::CopyToClipboard(GetSafeHwnd(), m_strAspCode)) {
        case afx::ClipboardWrite::kCopied:
            SetStatus(kCopied);
            break;
        case afx::ClipboardWrite::kOpenFailed:
            SetStatus(kClipboardOpenFailed);
            break;
        case afx::ClipboardWrite::kNoMemory:
            SetStatus(kClipboardNoMemory);
            break;
    }
}
