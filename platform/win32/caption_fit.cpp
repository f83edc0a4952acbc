// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/caption_fit.h"

#include <cmath>

#include "platform/control_text.h"
#include "platform/win32/text_encoding.h"

namespace afx::win32 {

int NeededWidth(HWND control, ControlKind kind, const std::string& text) {
    // Zero never raises the factor, so edit boxes, pictures and empty captions do not widen the
    // dialog.
    if (text.empty() || kind == ControlKind::kEdit || kind == ControlKind::kPicture) return 0;
    HDC dc = GetDC(control);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    // A fresh device context does not carry the control's font, so measuring without this would
    // give the wrong widths. The old object goes back before the context is released.
    HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    int widest = 0;
    const std::wstring shown = WideFromUtf8(VisibleCaption(text));
    std::size_t start = 0;
    // "OK\nCancel" has 9 units: the passes measure 0 to 2 and 3 to 9, then start becomes 10 and
    // the loop ends. A trailing line feed adds an empty line of width 0.
    while (start <= shown.size()) {
        std::size_t end = shown.find(L'\n', start);
        if (end == std::wstring::npos) end = shown.size();
        SIZE size{};
        GetTextExtentPoint32W(dc, shown.c_str() + start, static_cast<int>(end - start), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
        start = end + 1;
    }
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    const int average = metrics.tmAveCharWidth;
    switch (kind) {
        case ControlKind::kCheckBox:
        case ControlKind::kRadioButton:
            // The check mark, the gap after it and room for the focus frame.
            return widest + GetSystemMetrics(SM_CXMENUCHECK) + average + 2;
        case ControlKind::kPushButton:
            return widest + 2 * (GetSystemMetrics(SM_CXEDGE) + average);
        case ControlKind::kGroupBox:
            return widest + 2 * average + 2;
        case ControlKind::kStatic:
            // A sunken frame takes a pixel or two each side.
            return widest + ((GetWindowLongW(control, GWL_STYLE) & SS_SUNKEN) ? 4 : 0);
        default:
            return 0;
    }
}

double WideningFactor(HWND dialog, const DialogTemplate& dialog_template) {
    // The dialog manager makes the children in template order.
    double factor = 1.0;
    HWND control = GetWindow(dialog, GW_CHILD);
    for (const ControlTemplate& c : dialog_template.controls) {
        // Windows and template entries are paired by position alone, so the walk stops when the
        // windows run out.
        if (control == nullptr) break;
        RECT r;
        GetWindowRect(control, &r);
        const int width = r.right - r.left;
        int needed = NeededWidth(control, c.kind, c.caption);
        for (const std::string& text : c.also_shows) {
            needed = std::max(needed, NeededWidth(control, c.kind, text));
        }
        // The worst control decides: 100 pixels needed in a width of 80 gives 1.25. A control of
        // zero width is skipped to avoid dividing by it.
        if (width > 0) factor = std::max(factor, static_cast<double>(needed) / width);
        control = GetWindow(control, GW_HWNDNEXT);
    }
    return factor;
}

void WidenDialog(HWND dialog, double factor) {
    if (factor <= 1.0) return;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r;
        GetWindowRect(child, &r);
        // GetWindowRect gives screen coordinates, while SetWindowPos takes a child's position in
        // its parent's client area.
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
        // Both edges are rounded, not the width, so controls that touch still touch. At 1.25,
        // edges 10 and 33 become 13 and 41, and a neighbour starting at 33 also moves to 41.
        const int left = static_cast<int>(std::lround(r.left * factor));
        const int right = static_cast<int>(std::lround(r.right * factor));
        SetWindowPos(child, nullptr, left, r.top, right - left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT frame;
    GetWindowRect(dialog, &frame);
    RECT client;
    GetClientRect(dialog, &client);
    // Only the client area is scaled, since the borders keep their size. A client width of 400 at
    // 1.25 gives 100 extra pixels, and the window moves left by 50.
    const int extra = static_cast<int>(std::lround(client.right * factor)) - client.right;
    SetWindowPos(dialog, nullptr, frame.left - extra / 2, frame.top, frame.right - frame.left + extra,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace afx::win32
