// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/screen_fit.h"

#include <algorithm>

#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace afx {

// Works out how a window and its frame fit a screen: margins such as those from ExpectedFrame are
// taken off the work area to get the client's room, and added around the client before it is
// centred.
QMargins ExpectedFrame(const QWidget* window) {
    const QStyle* style = window->style();
    const int title = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    // At least 1, even where the style reports no frame width.
    const int border = std::max(1, style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window));
    return QMargins(border, title + border, border, border);
}

QSize RoomOnScreen(const QScreen* screen, const QMargins& frame) {
    if (screen == nullptr) return {};
    const QRect area = screen->availableGeometry();
    // A frame larger than the work area gives 0, not a negative size.
    return QSize(std::max(0, area.width() - frame.left() - frame.right()),
                 std::max(0, area.height() - frame.top() - frame.bottom()));
}

QPoint CentredIn(const QRect& area, const QSize& size, const QMargins& frame) {
    const int outer_width = size.width() + frame.left() + frame.right();
    const int outer_height = size.height() + frame.top() + frame.bottom();
    // In an area 1000 wide starting at 0, an outer width of 1200 gives -100, which max raises to
    // 0, so the excess runs off the right.
    return QPoint(std::max(area.left(), area.left() + (area.width() - outer_width) / 2),
                  std::max(area.top(), area.top() + (area.height() - outer_height) / 2));
}

}  // namespace afx
