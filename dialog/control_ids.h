// SPDX-License-Identifier: GPL-3.0-or-later
// Identifiers of the converter dialog, its controls and the program's
// resources.
#pragma once

#include "platform/afx_types.h"

inline constexpr int IDD_CONVERTER_DIALOG = 102;
inline constexpr int IDR_MAINFRAME = 128;
inline constexpr int IDB_LOGO = 129;

inline constexpr int IDC_CONVERT = 3;
inline constexpr int IDC_CLEAR = 4;
inline constexpr int IDC_COPY_CODE = 6;
inline constexpr int IDC_HTML_CODE = 1000;
inline constexpr int IDC_ASP_CODE = 1001;
inline constexpr int IDC_STRING_NAME = 1004;
inline constexpr int IDC_USE_DEFAULT_NAME = 1005;
inline constexpr int IDC_PRESERVE_BREAKS = 1007;
inline constexpr int IDC_STRIP_WHITESPACE = 1008;
inline constexpr int IDC_CHARS_PER_LINE = 1010;
inline constexpr int IDC_CHARS_LABEL = 1011;
inline constexpr int IDC_METHOD_STRING = 1016;
inline constexpr int IDC_METHOD_WRITE = 1017;
inline constexpr int IDC_STATUS = 1018;
inline constexpr int IDC_ADD_DELIMITERS = 1019;
inline constexpr int IDC_LOGO = 1021;

// The HTML box's "Paste ASP Code as HTML" (context menu, Ctrl+Shift+V).
inline constexpr int ID_EDIT_PASTE_ASP_AS_HTML = 32771;
