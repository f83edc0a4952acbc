// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/line_edit.h"

#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

namespace afx {

namespace {

// Refuses an edit (a keystroke, a paste, a drop) that would make the text
// wider than the box; the box then keeps the text it had before that edit.
class FitsBoxValidator : public QValidator {
public:
    explicit FitsBoxValidator(const LineEdit* box) : QValidator(nullptr), box_(box) {}
    State validate(QString& text, int&) const override {
        return box_->FitsWidth(text) ? Acceptable : Invalid;
    }

private:
    const LineEdit* box_;
};

}  // namespace

LineEdit::LineEdit(bool digits_only, bool auto_scroll, QWidget* parent)
    : QLineEdit(parent), digits_only_(digits_only), auto_scroll_(auto_scroll) {
    if (!auto_scroll_) {
        auto* validator = new FitsBoxValidator(this);
        validator->setParent(this);
        setValidator(validator);
    }
}

bool LineEdit::FitsWidth(const QString& text) const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QMargins margins = textMargins();
    const int room = area.width() - margins.left() - margins.right() - 4;
    return fontMetrics().horizontalAdvance(text) <= room;
}

void LineEdit::keyPressEvent(QKeyEvent* event) {
    if (digits_only_ && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const QString typed = event->text();
        if (!typed.isEmpty() && typed.at(0).isPrint() && !(typed.at(0) >= u'0' && typed.at(0) <= u'9')) {
            event->accept();  // refused, as a digits-only box does
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace afx
