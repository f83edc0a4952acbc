// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/converter_dlg.h"

#include <QDialog>
#include <Qsci/qscilexerhtml.h>

#include "dialog/asp_code_lexer.h"

#include "dialog/converter_template.h"
#include "dialog/control_ids.h"
#include "dialog/status_texts.h"
#include "platform/resource_registry.h"
#include "platform/text_box.h"

CConverterDlg::CConverterDlg()
    : CDialog(ConverterDialogTemplate()), m_hIcon(afx::LoadIcon(IDR_MAINFRAME)) {}

CConverterDlg::~CConverterDlg() = default;

const afx::MessageMap& CConverterDlg::GetMessageMap() const {
    static const afx::MessageMap map =
        afx::MessageMap::Of<CConverterDlg>({
                                               {IDC_CONVERT, &CConverterDlg::OnConvert},
                                               {IDC_CLEAR, &CConverterDlg::OnClear},
                                               {IDC_PRESERVE_BREAKS, &CConverterDlg::OnPreserveLineBreaks},
                                               {IDC_USE_DEFAULT_NAME, &CConverterDlg::OnUseDefaultName},
                                               {IDC_METHOD_STRING, &CConverterDlg::OnMethodString},
                                               {IDC_METHOD_WRITE, &CConverterDlg::OnMethodResponseWrite},
                                               {IDC_COPY_CODE, &CConverterDlg::OnCopyCode},
                                           })
            .Notify(TTN_NEEDTEXTA, 0, &CConverterDlg::OnToolTipNeedText);
    return map;
}

BOOL CConverterDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    window()->setWindowIcon(m_hIcon);  // big and small icon alike
    EnableToolTips(TRUE);
    SetUpHighlighting();
    SetUpPasteAspAsHtml();

    SetOptions(quillvane::ConversionOptions{});  // the window's defaults, defined once
    m_strStatus = kInitialPrompt;
    UpdateData(FALSE);
    return TRUE;
}

void CConverterDlg::SetUpHighlighting() {
    const QFont fixed = afx::TextBoxFont();
    auto* html = qobject_cast<afx::TextBox*>(GetDlgItem(IDC_HTML_CODE)->widget());
    auto* html_lexer = new QsciLexerHTML(html);
    html_lexer->setFont(fixed);
    html_lexer->setDefaultFont(fixed);
    html->setLexer(html_lexer);
    auto* preview = qobject_cast<afx::TextBox*>(GetDlgItem(IDC_ASP_CODE)->widget());
    preview->setLexer(new AspCodeLexer(preview));
}

void CConverterDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_HTML_CODE, m_strHtml);
    DDV_MaxChars(pDX, m_strHtml, 2000000);
    DDX_Text(pDX, IDC_ASP_CODE, m_strAspCode);
    DDV_MaxChars(pDX, m_strAspCode, 600000);
    DDX_Text(pDX, IDC_STRING_NAME, m_strStringName);
    DDX_Text(pDX, IDC_CHARS_PER_LINE, m_nCharsPerLine);
    DDX_Check(pDX, IDC_PRESERVE_BREAKS, m_bPreserveLineBreaks);
    DDX_Check(pDX, IDC_USE_DEFAULT_NAME, m_bUseDefaultName);
    DDX_Check(pDX, IDC_STRIP_WHITESPACE, m_bStripWhitespace);
    DDX_Radio(pDX, IDC_METHOD_STRING, m_nMethod);
    DDX_Text(pDX, IDC_STATUS, m_strStatus);
    DDX_Check(pDX, IDC_ADD_DELIMITERS, m_bAddDelimiters);
}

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
    return MessageBox(text, caption, MB_ICONWARNING | MB_YESNO);
}
