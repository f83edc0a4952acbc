// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/data_exchange.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/control_text.h"
#include "platform/window_system.h"
#include "platform/dialog.h"
#include "platform/win_app.h"

namespace afx {

// Accepts blanks, an optional sign, decimal digits and trailing blanks, looking at the first 31
// bytes only. "42 " gives 42, while "12a" and an empty text give nothing.
std::optional<int> ParseDialogInteger(const std::string& text) {
    const std::string head = text.substr(0, 31);
    std::size_t i = 0;
    while (i < head.size() && (head[i] == ' ' || head[i] == '\t')) ++i;
    const char* start = head.c_str() + i;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(start, &end, 10);
    // strtol also returns 0 when it finds no digits; a leading '0' tells a typed zero from a text
    // such as "abc".
    if (value == 0 && *start != '0') return std::nullopt;
    for (const char* p = end; *p != '\0'; ++p) {
        if (*p != ' ' && *p != '\t') return std::nullopt;
    }
    // Out-of-range input is clamped, not refused: with a 64-bit long, 3000000000 becomes INT_MAX,
    // and a 32-bit long has already been limited by strtol.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace afx

// Remembers the id even when no such control exists, because Fail and DDV_MaxChars act on the last
// one prepared.
CWnd* CDataExchange::PrepareCtrl(int id) {
    last_control_ = id;
    return m_pDlgWnd->GetDlgItem(id);
}

// Selects the offending text so that typing replaces it. The flag makes the later DDX and DDV
// calls here return at once, so the user sees one message per exchange.
void CDataExchange::Fail() {
    if (CWnd* control = m_pDlgWnd->GetDlgItem(last_control_)) {
        control->SetFocus();
        control->adapter().SelectAllText();
    }
    failed_ = true;
}

void DDX_Text(CDataExchange* pDX, int id, std::string& value) {
    if (pDX->Failed()) return;
    CWnd* control = pDX->PrepareCtrl(id);
    if (control == nullptr) return;
    if (pDX->m_bSaveAndValidate) {
        value = control->adapter().ReadText();
    } else {
        control->adapter().WriteText(value);
    }
}

void DDX_Text(CDataExchange* pDX, int id, int& value) {
    if (pDX->Failed()) return;
    CWnd* control = pDX->PrepareCtrl(id);
    if (control == nullptr) return;
    if (pDX->m_bSaveAndValidate) {
        const std::optional<int> parsed = afx::ParseDialogInteger(control->adapter().ReadText());
        // The caller's value keeps its old content on this path.
        if (!parsed) {
            AfxMessageBox("Please enter an integer.", MB_OK | MB_ICONEXCLAMATION);
            pDX->Fail();
            return;
        }
        value = *parsed;
    } else {
        control->adapter().WriteText(std::to_string(value));
    }
}

void DDV_MaxChars(CDataExchange* pDX, std::string& value, int max_chars) {
    if (pDX->Failed()) return;
    CWnd* last = pDX->m_pDlgWnd->GetDlgItem(pDX->LastControl());
    const auto limit = static_cast<std::size_t>(max_chars);
    // Characters as the box counts them, not bytes: a byte count is never
    // below it, so it only tells where no count is needed.
    if (pDX->m_bSaveAndValidate && value.size() > limit && afx::CharacterCount(value) > limit) {
        AfxMessageBox("Please enter no more than " + std::to_string(max_chars) + " characters.",
                      MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
        return;
    }
    if (last == nullptr) return;
    last->adapter().LimitText(max_chars);
}

void DDX_Check(CDataExchange* pDX, int id, BOOL& value) {
    if (pDX->Failed()) return;
    CWnd* control = pDX->PrepareCtrl(id);
    const std::optional<int> state = control ? control->adapter().ReadCheck() : std::nullopt;
    if (!state) return;
    if (pDX->m_bSaveAndValidate) {
        value = *state;
    } else {
        // Corrects the caller's variable too: a 7 is shown as unchecked and stays 0.
        if (value < 0 || value > 2) value = 0;
        control->adapter().WriteCheck(value);
    }
}

// value is the zero-based position of the checked button in the group that starts at id, or -1
// when none is checked.
void DDX_Radio(CDataExchange* pDX, int id, int& value) {
    if (pDX->Failed()) return;
    pDX->PrepareCtrl(id);
    // The group: from the first button on, the following controls in template
    // order up to the next one that starts a group; radio buttons only.
    std::vector<afx::ControlAdapter*> group;
    const auto& controls = pDX->m_pDlgWnd->dialog_template().controls;
    bool inside = false;
    for (const afx::ControlTemplate& c : controls) {
        if (!inside) {
            // The first control's own WS_GROUP is not tested, as it would end the group before it
            // began.
            inside = c.id == id;
        } else if (c.styles & WS_GROUP) {
            break;
        }
        if (inside && c.kind == afx::ControlKind::kRadioButton) {
            if (CWnd* w = pDX->m_pDlgWnd->GetDlgItem(c.id)) {
                group.push_back(&w->adapter());
            }
        }
    }
    if (pDX->m_bSaveAndValidate) {
        value = -1;
        for (std::size_t k = 0; k < group.size(); ++k) {
            if (group[k]->ReadCheck() == 1) value = static_cast<int>(k);
        }
        return;
    }
    // Writes every button, since WriteCheck leaves neighbours alone; a value of -1 clears the
    // whole group.
    for (std::size_t k = 0; k < group.size(); ++k) group[k]->WriteCheck(static_cast<int>(k) == value ? 1 : 0);
}
