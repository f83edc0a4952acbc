// SPDX-License-Identifier: GPL-3.0-or-later
// A one-line edit box. `digits_only` refuses typed characters other than
// digits (pasted text is taken as it is); without `auto_scroll` the text
// cannot grow beyond the box's visible width: a keystroke or an insertion
// that would overflow it is refused, and the text stays as it was.
#pragma once

#include <QLineEdit>

namespace afx {

class LineEdit : public QLineEdit {
    Q_OBJECT

public:
    LineEdit(bool digits_only, bool auto_scroll, QWidget* parent = nullptr);

    // True when `text` fits the box's visible width.
    bool FitsWidth(const QString& text) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:

    bool digits_only_;
    bool auto_scroll_;
};

}  // namespace afx
