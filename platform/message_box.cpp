// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/message_box.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QString>

namespace afx {

namespace {

QMessageBox::Icon IconOf(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONERROR: return QMessageBox::Critical;
        case MB_ICONQUESTION: return QMessageBox::Question;
        case MB_ICONEXCLAMATION: return QMessageBox::Warning;
        case MB_ICONINFORMATION: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

// Gives the keyboard back to the owner's window when a box closes. A window
// manager does so itself; with none (a bare X server, some kiosk sessions)
// the X focus falls back to the root window, the owner stays inactive, its
// mnemonics do not match, and Alt+letter types the letter into its box.
class GiveFocusBack {
public:
    explicit GiveFocusBack(QWidget* owner) : owner_(owner ? owner->window() : nullptr) {}
    ~GiveFocusBack() {
        if (owner_ && owner_->isVisible()) owner_->activateWindow();
    }
    GiveFocusBack(const GiveFocusBack&) = delete;
    GiveFocusBack& operator=(const GiveFocusBack&) = delete;

private:
    QPointer<QWidget> owner_;
};

class RealMessageBoxes final : public MessageBoxResponder {
public:
    int Show(QWidget* owner, const std::string& text, const std::string& caption,
             UINT type) override {
        const GiveFocusBack give_back(owner);
        QMessageBox box(IconOf(type), QString::fromStdString(caption),
                        QString::fromStdString(text), QMessageBox::NoButton, owner);
        box.setTextFormat(Qt::PlainText);
        if ((type & MB_TYPEMASK) == MB_YESNO) {
            QPushButton* yes = box.addButton(QMessageBox::Yes);
            box.addButton(QMessageBox::No);
            box.setDefaultButton(yes);
            box.exec();
            return box.clickedButton() == yes ? IDYES : IDNO;
        }
        box.setDefaultButton(box.addButton(QMessageBox::Ok));
        box.exec();
        return IDOK;
    }
};

RealMessageBoxes g_real_boxes;
MessageBoxResponder* g_responder = &g_real_boxes;

}  // namespace

MessageBoxResponder* SetMessageBoxResponder(MessageBoxResponder* responder) {
    MessageBoxResponder* old = g_responder == &g_real_boxes ? nullptr : g_responder;
    g_responder = responder ? responder : &g_real_boxes;
    return old;
}

int ShowMessageBox(QWidget* owner, const std::string& text, const std::string& caption,
                   UINT type) {
    return g_responder->Show(owner, text, caption, type);
}

}  // namespace afx
