// SPDX-License-Identifier: GPL-3.0-or-later
// Captions shown whole in whatever font the system gives the dialog. The
// template's sizes are dialog units of Tahoma 9; where the system's font is
// wider (Wine's stand-in for Tahoma, say), a caption would be cut or wrapped.
// Then the whole dialog is widened evenly, as the Linux window is: the
// positions and widths of every control and of the window grow by one factor.
#pragma once

#include "platform/win_types.h"  // <windows.h>

#include <string>

#include "platform/dialog_template.h"

namespace afx::win32 {

// Pixels a control of the template's kind needs across to show `text` (UTF-8,
// '&' marking a mnemonic; every line of it) in the control's font, with its
// check mark or frame.
int NeededWidth(HWND control, ControlKind kind, const std::string& text);

// The factor by which the dialog must be widened so that every control's
// captions (and the other texts it shows) fit; 1 when they all fit.
double WideningFactor(HWND dialog, const DialogTemplate& dialog_template);

// Widens the dialog and its controls by `factor` (> 1), keeping the window's
// centre where it was.
void WidenDialog(HWND dialog, double factor);

}  // namespace afx::win32
