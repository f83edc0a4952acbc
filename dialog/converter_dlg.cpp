// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/converter_dlg.h"

#include "dialog/converter_template.h"
#include "dialog/control_ids.h"
#include "dialog/status_texts.h"
#include "dialog/box_limits.h"
#include "platform/resource_registry.h"

// No window exists yet, so only the template and the icon are taken here; options, status and
// control setup wait for OnInitDialog.
CConverterDlg::CConverterDlg()
    : CDialog(ConverterDialogTemplate()), m_hIcon(afx::LoadIcon(IDR_MAINFRAME)) {}

CConverterDlg::~CConverterDlg() = default;

const afx::MessageMap& CConverterDlg::GetMessageMap() const {
    // Built on the first call and shared by later ones. OnConvert comes from CConvertCommand, the
    // other handlers from this class.
    static const afx::MessageMap map =
        afx::MessageMap::Of<CConverterDlg>({
                                               {IDC_CONVERT, &CConverterDlg::OnConvert},
                                               {IDC_CLEAR, &CConverterDlg::OnClear},
                                               {IDC_PRESERVE_BREAKS, &CConverterDlg::OnPreserveLineBreaks},
                                               {IDC_USE_DEFAULT_NAME, &CConverterDlg::OnUseDefaultName},
                                               {IDC_METHOD_STRING, &CConverterDlg::OnMethodString},
                                               {IDC_METHOD_WRITE, &CConverterDlg::OnMethodResponseWrite},
                                               {IDC_COPY_CODE, &CConverterDlg::OnCopyCode},
                                               {ID_EDIT_PASTE_ASP_AS_HTML, &CConverterDlg::OnPasteAspAsHtml},
                                           })
            .Notify(TTN_NEEDTEXTA, 0, &CConverterDlg::OnToolTipNeedText);
    return map;
}

BOOL CConverterDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    SetIcon(m_hIcon, TRUE);   // the big icon
    SetIcon(m_hIcon, FALSE);  // and the small one: the same 32 pixel image
    EnableToolTips(TRUE);
    SetUpHighlighting();
    SetUpPasteAspAsHtml();

    // The members must be filled before UpdateData(FALSE) copies them to the controls. Otherwise
    // the window would open with their initial values, such as m_nMethod at -1, with no method
    // chosen.
    SetOptions(quillvane::ConversionOptions{});  // the window's defaults, defined once
    m_strStatus = kInitialPrompt;
    UpdateData(FALSE);
    return TRUE;
}

// GetDlgItem needs the controls to exist, so this runs after CDialog::OnInitDialog.
void CConverterDlg::SetUpHighlighting() {
    GetDlgItem(IDC_HTML_CODE)->adapter().SetHighlighting(afx::Highlighting::kHtml);
    GetDlgItem(IDC_ASP_CODE)->adapter().SetHighlighting(afx::Highlighting::kAspCode);
}

// One list serves both directions: UpdateData(TRUE) fills the members from the controls,
// UpdateData(FALSE) the reverse. A new field needs just one line here.
void CConverterDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_HTML_CODE, m_strHtml);
    // The call names no control, so it has to stay directly after the DDX_Text of the box it
    // limits.
    DDV_MaxChars(pDX, m_strHtml, kHtmlBoxMaxChars);
    DDX_Text(pDX, IDC_ASP_CODE, m_strAspCode);
    // Set on the box, never checked: the preview's text is always the
    // program's own (see box_limits.h).
    if (!pDX->m_bSaveAndValidate) DDV_MaxChars(pDX, m_strAspCode, kPreviewMaxChars);
    DDX_Text(pDX, IDC_STRING_NAME, m_strStringName);
    DDX_Text(pDX, IDC_CHARS_PER_LINE, m_nCharsPerLine);
    DDX_Check(pDX, IDC_PRESERVE_BREAKS, m_bPreserveLineBreaks);
    DDX_Check(pDX, IDC_USE_DEFAULT_NAME, m_bUseDefaultName);
    DDX_Check(pDX, IDC_STRIP_WHITESPACE, m_bStripWhitespace);
    // Takes the first button of the group; the member is the chosen button's index, so
    // Response.Write gives 1.
    DDX_Radio(pDX, IDC_METHOD_STRING, m_nMethod);
    DDX_Text(pDX, IDC_STATUS, m_strStatus);
    DDX_Check(pDX, IDC_ADD_DELIMITERS, m_bAddDelimiters);
}

// This rewrites every exchanged control, not just the status line. Handlers call UpdateData(TRUE)
// first, as OnCopyCode does, or text typed since the last read would be replaced by the old member
// values.
void CConverterDlg::SetStatus(std::string text) {
    m_strStatus = std::move(text);
    UpdateData(FALSE);
}

void CConverterDlg::ExchangeFromControls() { UpdateData(TRUE); }
void CConverterDlg::ExchangeToControls() { UpdateData(FALSE); }

void CConverterDlg::Warn(const std::string& text, const std::string& caption) {
    MessageBox(text, caption, MB_ICONWARNING | MB_OK);
}

int CConverterDlg::Ask(const std::string& text, const std::string& caption) {
    // Without an MB_DEFBUTTON flag the first button, Yes, is the default.
    return MessageBox(text, caption, MB_ICONWARNING | MB_YESNO);
}
