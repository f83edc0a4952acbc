// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/static_text.h"

#include <QPainter>
#include <QStyle>

namespace afx {

// Paints a label itself only when its single line is too wide, and otherwise leaves it to QLabel;
// the width test, the eliding and the drawing share one text rectangle.
QRect StaticText::TextArea() const {
    const int m = margin();
    return contentsRect().adjusted(m, m, -m, -m);
}

bool StaticText::Overflows() const {
    const QString all = text();
    // Text with a line break never counts as too wide, so it takes QLabel's path.
    return !all.contains(u'\n') && fontMetrics().horizontalAdvance(all) > TextArea().width();
}

QString StaticText::ShownText() const {
    if (!Overflows()) return text();
    return fontMetrics().elidedText(text(), Qt::ElideRight, TextArea().width());
}

void StaticText::paintEvent(QPaintEvent* event) {
    if (!Overflows()) {
        QLabel::paintEvent(event);
        return;
    }
    // QLabel's painting is skipped from here on, so the frame must be drawn too.
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, TextArea(), Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                          ShownText(), foregroundRole());
}

}  // namespace afx
