// SPDX-License-Identifier: GPL-3.0-or-later
// Colours the generated code in the preview: the ASP delimiters, the few
// VBScript words the converter writes, and string literals. Literals are
// styled in short pieces of alternating, identical-looking styles: the
// toolkit measures a styled run in time that grows with the square of its
// length, and a one-line page makes a literal of half a megabyte.
#pragma once

#include <Qsci/qscilexercustom.h>

class AspCodeLexer : public QsciLexerCustom {
    Q_OBJECT

public:
    enum Style { kDefault = 0, kDelimiter = 1, kKeyword = 2, kString = 3, kStringPiece = 4 };

    explicit AspCodeLexer(QObject* parent = nullptr);

    const char* language() const override { return "ASP code"; }
    QString description(int style) const override;
    QColor defaultColor(int style) const override;
    QFont defaultFont(int style) const override;
    void styleText(int start, int end) override;
};
