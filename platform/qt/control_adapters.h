// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt controls a template makes, one small adapter per kind: it creates
// the control's widget and reads and writes what the dialog's code exchanges
// with it (see ControlAdapter in window_system.h).
#pragma once

#include <functional>
#include <memory>

#include "platform/dialog_template.h"
#include "platform/window_system.h"

class QWidget;

namespace afx {

// The Qt side of every adapter: its widget, and its clicks.
class QtControl : public ControlAdapter {
public:
    explicit QtControl(QWidget* widget) : widget_(widget) {}

    QWidget* widget() const { return widget_; }
    // Buttons: `command` runs on each click.
    virtual void OnClick(std::function<void()>) {}

    HWND Handle() const override;
    bool IsEnabled() const override;
    void Enable(bool enable) override;
    bool IsVisible() const override;
    void SetFocus() override;
    RECT Rect() const override;

private:
    QWidget* widget_;
};

// Creates the widget of `control` as a child of `parent`, with its caption,
// and the adapter for its kind.
std::unique_ptr<QtControl> MakeControl(const ControlTemplate& control, QWidget* parent);

}  // namespace afx
