// Tool tips: the eleven texts, keyed by the id of the control they describe,
// and the handler that hands one out while its control is enabled.
#include <cstring>

#include "dialog/converter_dlg.h"
#include "dialog/resource.h"
#include "platform/resources.h"

void RegisterToolTipStrings() {
    auto& strings = afx::ProgramResources().strings;
    strings[IDC_CONVERT] = "Convert code to ASP";
    strings[IDC_CLEAR] = "Clear code";
    strings[IDC_COPY_CODE] = "Copy the ASP code to the clipboard";
    strings[IDC_STRING_NAME] = "Name of the ASP string";
    strings[IDC_USE_DEFAULT_NAME] = "Customize the ASP string";
    strings[IDC_PRESERVE_BREAKS] = "Perserve HTML Line breaks";
    strings[IDC_STRIP_WHITESPACE] = "Remove extra spaces and tabs between tags";
    strings[IDC_CHARS_PER_LINE] =
        "Lines will be longer than this number (line breaks at closing tags)";
    strings[IDC_METHOD_STRING] = "Assign the HTML code to an ASP string";
    strings[IDC_METHOD_WRITE] = "Response.Write() the HTML code";
    strings[IDC_ADD_DELIMITERS] = "Include ASP delimiters";
}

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
