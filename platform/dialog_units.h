// Dialog units to pixels. A horizontal unit is a quarter of the font's
// average character width, a vertical unit an eighth of its height, each
// product rounded as the platform's MulDiv rounds.
#pragma once

class QFont;

namespace afx {

struct DialogBaseUnits {
    int x;  // average character width, pixels
    int y;  // character height, pixels

    int ToPixelsX(int units) const { return MulDiv(units, x, 4); }
    int ToPixelsY(int units) const { return MulDiv(units, y, 8); }

    static int MulDiv(int value, int numerator, int denominator) {
        const long long product = static_cast<long long>(value) * numerator;
        const long long half = denominator / 2;
        return static_cast<int>(product >= 0 ? (product + half) / denominator
                                             : (product - half) / denominator);
    }
};

// Base units of a font: the width of the 52 letters A-Z a-z over 26, halved
// and rounded; the font's height.
DialogBaseUnits BaseUnitsOf(const QFont& font);

// The named family at the size when the system has it, else the system's
// sans-serif at that size.
QFont DialogFont(const char* family, int point_size);

}  // namespace afx
