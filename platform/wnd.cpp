// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/wnd.h"

// Forwards enabling and focus to the control's adapter; EnableWindow reads the state first,
// returning TRUE if previously disabled.
BOOL CWnd::EnableWindow(BOOL enable) {
    const BOOL was_disabled = adapter_.IsEnabled() ? FALSE : TRUE;
    adapter_.Enable(enable != FALSE);
    return was_disabled;
}

BOOL CWnd::IsWindowEnabled() const { return adapter_.IsEnabled() ? TRUE : FALSE; }

void CWnd::SetFocus() { adapter_.SetFocus(); }
