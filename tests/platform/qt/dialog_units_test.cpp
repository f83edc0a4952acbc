// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog units to pixels on Qt: fractional base units, and a horizontal
// scale that widens the whole row.
#include <gtest/gtest.h>

#include "platform/qt/dialog_units.h"

namespace {

TEST(DialogUnits, KeepTheAverageWidthFractionalAndScaleTheWholeRow) {
    afx::DialogBaseUnits units{7.4, 15};
    EXPECT_EQ(units.ToPixelsX(438), 810);  // 810.3: not 438 x 7 / 4 = 767
    EXPECT_EQ(units.ToPixelsY(263), 493);  // 493.125
    EXPECT_EQ(units.ToPixelsX(0), 0);
    // Two controls that touch in dialog units touch in pixels.
    EXPECT_EQ(units.ToPixelsX(53) + units.WidthX(53, 41), units.ToPixelsX(94));
    units.x_scale = 1.25;
    EXPECT_EQ(units.ToPixelsX(438), 1013);  // 1012.9
    EXPECT_EQ(units.ToPixelsY(263), 493) << "the scale is horizontal only";
}

}  // namespace
