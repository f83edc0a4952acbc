// SPDX-License-Identifier: GPL-3.0-or-later
// A handle on one control of a dialog, as GetDlgItem hands it out.
#pragma once

#include <memory>

#include "platform/afx_types.h"

class QWidget;
namespace afx {
class ControlAdapter;
}

class CWnd {
public:
    CWnd(std::unique_ptr<afx::ControlAdapter> adapter, int id);
    ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Enables or disables the control; returns TRUE if it was disabled.
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    int GetDlgCtrlID() const { return id_; }
    void SetFocus();

    QWidget* widget() const { return widget_; }
    // Reads and writes the control's content, whatever its kind.
    afx::ControlAdapter& adapter() const { return *adapter_; }

private:
    std::unique_ptr<afx::ControlAdapter> adapter_;
    QWidget* widget_;
    int id_;
};
