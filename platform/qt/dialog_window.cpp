// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/dialog_window.h"

#include <QIcon>
#include <QPainter>

#include "platform/dialog.h"
#include "platform/resource_registry.h"

namespace afx {

// Hands the window's close requests and paint events to the owning dialog, and lends the dialog's
// paint handler three drawing calls. Those work only inside paintEvent, which keeps the event in
// painting_ while OnPaint runs; at other times they return without drawing.
DialogWindow::DialogWindow(CDialog& owner) : QDialog(nullptr), owner_(owner) {}

void DialogWindow::reject() { owner_.OnCommand(IDCANCEL); }

void DialogWindow::paintEvent(QPaintEvent* event) {
    painting_ = event;
    owner_.OnPaint();
    painting_ = nullptr;
}

void DialogWindow::DefaultPaint() {
    if (painting_) QDialog::paintEvent(painting_);
}

void DialogWindow::EraseBackground() {
    if (painting_ == nullptr) return;
    QPainter dc(this);
    dc.eraseRect(rect());
}

void DialogWindow::DrawIcon(int x, int y, const QIcon& icon) {
    if (painting_ == nullptr) return;
    QPainter dc(this);
    const QSize size(kStandardIconSize, kStandardIconSize);
    dc.drawPixmap(QPoint(x, y), icon.pixmap(size));
}

}  // namespace afx
