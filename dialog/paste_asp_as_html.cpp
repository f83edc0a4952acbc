// SPDX-License-Identifier: GPL-3.0-or-later
// "Paste ASP Code as HTML": the HTML box's own paste, for code instead of
// markup. The clipboard's text is read as VBScript or as an ASP page, and
// the markup it writes goes in place of the box's selection, as a paste
// would put it there, and the status line says so. Code that cannot be read
// leaves the box as it was and says why in the status line; text that holds
// no code at all (no "<%", no Response.Write, no server-side directive or
// script, and nothing the way back reads) is said to be no code.
#include <cctype>
#include <string_view>

#include "dialog/converter_dlg.h"
#include "dialog/control_ids.h"
#include "dialog/status_texts.h"
#include "engine/reverse/reverse.h"
#include "platform/clipboard.h"

namespace {

// True when `text` holds `word` in any case, as VBScript and the server
// read their words.
bool HoldsNoCase(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (std::size_t at = 0; at + word.size() <= text.size(); ++at) {
        std::size_t k = 0;
        while (k < word.size() &&
               std::tolower(static_cast<unsigned char>(text[at + k])) == word[k]) {
            ++k;
        }
        if (k == word.size()) return true;
    }
    return false;
}

// True when `text` holds nothing that marks code: no ASP block's "<%", no
// Response.Write, no server-side directive ("<!--", blanks, '#') and no
// server-side script (runat).
bool LooksLikeNoCode(std::string_view text) {
    if (text.find("<%") != std::string_view::npos) return false;
    if (HoldsNoCase(text, "response.write") || HoldsNoCase(text, "runat")) return false;
    for (std::size_t at = text.find("<!--"); at != std::string_view::npos; at = text.find("<!--", at + 1)) {
        std::size_t k = at + 4;
        while (k < text.size() && (text[k] == ' ' || text[k] == '\t' || text[k] == '\r' || text[k] == '\n')) ++k;
        if (k < text.size() && text[k] == '#') return false;
    }
    return true;
}

}  // namespace

void CConverterDlg::SetUpPasteAspAsHtml() {
    const auto& controls = dialog_template().controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].id != IDC_HTML_CODE) continue;
        // H: the access keys of the edit menus' own items (Undo, Redo, Cut,
        // Copy, Paste, Delete, Select All) leave it free on both systems.
        native_window()->AddCommand(i, ID_EDIT_PASTE_ASP_AS_HTML, "Paste ASP Code as &HTML",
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
    if (!result.ok && LooksLikeNoCode(code)) {
        // Prose, or markup: the reader's complaint about it as VBScript
        // would only puzzle.
        SetStatus(kNoCodeOnClipboard);
        return;
    }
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
