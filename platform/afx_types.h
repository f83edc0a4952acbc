// SPDX-License-Identifier: GPL-3.0-or-later
// Types and constants of the class library that the dialog code is written
// against: the Win32 names (platform/win_names.h) and the library's own ids.
#pragma once

#include "platform/win_names.h"

// The help command that F1 raises.
inline constexpr int ID_HELP = 0xE146;
// Help context of a dialog: this base plus the template's resource id.
inline constexpr unsigned HID_BASE_RESOURCE = 0x20000;
