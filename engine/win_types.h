// The handful of class-library types and constants the engine's interface is
// written in. Guarded so that the window layer may declare the same ones.
#pragma once

#ifndef QUILLVANE_WIN_TYPES_DEFINED
#define QUILLVANE_WIN_TYPES_DEFINED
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
