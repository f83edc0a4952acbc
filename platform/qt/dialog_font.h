// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog's font on Qt, and its base units (see dialog_units.h).
#pragma once

#include "platform/qt/dialog_units.h"

class QFont;

namespace afx {

// Base units of a font: the width of the 52 letters A-Z a-z over 52, and the
// font's height.
DialogBaseUnits BaseUnitsOf(const QFont& font);

// The named family at the size when the system has it, else the desktop's
// own user-interface family (the application font) at that size.
QFont DialogFont(const char* family, int point_size);

}  // namespace afx
