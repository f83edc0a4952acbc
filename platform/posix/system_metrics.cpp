// SPDX-License-Identifier: GPL-3.0-or-later
// GetSystemMetrics where the system has none: the few sizes the dialog asks.
#include "platform/resource_registry.h"
#include "platform/win_names.h"

int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXICON:
        case SM_CYICON:
            return afx::kStandardIconSize;
        default:
            return 0;
    }
}
