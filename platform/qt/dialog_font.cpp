// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/dialog_font.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

namespace afx {

// Supplies the font of a dialog and the base units measured from it: the mean advance of the 52
// Latin letters and the line height rounded up. Letters 364 pixels wide in all give 7.
DialogBaseUnits BaseUnitsOf(const QFont& font) {
    const QFontMetricsF metrics(font);
    const qreal letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return DialogBaseUnits{letters / 52, std::ceil(metrics.height())};
}

QFont DialogFont(const char* family, int point_size) {
    QFont font = QApplication::font();
    if (QFontDatabase::families().contains(QString::fromLatin1(family))) {
        font.setFamily(QString::fromLatin1(family));
    } else {
        // The application's family stays; the hint only steers Qt's choice of a substitute.
        font.setStyleHint(QFont::SansSerif);
    }
    font.setPointSize(point_size);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

}  // namespace afx
