// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog units to pixels. A horizontal unit is a quarter of the font's
// average character width, a vertical unit an eighth of its height. The
// average width is kept fractional, and a horizontal scale (at least 1)
// widens the whole template when the font needs more room than its
// rectangles give (see caption_fit.h).
#pragma once

#include <cmath>

namespace afx {

struct DialogBaseUnits {
    double x;             // average character width, pixels
    double y;             // character height, pixels
    double x_scale = 1;   // widens every horizontal position and width

    // Edges are rounded, widths are differences of rounded edges, so that
    // controls that touch in dialog units touch in pixels.
    int ToPixelsX(int units) const { return static_cast<int>(std::lround(units * x * x_scale / 4)); }
    int ToPixelsY(int units) const { return static_cast<int>(std::lround(units * y / 8)); }
    int WidthX(int left, int width) const { return ToPixelsX(left + width) - ToPixelsX(left); }
    int HeightY(int top, int height) const { return ToPixelsY(top + height) - ToPixelsY(top); }
};

}  // namespace afx
