// SPDX-License-Identifier: GPL-3.0-or-later
// Notification records a dialog receives from its tool tips.
#pragma once

#include <cstdint>

#include "platform/afx_types.h"

typedef intptr_t LRESULT;

struct NMHDR {
    uintptr_t idFrom;  // with TTF_IDISHWND: the id of the tool's control
    UINT code;
};

// The tool-tip text request, in its 8-bit form.
struct TOOLTIPTEXTA {
    NMHDR hdr;
    char* lpszText;  // where the text goes; points at szText
    char szText[80];
    UINT uFlags;
};

inline constexpr UINT TTN_NEEDTEXTA = static_cast<UINT>(-520);
// The tool is a control of the dialog (rather than a region of one).
inline constexpr UINT TTF_IDISHWND = 0x0001;
