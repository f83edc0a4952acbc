// SPDX-License-Identifier: GPL-3.0-or-later
// The Win32 names the window layer and the dialog are written in: handles,
// message-box types, styles of the template's controls, the tool-tip
// notification, the icon metrics, key codes.
//
// On Windows every one of them is the system's own, from <windows.h> and
// <commctrl.h>; elsewhere they are the emulation's in platform/posix/, with
// the system's values and layouts. Never both.
#pragma once

#include "platform/win_types.h"  // BOOL, TRUE, FALSE, IDOK, IDCANCEL, IDYES, IDNO

#ifdef _WIN32
#include <commctrl.h>
#else
#include "platform/posix/win32_names.h"
#endif
