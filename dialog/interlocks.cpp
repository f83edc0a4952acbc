// SPDX-License-Identifier: GPL-3.0-or-later
// The option interlocks: the line width and the strip option matter only
// while line breaks are not kept, the custom name only under the ASP string
// method with the default name off. Method clicks also empty the preview.
#include "dialog/converter_dlg.h"
#include "dialog/control_ids.h"

void CConverterDlg::OnPreserveLineBreaks() {
    UpdateData(TRUE);
    const BOOL enable = m_bPreserveLineBreaks != 0 ? FALSE : TRUE;
    GetDlgItem(IDC_CHARS_PER_LINE)->EnableWindow(enable);
    GetDlgItem(IDC_CHARS_LABEL)->EnableWindow(enable);
    GetDlgItem(IDC_STRIP_WHITESPACE)->EnableWindow(enable);
    if (m_bPreserveLineBreaks != 0) m_bStripWhitespace = 0;
    UpdateData(FALSE);
}

void CConverterDlg::OnUseDefaultName() {
    UpdateData(TRUE);
    GetDlgItem(IDC_STRING_NAME)->EnableWindow(m_bUseDefaultName == 0 ? TRUE : FALSE);
    UpdateData(FALSE);
}

void CConverterDlg::OnMethodString() {
    UpdateData(TRUE);
    GetDlgItem(IDC_USE_DEFAULT_NAME)->EnableWindow(TRUE);
    OnUseDefaultName();
    m_strAspCode.clear();
    UpdateData(FALSE);
}

void CConverterDlg::OnMethodResponseWrite() {
    UpdateData(TRUE);
    GetDlgItem(IDC_STRING_NAME)->EnableWindow(FALSE);
    GetDlgItem(IDC_USE_DEFAULT_NAME)->EnableWindow(FALSE);
    m_strAspCode.clear();
    UpdateData(FALSE);
}
