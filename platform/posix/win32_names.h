// SPDX-License-Identifier: GPL-3.0-or-later
// The Win32 names of platform/win_names.h where there is no Win32: defined
// with the system's values and layouts, so that the dialog's source is the
// same on every system. The one function, GetSystemMetrics, is
// system_metrics.cpp's. Include platform/win_names.h, not this header.
#pragma once

#include <cstddef>
#include <cstdint>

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

typedef unsigned int UINT;
typedef int32_t LONG;
typedef uint32_t DWORD;
typedef uintptr_t UINT_PTR;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef void* HANDLE;

// Handles: pointers to types that are never defined, so that each kind is a
// type of its own and none converts to another.
struct HWND__;
typedef HWND__* HWND;
struct HICON__;
typedef HICON__* HICON;
typedef HICON HCURSOR;
struct HBITMAP__;
typedef HBITMAP__* HBITMAP;
struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;

struct POINT {
    LONG x;
    LONG y;
};

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

// Message-box types: buttons in the low nibble, icon in the next.
#define MB_OK 0x00000000
#define MB_YESNO 0x00000004
#define MB_ICONHAND 0x00000010
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONQUESTION 0x00000020
#define MB_ICONEXCLAMATION 0x00000030
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONASTERISK 0x00000040
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_TYPEMASK 0x0000000F
#define MB_ICONMASK 0x000000F0

// Window, edit, button and static styles of the template's controls.
#define WS_DISABLED 0x08000000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_BORDER 0x00800000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define ES_MULTILINE 0x0004L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_READONLY 0x0800L
#define ES_WANTRETURN 0x1000L
#define ES_NUMBER 0x2000L
#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_AUTOCHECKBOX 0x00000003L
#define BS_GROUPBOX 0x00000007L
#define BS_AUTORADIOBUTTON 0x00000009L
#define SS_LEFT 0x00000000L
#define SS_CENTER 0x00000001L
#define SS_BITMAP 0x0000000EL
#define SS_SUNKEN 0x00001000L

// The window's icons.
#define WM_SETICON 0x0080
#define ICON_SMALL 0
#define ICON_BIG 1
#define SM_CXICON 11
#define SM_CYICON 12
int GetSystemMetrics(int index);

// Notifications: the header every one starts with, and the tool tip's
// request for a text, in its 8-bit form.
struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;  // with TTF_IDISHWND: the id of the tool's control
    UINT code;
};

struct TOOLTIPTEXTA {
    NMHDR hdr;
    char* lpszText;  // where the text goes; points at szText
    char szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};

#define TTN_FIRST (0U - 520U)
#define TTN_NEEDTEXTA (TTN_FIRST - 0)
// The tool is a control of the dialog (rather than a region of one).
#define TTF_IDISHWND 0x0001
#define TTF_CENTERTIP 0x0002

// Virtual-key codes of the keys the layer names; letters are their
// upper-case ASCII codes.
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_ESCAPE 0x1B
#define VK_END 0x23
#define VK_F1 0x70
