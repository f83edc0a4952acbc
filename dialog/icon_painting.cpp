// SPDX-License-Identifier: GPL-3.0-or-later
// The window's icon: drawn centred in the client area while the window is
// minimised (where the window system leaves that to the program; X11 window
// managers draw minimised windows themselves), and handed out as the image
// for dragging the minimised window.
#include <QPainter>

#include "dialog/converter_dlg.h"

QPoint MinimisedIconPosition(int client_width, int client_height, int icon_cx, int icon_cy) {
    // Signed division truncating toward zero, as in C.
    return QPoint((client_width - icon_cx + 1) / 2, (client_height - icon_cy + 1) / 2);
}

void CConverterDlg::OnPaint() {
    if (IsIconic()) {
        QPainter dc(window());
        dc.eraseRect(window()->rect());
        const QSize icon(32, 32);  // the standard icon size
        const QRect client = window()->rect();
        const QPoint at =
            MinimisedIconPosition(client.width(), client.height(), icon.width(), icon.height());
        dc.drawPixmap(at, m_hIcon.pixmap(icon));
    } else {
        CDialog::OnPaint();
    }
}

QIcon CConverterDlg::OnQueryDragIcon() { return m_hIcon; }
