// SPDX-License-Identifier: GPL-3.0-or-later
// The layer's opaque handles on Qt: an HWND stands for a QWidget, an HICON
// for a QIcon and an HBITMAP for a QPixmap that the backend keeps. Only the
// Qt backend (and the tests about Qt-only matters) look through them.
#pragma once

#include "platform/win_names.h"

class QIcon;
class QPixmap;
class QWidget;

namespace afx::qt {

inline HWND HandleOf(const QWidget* widget) {
    return reinterpret_cast<HWND>(const_cast<QWidget*>(widget));
}
inline QWidget* WidgetOf(HWND window) { return reinterpret_cast<QWidget*>(window); }

inline HICON HandleOf(const QIcon* icon) { return reinterpret_cast<HICON>(const_cast<QIcon*>(icon)); }
inline const QIcon* IconOf(HICON icon) { return reinterpret_cast<const QIcon*>(icon); }

inline HBITMAP HandleOf(const QPixmap* pixmap) {
    return reinterpret_cast<HBITMAP>(const_cast<QPixmap*>(pixmap));
}
inline const QPixmap* PixmapOf(HBITMAP bitmap) { return reinterpret_cast<const QPixmap*>(bitmap); }

}  // namespace afx::qt
