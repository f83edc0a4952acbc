#include "platform/data_exchange.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/dialog.h"
#include "platform/line_edit.h"
#include "platform/text_box.h"
#include "platform/win_app.h"

namespace afx {

std::optional<int> ParseDialogInteger(const std::string& text) {
    const std::string head = text.substr(0, 31);
    std::size_t i = 0;
    while (i < head.size() && (head[i] == ' ' || head[i] == '\t')) ++i;
    const char* start = head.c_str() + i;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(start, &end, 10);
    if (value == 0 && *start != '0') return std::nullopt;
    for (const char* p = end; *p != '\0'; ++p) {
        if (*p != ' ' && *p != '\t') return std::nullopt;
    }
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace afx

namespace {

std::string TextOf(QWidget* widget) {
    if (auto* box = qobject_cast<afx::TextBox*>(widget)) return box->Text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text().toStdString();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text().toStdString();
    return {};
}

// Writes a control only when its content differs, so an unchanged box keeps
// its caret and scroll position and a long text is not laid out again.
void SetTextOf(QWidget* widget, const std::string& text) {
    if (auto* box = qobject_cast<afx::TextBox*>(widget)) {
        if (box->Length() != text.size() || box->Text() != text) box->SetText(text);
        return;
    }
    const QString value = QString::fromStdString(text);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        if (edit->text() != value) edit->setText(value);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (label->text() != value) label->setText(value);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        if (button->text() != value) button->setText(value);
    }
}

void SelectAllOf(QWidget* widget) {
    if (auto* box = qobject_cast<afx::TextBox*>(widget)) box->SelectAll();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->selectAll();
}

}  // namespace

CWnd* CDataExchange::PrepareCtrl(int id) {
    last_control_ = id;
    return m_pDlgWnd->GetDlgItem(id);
}

void CDataExchange::Fail() {
    if (CWnd* control = m_pDlgWnd->GetDlgItem(last_control_)) {
        control->SetFocus();
        SelectAllOf(control->widget());
    }
    failed_ = true;
}

void DDX_Text(CDataExchange* pDX, int id, std::string& value) {
    if (pDX->Failed()) return;
    CWnd* control = pDX->PrepareCtrl(id);
    if (control == nullptr) return;
    if (pDX->m_bSaveAndValidate) {
        value = TextOf(control->widget());
    } else {
        SetTextOf(control->widget(), value);
    }
}

void DDX_Text(CDataExchange* pDX, int id, int& value) {
    if (pDX->Failed()) return;
    CWnd* control = pDX->PrepareCtrl(id);
    if (control == nullptr) return;
    if (pDX->m_bSaveAndValidate) {
        const std::optional<int> parsed = afx::ParseDialogInteger(TextOf(control->widget()));
        if (!parsed) {
            AfxMessageBox("Please enter an integer.", MB_OK | MB_ICONEXCLAMATION);
            pDX->Fail();
            return;
        }
        value = *parsed;
    } else {
        SetTextOf(control->widget(), std::to_string(value));
    }
}

void DDV_MaxChars(CDataExchange* pDX, std::string& value, int max_chars) {
    if (pDX->Failed()) return;
    CWnd* last = pDX->m_pDlgWnd->GetDlgItem(pDX->LastControl());
    const auto limit = static_cast<std::size_t>(max_chars);
    if (pDX->m_bSaveAndValidate && value.size() > limit) {
        AfxMessageBox("Please enter no more than " + std::to_string(max_chars) + " characters.",
                      MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
        return;
    }
    if (last == nullptr) return;
    if (auto* box = qobject_cast<afx::TextBox*>(last->widget())) box->SetLimitText(limit);
    if (auto* edit = qobject_cast<QLineEdit*>(last->widget())) edit->setMaxLength(max_chars);
}

void DDX_Check(CDataExchange* pDX, int id, BOOL& value) {
    if (pDX->Failed()) return;
    CWnd* control = pDX->PrepareCtrl(id);
    auto* box = control ? qobject_cast<QCheckBox*>(control->widget()) : nullptr;
    if (box == nullptr) return;
    if (pDX->m_bSaveAndValidate) {
        value = box->checkState() == Qt::Checked ? 1 : box->checkState() == Qt::PartiallyChecked ? 2 : 0;
    } else {
        if (value < 0 || value > 2) value = 0;
        box->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    }
}

void DDX_Radio(CDataExchange* pDX, int id, int& value) {
    if (pDX->Failed()) return;
    pDX->PrepareCtrl(id);
    // The group: from the first button on, the following controls in template
    // order up to the next one that starts a group; radio buttons only.
    std::vector<QRadioButton*> group;
    const auto& controls = pDX->m_pDlgWnd->dialog_template().controls;
    bool inside = false;
    for (const afx::ControlTemplate& c : controls) {
        if (!inside) {
            inside = c.id == id;
        } else if (c.styles & afx::style::WS_GROUP) {
            break;
        }
        if (inside && c.kind == afx::ControlKind::kRadioButton) {
            if (CWnd* w = pDX->m_pDlgWnd->GetDlgItem(c.id)) {
                group.push_back(qobject_cast<QRadioButton*>(w->widget()));
            }
        }
    }
    if (pDX->m_bSaveAndValidate) {
        value = -1;
        for (std::size_t k = 0; k < group.size(); ++k) {
            if (group[k] && group[k]->isChecked()) value = static_cast<int>(k);
        }
        return;
    }
    for (std::size_t k = 0; k < group.size(); ++k) {
        if (!group[k]) continue;
        // Auto-exclusive buttons refuse to be unchecked one by one.
        group[k]->setAutoExclusive(false);
        group[k]->setChecked(static_cast<int>(k) == value);
    }
    for (QRadioButton* button : group) {
        if (button) button->setAutoExclusive(true);
    }
}
