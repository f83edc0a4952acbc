/*
 * Measures a Qt font to get the base units that dialog units are scaled by, and chooses the font
 * itself.
 */
#include "platform/dialog_units.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace afx {

DialogBaseUnits BaseUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    // Integer steps round the half up: 364 pixels give 14 per letter, then (14 + 1) / 2 = 7.
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return DialogBaseUnits{(letters / 26 + 1) / 2, metrics.height()};
}

QFont DialogFont(const char* family, int point_size) {
    QFont font;
    // Checked first because Qt silently substitutes another font for an unknown family.
    if (QFontDatabase::families().contains(QString::fromLatin1(family))) {
        font.setFamily(QString::fromLatin1(family));
    } else {
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setStyleHint(QFont::SansSerif);
    }
    font.setPointSize(point_size);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

}  // namespace afx
