// SPDX-License-Identifier: GPL-3.0-or-later
// Tool tips: the handler that hands out a control's text from the program's
// string table (see app/program_resources.cpp) while the control is enabled.
#include <cstring>

#include "dialog/converter_dlg.h"
#include "platform/resource_registry.h"

BOOL CConverterDlg::OnToolTipNeedText(UINT, NMHDR* pNMHDR, LRESULT*) {
    auto* pTTT = reinterpret_cast<TOOLTIPTEXTA*>(pNMHDR);
    if (!(pTTT->uFlags & TTF_IDISHWND)) return FALSE;
    const int id = static_cast<int>(pNMHDR->idFrom);
    std::string text;
    if (!afx::LoadString(id, &text)) return FALSE;
    CWnd* control = GetDlgItem(id);
    if (control == nullptr || control->IsWindowEnabled() != 1) return FALSE;
    // Every text fits the record's buffer; a longer one would be cut there.
    const std::size_t n = std::min(text.size(), sizeof pTTT->szText - 1);
    std::memcpy(pTTT->lpszText, text.data(), n);
    pTTT->lpszText[n] = '\0';
    return TRUE;
}
