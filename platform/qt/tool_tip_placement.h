// SPDX-License-Identifier: GPL-3.0-or-later
// Where a tool tip stands: centred below the control it describes, moved
// as little as needed to stay on the control's screen.
#pragma once

class QWidget;

namespace afx {

// The tool tip now shown by the toolkit, or null.
QWidget* ShownToolTip();

// Moves `tip` so that it is centred below `control`; where that would leave
// the screen, it is shifted sideways to stay on it, and shown above the
// control when there is no room below.
void PlaceCentredBelow(QWidget* tip, const QWidget* control);

}  // namespace afx
