// SPDX-License-Identifier: GPL-3.0-or-later
// The one place the window layer includes <windows.h> (on Windows), and
// where the macros it brings that would rename the layer's own names are
// undone. Elsewhere the same names come from the emulation in
// platform/posix/. Include platform/win_names.h for the whole set.
#pragma once

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// <windows.h> renames these to their W forms wherever they are seen, and the
// window layer and the dialog have members and functions of these names
// (CDialog::MessageBox, afx::LoadIcon, ...). Undone here, right after the one
// include, so the names stay as written; the backends call the system's
// functions by their W names.
#undef MessageBox
#undef LoadIcon
#undef LoadBitmap
#undef LoadString
#else
#include "platform/posix/win32_names.h"
#endif
