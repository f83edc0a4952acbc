// SPDX-License-Identifier: GPL-3.0-or-later
// Colours the generated code in the preview with the runs of
// asp_code_styles.h. Literals are styled in short pieces of alternating, identical-looking styles: the
// toolkit measures a styled run in time that grows with the square of its
// length, and a one-line page makes a literal of half a megabyte.
#pragma once

#include <Qsci/qscilexercustom.h>

#include "platform/qt/asp_code_styles.h"

namespace afx {

class AspCodeLexer : public QsciLexerCustom {
    Q_OBJECT

public:
    // The scanner's styles, and a second string style that looks the same.
    enum Style {
        kDefault = static_cast<int>(CodeStyle::kDefault),
        kDelimiter = static_cast<int>(CodeStyle::kDelimiter),
        kKeyword = static_cast<int>(CodeStyle::kKeyword),
        kString = static_cast<int>(CodeStyle::kString),
        kStringPiece = 4,
    };

    explicit AspCodeLexer(QObject* parent = nullptr);

    const char* language() const override { return "ASP code"; }
    QString description(int style) const override;
    QColor defaultColor(int style) const override;
    QFont defaultFont(int style) const override;
    void styleText(int start, int end) override;
};

}  // namespace afx
