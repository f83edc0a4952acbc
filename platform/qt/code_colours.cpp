// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/code_colours.h"

#include <algorithm>
#include <cmath>

#include <QPalette>
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintillabase.h>

namespace afx {

namespace {

double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.red()) + 0.7152 * Linear(rgb.green()) + 0.0722 * Linear(rgb.blue());
}

QColor Mix(const QColor& from, const QColor& to, double t) {
    const QColor a = from.toRgb(), b = to.toRgb();
    const auto channel = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

// The page colour the lexers are drawn for.
const QColor kDesignedPaper(Qt::white);

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Readable(const QColor& colour, const QColor& background, double ratio) {
    if (ContrastRatio(colour, background) >= ratio) return colour.toRgb();
    const QColor extreme = ContrastRatio(Qt::white, background) >= ContrastRatio(Qt::black, background)
                               ? QColor(Qt::white)
                               : QColor(Qt::black);
    // The smallest step towards the extreme that reaches the ratio.
    double low = 0, high = 1;
    for (int i = 0; i < 20; ++i) {
        const double mid = (low + high) / 2;
        (ContrastRatio(Mix(colour, extreme, mid), background) >= ratio ? high : low) = mid;
    }
    QColor result = Mix(colour, extreme, high);
    // Rounding to whole channels may land just short; one more nudge.
    if (ContrastRatio(result, background) < ratio) result = Mix(result, extreme, 0.05);
    return result;
}

void FitLexerToPalette(QsciLexer* lexer, const QPalette& palette) {
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    const bool dark = ContrastRatio(Qt::white, base) > ContrastRatio(Qt::black, base);
    lexer->setDefaultPaper(base);
    lexer->setDefaultColor(Readable(text, base));
    // The style of everything no other style claims.
    lexer->setPaper(base, QsciScintillaBase::STYLE_DEFAULT);
    lexer->setColor(Readable(text, base), QsciScintillaBase::STYLE_DEFAULT);
    for (int style = 0; style < 256; ++style) {
        if (style == QsciScintillaBase::STYLE_DEFAULT || lexer->description(style).isEmpty()) continue;
        // A style drawn on the plain page takes the palette's page; one with
        // a tinted page of its own (an embedded script) keeps the tint, faint
        // over a dark page.
        QColor paper = lexer->defaultPaper(style);
        if (paper == kDesignedPaper || paper == base) paper = base;
        else if (dark) paper = Mix(base, paper, 0.2);
        lexer->setPaper(paper, style);
        lexer->setColor(Readable(lexer->defaultColor(style), paper), style);
    }
}

}  // namespace afx
