// SPDX-License-Identifier: GPL-3.0-or-later
// Colours of the code boxes that stay readable on any desktop palette: the
// boxes take the palette's base colour as their page, and every style of a
// highlighter keeps its hue but is lightened or darkened until it stands out
// from its background by at least the contrast that WCAG asks of text.
#pragma once

#include <QColor>

class QPalette;
class QsciLexer;

namespace afx {

// The least contrast ratio between a style's text and its background.
inline constexpr double kMinimumContrast = 4.5;

// WCAG 2 contrast ratio of two colours, from 1 (same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// `colour` moved towards black or white (whichever stands out more from
// `background`) just far enough to reach `ratio`; unchanged if it already does.
QColor Readable(const QColor& colour, const QColor& background, double ratio = kMinimumContrast);

// Gives every style of `lexer` that it describes a page from `palette` and a
// readable text colour; the lexer's own colours are the starting point.
void FitLexerToPalette(QsciLexer* lexer, const QPalette& palette);

}  // namespace afx
