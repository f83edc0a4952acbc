// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/tool_tip_placement.h"

#include <algorithm>

#include <QApplication>
#include <QScreen>
#include <QToolTip>
#include <QWidget>

namespace afx {

// Finds the toolkit's visible tip and moves a tip next to its control, working in global
// coordinates.
QWidget* ShownToolTip() {
    if (!QToolTip::isVisible()) return nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // Qt's tip class is private, so it can only be recognised by its class name.
        if (top->isVisible() && top->inherits("QTipLabel")) return top;
    }
    return nullptr;
}

void PlaceCentredBelow(QWidget* tip, const QWidget* control) {
    // Placed by its frame, which is what move() positions.
    const QSize size = tip->frameGeometry().size();
    const QPoint below = control->mapToGlobal(QPoint(control->width() / 2, control->height()));
    QPoint at(below.x() - size.width() / 2, below.y() + 2);
    if (const QScreen* screen = control->screen()) {
        const QRect area = screen->availableGeometry();
        // QRect::right() is left + width - 1, hence the + 1. For a tip wider than the screen, the
        // inner max keeps the upper bound from dropping below the lower, which std::clamp forbids;
        // the tip then starts at the left edge.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
        if (at.y() + size.height() > area.bottom() + 1) {
            // A control top at 700 and a tip 30 high give 668, the same gap of 2 as below.
            at.setY(control->mapToGlobal(QPoint(0, 0)).y() - size.height() - 2);
        }
    }
    tip->move(at);
}

}  // namespace afx
