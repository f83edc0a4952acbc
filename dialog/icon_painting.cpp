// SPDX-License-Identifier: GPL-3.0-or-later
// The window's icon: drawn centred in the client area while the window is
// minimised (where the window system leaves that to the program; X11 window
// managers draw minimised windows themselves), and handed out as the image
// for dragging the minimised window.
#include "dialog/converter_dlg.h"

POINT MinimisedIconPosition(int client_width, int client_height, int icon_cx, int icon_cy) {
    // Signed division truncating toward zero, as in C.
    return POINT{(client_width - icon_cx + 1) / 2, (client_height - icon_cy + 1) / 2};
}

void CConverterDlg::OnPaint() {
    if (IsIconic()) {
        CPaintDC dc(this);
        dc.EraseBackground();
        const int cx_icon = GetSystemMetrics(SM_CXICON);
        const int cy_icon = GetSystemMetrics(SM_CYICON);
        RECT rect;
        GetClientRect(&rect);
        const POINT at =
            MinimisedIconPosition(rect.right - rect.left, rect.bottom - rect.top, cx_icon, cy_icon);
        dc.DrawIcon(at.x, at.y, m_hIcon);
    } else {
        CDialog::OnPaint();
    }
}
