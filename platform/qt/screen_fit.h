// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping a window on its screen: the room a screen's work area leaves for a
// window once the desktop has added its title bar and borders, and where a
// window of a given size stands centred in it.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

namespace afx {

// The frame a window manager is likely to put around `window`: a title bar
// of the style's height above, a thin border on the other sides. Qt learns
// the real frame only once the window is shown; this stands in for it before.
QMargins ExpectedFrame(const QWidget* window);

// The largest client area that, with `frame` around it, fits `screen`'s work
// area (the screen less its panels). Empty without a screen.
QSize RoomOnScreen(const QScreen* screen, const QMargins& frame);

// The position (of the frame's top-left corner, as QWidget::move takes it) that
// centres a client of `size` with `frame` around it in `area`, kept inside
// `area` at its top and left edge where it is too big to centre.
QPoint CentredIn(const QRect& area, const QSize& size, const QMargins& frame);

}  // namespace afx
