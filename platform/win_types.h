// SPDX-License-Identifier: GPL-3.0-or-later
// The handful of Win32 types and constants the engine's interface is written
// in. On Windows they are the system's own, from <windows.h>; elsewhere they
// are defined here, with the system's values. Never both: the window layer
// takes them from here too (platform/win_names.h), so each has one definition.
#pragma once

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
typedef int BOOL;
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
// Message-box results.
#define IDOK 1
#define IDCANCEL 2
#define IDYES 6
#define IDNO 7
#endif
