// SPDX-License-Identifier: GPL-3.0-or-later
// A handle on one control of a dialog, as GetDlgItem hands it out.
#pragma once

#include "platform/afx_types.h"
#include "platform/window_system.h"

class CWnd {
public:
    CWnd(afx::ControlAdapter& adapter, int id) : adapter_(adapter), id_(id) {}
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Enables or disables the control; returns TRUE if it was disabled.
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    int GetDlgCtrlID() const { return id_; }
    void SetFocus();
    HWND GetSafeHwnd() const { return adapter_.Handle(); }

    // Reads and writes the control's content, whatever its kind.
    afx::ControlAdapter& adapter() const { return adapter_; }

private:
    afx::ControlAdapter& adapter_;
    int id_;
};
