// SPDX-License-Identifier: GPL-3.0-or-later
// How wide a control must be for its caption to show whole, in the font and
// style it really has. The dialog widens its template's horizontal scale
// until every control is at least that wide.
#pragma once

#include <QString>

class QWidget;

namespace afx {

// Pixels the control needs across to show its caption (every line of it)
// with its indicator and the style's frame and margins; 0 for a control
// without a caption.
int NeededWidth(const QWidget* control);
// The same for a text the control shows at other times (a status line's
// messages): the width it would need with `text` as its caption.
int NeededWidth(const QWidget* control, const QString& text);

}  // namespace afx
