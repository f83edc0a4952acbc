// SPDX-License-Identifier: GPL-3.0-or-later
// The handful of class-library types and constants the engine's interface is
// written in. The window layer takes them from here too, so that each has one
// definition.
#pragma once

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
