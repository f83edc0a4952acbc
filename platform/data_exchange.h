// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog data exchange: moves values between a dialog's controls and its
// members, in either direction, one call per control in a fixed order. An
// exchange from the controls stops at the first value it refuses: the user is
// told in a box, the control gets the focus with its text selected, and the
// later calls do nothing.
#pragma once

#include <optional>
#include <string>

#include "platform/afx_types.h"

class CDialog;
class CWnd;

class CDataExchange {
public:
    CDataExchange(CDialog* dialog, BOOL save_and_validate)
        : m_bSaveAndValidate(save_and_validate), m_pDlgWnd(dialog) {}

    BOOL m_bSaveAndValidate;  // TRUE: controls to members
    CDialog* m_pDlgWnd;

    // Remembers the control a later DDV_ check refers to.
    CWnd* PrepareCtrl(int id);
    // Focuses the last prepared control, selects its text, stops the exchange.
    void Fail();
    bool Failed() const { return failed_; }
    int LastControl() const { return last_control_; }

private:
    int last_control_ = 0;
    bool failed_ = false;
};

void DDX_Text(CDataExchange* pDX, int id, std::string& value);
void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDV_MaxChars(CDataExchange* pDX, std::string& value, int max_chars);
void DDX_Check(CDataExchange* pDX, int id, BOOL& value);
void DDX_Radio(CDataExchange* pDX, int id, int& value);

namespace afx {
// How an integer box's text is read: at most its first 31 characters, blanks
// and tabs skipped, then a base-10 strtol saturated to int. Empty when the
// text is refused: a 0 result whose first character is not the digit 0, or
// anything but blanks and tabs after the number.
std::optional<int> ParseDialogInteger(const std::string& text);
}  // namespace afx
