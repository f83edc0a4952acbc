// SPDX-License-Identifier: GPL-3.0-or-later
// "Paste ASP Code as HTML": the HTML box's own paste, for code instead of
// markup. The clipboard's text is read as VBScript or as an ASP page, and
// the markup it writes goes in place of the box's selection, as a paste
// would put it there, and the status line says so. Code that cannot be read
// leaves the box as it was and says why in the status line.
#include "dialog/converter_dlg.h"
#include "dialog/control_ids.h"
#include "dialog/status_texts.h"
#include "engine/reverse/reverse.h"
#include "platform/clipboard.h"

void CConverterDlg::SetUpPasteAspAsHtml() {
    const auto& controls = dialog_template().controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].id != IDC_HTML_CODE) continue;
        native_window()->AddCommand(i, ID_EDIT_PASTE_ASP_AS_HTML, "Paste ASP Code as HTML",
                                    afx::KeyChord{'V', true, true, false});
    }
}

void CConverterDlg::OnPasteAspAsHtml() {
    // Whatever the boxes hold now is what a status change shows again.
    UpdateData(TRUE);
    std::string code;
    if (!afx::ClipboardText(&code) || code.empty()) {
        SetStatus(kNoCodeOnClipboard);
        return;
    }
    const quillvane::ReverseResult result = quillvane::ReverseAsp(code);
    if (!result.ok) {
        SetStatus(PasteErrorStatus(std::to_string(result.line), std::to_string(result.column),
                                   result.message));
        return;
    }
    if (result.bytes.find('\0') != std::string::npos) {
        SetStatus(kCodeWritesNul);
        return;
    }
    // The status first: its exchange shows the boxes as they were read, so
    // the paste that follows is not undone by it.
    SetStatus(result.answered_by_variable.empty() ? std::string(kPastedAsHtml)
                                                  : PastedFromVariableStatus(result.answered_by_variable));
    GetDlgItem(IDC_HTML_CODE)->adapter().PasteText(result.bytes);
}
