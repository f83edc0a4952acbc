// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/message_box.h"

#include <QMessageBox>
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

class RealMessageBoxes final : public MessageBoxResponder {
public:
    int Show(QWidget* owner, const std::string& text, const std::string& caption,
             UINT type) override {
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
