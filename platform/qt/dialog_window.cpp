// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialog_window.h"

#include "platform/dialog.h"

namespace afx {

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

}  // namespace afx
