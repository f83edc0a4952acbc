// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/dialog_template.h"

// The converter window: caption, font, size and its 23 controls in tab order.
const afx::DialogTemplate& ConverterDialogTemplate();
