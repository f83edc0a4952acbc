// SPDX-License-Identifier: GPL-3.0-or-later
// "Paste ASP Code as HTML": the HTML box's own paste, for code instead of
// markup. The clipboard's text is read as VBScript or as an ASP page, and
// the markup it writes goes in place of the box's selection, as a paste
// would put it there, and the status line says so. Code that cannot be read
// leaves the box as it was and says why in the status line.
#include <QAction>
#include <QKeySequence>

#include "dialog/converter_dlg.h"
#include "dialog/control_ids.h"
#include "dialog/status_texts.h"
#include "engine/reverse_engine.h"
#include "platform/clipboard.h"
#include "platform/text_box.h"

void CConverterDlg::SetUpPasteAspAsHtml() {
    auto* html = qobject_cast<afx::TextBox*>(GetDlgItem(IDC_HTML_CODE)->widget());
    auto* action = new QAction(QStringLiteral("Paste ASP Code as HTML"), html);
    action->setObjectName(QStringLiteral("paste_asp_as_html"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    action->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(action, &QAction::triggered, html, [this] { OnPasteAspAsHtml(); });
    html->addAction(action);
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
    SetStatus(kPastedAsHtml);
    auto* html = qobject_cast<afx::TextBox*>(GetDlgItem(IDC_HTML_CODE)->widget());
    html->PasteBytes(result.bytes);
}
