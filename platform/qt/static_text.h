// SPDX-License-Identifier: GPL-3.0-or-later
// A static text control. A one-line text wider than the control is shown
// from its start and cut at the right with an ellipsis, rather than centred
// with both ends cut off, so that the start of a long message (a status
// line's "Error - line L, column C: ...") stays readable. The control's text
// stays whole: the exchange and assistive technology read all of it.
#pragma once

#include <QLabel>

namespace afx {

class StaticText : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    // What the control draws: its text, or the start of it with an ellipsis.
    QString ShownText() const;
    // True when the text is too wide and is shown from its start.
    bool Overflows() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect TextArea() const;
};

}  // namespace afx
