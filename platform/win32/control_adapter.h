// SPDX-License-Identifier: GPL-3.0-or-later
// A control of a Win32 dialog as the window layer sees it: its text as UTF-8
// (the control holds UTF-16), its check state, enabling, focus and place.
#pragma once

#include "platform/win_types.h"  // <windows.h>

#include <memory>

#include "platform/dialog_template.h"
#include "platform/window_system.h"

namespace afx::win32 {

class DialogHost;

// Edit boxes write text the program sets when the loop next turns (through
// `host`), and only if it still differs from what they show then: a command
// that sets a box twice (CONVERT gives the HTML box the working copy and
// takes it back) costs no layout of a long text. Reading gives the text set.
std::unique_ptr<ControlAdapter> MakeControlAdapter(HWND control, const ControlTemplate& entry, DialogHost& host);

// The text of a window as UTF-8, and a window's text set from UTF-8.
std::string WindowTextUtf8(HWND window);
void SetWindowTextUtf8(HWND window, const std::string& utf8);

}  // namespace afx::win32
