// SPDX-License-Identifier: GPL-3.0-or-later
// Types and constants of the class library that the dialog code is written
// against. BOOL and the message-box results are the engine's own (a header
// with no code, so the window layer still links nothing of the engine).
#pragma once

#include <cstdint>

#include "engine/win_types.h"  // BOOL, TRUE, FALSE and the message-box results

typedef unsigned int UINT;

// Message-box types: buttons in the low nibble, icon in the next.
inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_ICONERROR = 0x0010;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr UINT MB_ICONINFORMATION = 0x0040;
inline constexpr UINT MB_TYPEMASK = 0x000F;
inline constexpr UINT MB_ICONMASK = 0x00F0;

// The help command that F1 raises.
inline constexpr int ID_HELP = 0xE146;
// Help context of a dialog: this base plus the template's resource id.
inline constexpr unsigned HID_BASE_RESOURCE = 0x20000;
