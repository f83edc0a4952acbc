// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/wnd.h"

#include <QWidget>

#include "platform/control_adapters.h"

CWnd::CWnd(std::unique_ptr<afx::ControlAdapter> adapter, int id)
    : adapter_(std::move(adapter)), widget_(adapter_->widget()), id_(id) {}

CWnd::~CWnd() = default;

BOOL CWnd::EnableWindow(BOOL enable) {
    const BOOL was_disabled = widget_->isEnabled() ? FALSE : TRUE;
    widget_->setEnabled(enable != FALSE);
    return was_disabled;
}

BOOL CWnd::IsWindowEnabled() const { return widget_->isEnabled() ? TRUE : FALSE; }

void CWnd::SetFocus() { widget_->setFocus(Qt::OtherFocusReason); }
