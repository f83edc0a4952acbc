// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/disabled_check_box.h"

#include <uxtheme.h>

#include <string>

namespace afx::win32 {

namespace {

// A check box or radio button of the plain layout: the box on the left, one
// line of text after it, centred on the control's height; no image, no
// right-to-left reading.
bool IsPlainCheckBox(HWND button, bool* radio) {
    wchar_t name[16] = {};
    GetClassNameW(button, name, 16);
    if (lstrcmpiW(name, L"Button") != 0) return false;
    const LONG style = GetWindowLongW(button, GWL_STYLE);
    switch (style & BS_TYPEMASK) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE: *radio = false; break;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: *radio = true; break;
        default: return false;
    }
    if (style & (BS_PUSHLIKE | BS_LEFTTEXT | BS_MULTILINE | BS_BITMAP | BS_ICON)) return false;
    const LONG across = style & BS_CENTER, down = style & BS_VCENTER;
    if ((across != 0 && across != BS_LEFT) || (down != 0 && down != BS_VCENTER)) return false;
    return (GetWindowLongW(button, GWL_EXSTYLE) & (WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LAYOUTRTL)) == 0;
}

// The control's dots per inch: its monitor's where the system says
// (Windows 10 1607 on), else the screen's.
int DpiOf(HWND window, HDC dc) {
    using DpiForWindow = UINT(WINAPI*)(HWND);
    static const auto dpi_for_window = reinterpret_cast<DpiForWindow>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    const UINT dpi = dpi_for_window != nullptr ? dpi_for_window(window) : 0;
    return dpi != 0 ? static_cast<int>(dpi) : GetDeviceCaps(dc, LOGPIXELSY);
}

// DrawState's drawing of the caption into its bitmap, which is as wide as
// the room the caption has.
BOOL CALLBACK DrawCaption(HDC dc, LPARAM text, WPARAM flags, int cx, int cy) {
    RECT area{0, 0, cx, cy};
    DrawTextW(dc, reinterpret_cast<LPCWSTR>(text), -1, &area, static_cast<UINT>(flags));
    return TRUE;
}

}  // namespace

LRESULT DrawDisabledCheckBox(const NMCUSTOMDRAW& draw) {
    HWND button = draw.hdr.hwndFrom;
    bool radio = false;
    if (draw.dwDrawStage != CDDS_PREPAINT || draw.hdc == nullptr || IsWindowEnabled(button) ||
        GetWindowTheme(button) != nullptr || !IsPlainCheckBox(button, &radio)) {
        return CDRF_DODEFAULT;
    }
    HDC dc = draw.hdc;
    RECT client{};
    GetClientRect(button, &client);
    // The background and colours the parent gives the button.
    HWND parent = GetParent(button);
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(button)));
    if (brush == nullptr) {
        brush = reinterpret_cast<HBRUSH>(DefWindowProcW(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                        reinterpret_cast<LPARAM>(button)));
    }
    FillRect(dc, &client, brush);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0));
    HGDIOBJ old_font = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));

    // The box: 13 pixels at 96 dpi, centred on the control's height.
    const int box = 12 * DpiOf(button, dc) / 96 + 1;
    const int height = client.bottom - client.top;
    RECT mark{client.left, client.top + (height - box) / 2, client.left + box, 0};
    mark.bottom = mark.top + box;
    const LRESULT check = SendMessageW(button, BM_GETCHECK, 0, 0);
    UINT state = DFCS_INACTIVE;
    if (radio) {
        state |= DFCS_BUTTONRADIO;
    } else {
        state |= check == BST_INDETERMINATE ? DFCS_BUTTON3STATE : DFCS_BUTTONCHECK;
    }
    if (check == BST_CHECKED || check == BST_INDETERMINATE) state |= DFCS_CHECKED;
    DrawFrameControl(dc, &mark, DFC_BUTTON, state);

    // The caption, half a digit's width and the button's one pixel of text
    // margin after the box, embossed as the system draws disabled text, in
    // all the room to the control's right edge.
    const int length = GetWindowTextLengthW(button);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(button, text.data(), length + 1)));
    if (!text.empty()) {
        INT digit = 0;
        GetCharWidth32W(dc, L'0', L'0', &digit);
        const int left = client.left + box + digit / 2 + 1;
        UINT flags = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
        if (SendMessageW(button, WM_QUERYUISTATE, 0, 0) & UISF_HIDEACCEL) flags |= DT_HIDEPREFIX;
        if (left < client.right) {
            DrawStateW(dc, nullptr, DrawCaption, reinterpret_cast<LPARAM>(text.c_str()), flags, left, client.top,
                       client.right - left, height, DST_COMPLEX | DSS_DISABLED);
        }
    }
    SelectObject(dc, old_font);
    return CDRF_SKIPDEFAULT;
}

}  // namespace afx::win32
