// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/asp_code_lexer.h"

#include <Qsci/qsciscintilla.h>

#include <QColor>
#include "platform/text_box.h"

#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr int kPiece = 2;  // bytes per styled piece of a literal (measured best)

bool IsWordByte(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.';
}

bool IsKeyword(std::string_view word) {
    for (std::string_view k : {"Dim", "Response.Write", "vbcrlf", "_"}) {
        if (word == k) return true;
    }
    return false;
}

}  // namespace

AspCodeLexer::AspCodeLexer(QObject* parent) : QsciLexerCustom(parent) {}

QString AspCodeLexer::description(int style) const {
    switch (style) {
        case kDefault: return QStringLiteral("Default");
        case kDelimiter: return QStringLiteral("ASP delimiter");
        case kKeyword: return QStringLiteral("Keyword");
        case kString: return QStringLiteral("String");
        case kStringPiece: return QStringLiteral("String piece");
        default: return {};
    }
}

QColor AspCodeLexer::defaultColor(int style) const {
    switch (style) {
        case kDelimiter: return QColor(0xA0, 0x00, 0x00);
        case kKeyword: return QColor(0x00, 0x00, 0xA0);
        case kString:
        case kStringPiece: return QColor(0x80, 0x40, 0x00);
        default: return QColor(Qt::black);
    }
}

QFont AspCodeLexer::defaultFont(int) const {
    return afx::TextBoxFont();
}

void AspCodeLexer::styleText(int start, int end) {
    QsciScintilla* box = editor();
    if (box == nullptr || end <= start) return;
    // Every line of the generated code starts outside a literal, so styling
    // from the start of a line needs no state from before.
    const long line = box->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, start);
    start = static_cast<int>(box->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line));
    std::string text(static_cast<std::size_t>(end - start), '\0');
    box->SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, start, end, text.data());

    startStyling(start);
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = text[i];
        if (c == '"') {
            // A literal: "" inside it is an escaped quote.
            std::size_t j = i + 1;
            while (j < n) {
                if (text[j] == '"' && j + 1 < n && text[j + 1] == '"') {
                    j += 2;
                } else if (text[j] == '"' || text[j] == '\r' || text[j] == '\n') {
                    break;
                } else {
                    ++j;
                }
            }
            if (j < n && text[j] == '"') ++j;
            for (std::size_t p = i, k = 0; p < j; p += kPiece, ++k) {
                const std::size_t piece = std::min<std::size_t>(kPiece, j - p);
                setStyling(static_cast<int>(piece), k % 2 ? kStringPiece : kString);
            }
            i = j;
        } else if ((c == '<' && i + 1 < n && text[i + 1] == '%') ||
                   (c == '%' && i + 1 < n && text[i + 1] == '>')) {
            setStyling(2, kDelimiter);
            i += 2;
        } else if (IsWordByte(c)) {
            std::size_t j = i;
            while (j < n && IsWordByte(text[j])) ++j;
            setStyling(static_cast<int>(j - i),
                       IsKeyword(std::string_view(text).substr(i, j - i)) ? kKeyword : kDefault);
            i = j;
        } else {
            setStyling(1, kDefault);
            ++i;
        }
    }
}
