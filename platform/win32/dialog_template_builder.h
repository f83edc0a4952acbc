// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog template in the form the Windows dialog manager reads: an
// extended template (DLGTEMPLATEEX and one DLGITEMTEMPLATEEX a control) built
// in memory from the same table the Linux window is made from, with the font
// named in it (DS_SETFONT), so that the dialog manager itself turns dialog
// units into pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/dialog_template.h"

namespace afx::win32 {

// The window's own styles: a caption with the system menu and the close box,
// centred on the screen, its own task-bar button; no minimise, maximise or
// sizing border.
inline constexpr uint32_t kDialogStyle = 0x80000000u /*WS_POPUP*/ | 0x00C00000u /*WS_CAPTION*/ |
                                         0x00080000u /*WS_SYSMENU*/ | 0x0800u /*DS_CENTER*/ |
                                         0x0040u /*DS_SETFONT*/ | 0x0004u /*DS_3DLOOK*/ |
                                         0x0080u /*DS_MODALFRAME*/;
inline constexpr uint32_t kDialogExStyle = 0x00040000u;  // WS_EX_APPWINDOW

// The window class a control of this kind is made of, as the template's
// predefined class ordinal: 0x0080 button, 0x0081 edit, 0x0082 static.
uint16_t ControlClassOrdinal(ControlKind kind);
// The styles the control is created with: the table's, plus WS_CHILD and
// WS_VISIBLE, plus what its kind implies (a picture's SS_BITMAP).
uint32_t ControlStyle(const ControlTemplate& control);

// The template's bytes, DWORD-aligned at the start of the vector's storage,
// ready for DialogBoxIndirectParamW / CreateDialogIndirectParamW. Captions
// are taken as UTF-8. A picture names its bitmap by resource id, which the
// dialog manager loads from the module the dialog is created for.
std::vector<uint32_t> BuildDialogTemplate(const DialogTemplate& dialog);

}  // namespace afx::win32
