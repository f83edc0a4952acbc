// A handle on one control of a dialog, as GetDlgItem hands it out.
#pragma once

#include "platform/afx_types.h"
#include "platform/dialog_template.h"

class QWidget;

class CWnd {
public:
    CWnd(QWidget* widget, const afx::ControlTemplate* control)
        : widget_(widget), control_(control) {}

    // Enables or disables the control; returns TRUE if it was disabled.
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    int GetDlgCtrlID() const { return control_ ? control_->id : 0; }
    void SetFocus();

    QWidget* widget() const { return widget_; }
    const afx::ControlTemplate* control() const { return control_; }

private:
    QWidget* widget_;
    const afx::ControlTemplate* control_;
};
