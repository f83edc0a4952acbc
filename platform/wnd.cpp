#include "platform/wnd.h"

#include <QWidget>

BOOL CWnd::EnableWindow(BOOL enable) {
    const BOOL was_disabled = widget_->isEnabled() ? FALSE : TRUE;
    widget_->setEnabled(enable != FALSE);
    return was_disabled;
}

BOOL CWnd::IsWindowEnabled() const { return widget_->isEnabled() ? TRUE : FALSE; }

void CWnd::SetFocus() { widget_->setFocus(Qt::OtherFocusReason); }
