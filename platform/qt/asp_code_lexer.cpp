// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/asp_code_lexer.h"

#include <Qsci/qsciscintilla.h>

#include <QColor>

#include <string>

#include "platform/qt/asp_code_styles.h"
#include "platform/qt/text_box.h"

namespace afx {

namespace {

// Colours the generated ASP code for a Scintilla box. When the editor asks for a byte range to be
// styled, styleText moves back to the start of the line, fetches the bytes, lets StyleAspCode
// split them into runs and passes these on in order. Each setStyling call moves Scintilla's
// styling position forward by its length, so the lengths must add up to the fetched range.
constexpr int kPiece = 2;  // bytes per styled piece of a literal (measured best)

}  // namespace

AspCodeLexer::AspCodeLexer(QObject* parent) : QsciLexerCustom(parent) {}

QString AspCodeLexer::description(int style) const {
    switch (style) {
        case kDefault: return QStringLiteral("Default");
        case kDelimiter: return QStringLiteral("ASP delimiter");
        case kKeyword: return QStringLiteral("Keyword");
        case kString: return QStringLiteral("String");
        case kStringPiece: return QStringLiteral("String piece");
        // FitLexerToPalette skips style numbers whose description is empty, so a new style needs a
        // name here to get its palette colours.
        default: return {};
    }
}

QColor AspCodeLexer::defaultColor(int style) const {
    switch (style) {
        case kDelimiter: return QColor(0xA0, 0x00, 0x00);
        case kKeyword: return QColor(0x00, 0x00, 0xA0);
        // Both string styles must keep one colour, or literals would show stripes.
        case kString:
        case kStringPiece: return QColor(0x80, 0x40, 0x00);
        default: return QColor(Qt::black);
    }
}

QFont AspCodeLexer::defaultFont(int) const {
    return TextBoxFont();
}

void AspCodeLexer::styleText(int start, int end) {
    QsciScintilla* box = editor();
    if (box == nullptr || end <= start) return;
    // Every line of the generated code starts outside a literal, so styling
    // from the start of a line needs no state from before.
    const long line = box->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, start);
    start = static_cast<int>(box->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line));
    // Scintilla writes a closing NUL after the range; it lands on the string's own terminator.
    std::string text(static_cast<std::size_t>(end - start), '\0');
    box->SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, start, end, text.data());

    startStyling(start);
    for (const StyleRun& run : StyleAspCode(text)) {
        if (run.style != CodeStyle::kString) {
            setStyling(static_cast<int>(run.length), static_cast<int>(run.style));
            continue;
        }
        // A literal of 5 bytes becomes pieces of 2, 2 and 1, styled kString, kStringPiece,
        // kString.
        for (std::size_t p = 0, k = 0; p < run.length; p += kPiece, ++k) {
            const std::size_t piece = std::min<std::size_t>(kPiece, run.length - p);
            setStyling(static_cast<int>(piece), k % 2 ? kStringPiece : kString);
        }
    }
}

}  // namespace afx
