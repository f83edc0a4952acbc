// SPDX-License-Identifier: GPL-3.0-or-later
// A disabled check box (or radio button) drawn in the classic look, without
// a visual style (the classic theme, a high-contrast scheme), with its
// caption embossed across the whole width of the control. The button's own
// drawing embosses the caption in a bitmap only as wide as the measured
// text; where the embossed glyphs come out wider than that (Wine's), the
// caption loses its last letter. Everything else about the control stays
// the button's: its class, its check state, its keys and its role.
#pragma once

#include "platform/win_types.h"  // <windows.h>

#include <commctrl.h>

namespace afx::win32 {

// The answer to a button's NM_CUSTOMDRAW for the stage in `draw`: for a
// disabled, unthemed check box or radio button of the plain layout (box on
// the left, one line of text centred), at CDDS_PREPAINT, the control drawn
// here and CDRF_SKIPDEFAULT; for every other control and stage,
// CDRF_DODEFAULT.
LRESULT DrawDisabledCheckBox(const NMCUSTOMDRAW& draw);

}  // namespace afx::win32
