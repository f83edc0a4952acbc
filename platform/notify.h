// Notification records a dialog receives from its tool tips.
#pragma once

#include <cstdint>

#include "platform/afx_types.h"

typedef intptr_t LRESULT;

struct NMHDR {
    void* hwndFrom;    // the notifying window
    uintptr_t idFrom;  // with TTF_IDISHWND: the CWnd* of the tool's control
    UINT code;
};

// The tool-tip text request, in its 8-bit form.
struct TOOLTIPTEXTA {
    NMHDR hdr;
    char* lpszText;     // where the text goes; points at szText
    char szText[80];
    void* hinst;
    UINT uFlags;
    intptr_t lParam;
};

inline constexpr UINT TTN_NEEDTEXTA = static_cast<UINT>(-520);
inline constexpr UINT TTF_IDISHWND = 0x0001;
inline constexpr UINT TTF_CENTERTIP = 0x0002;
