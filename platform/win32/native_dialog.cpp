// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/native_dialog.h"

#include "platform/win32/control_adapter.h"

namespace afx::win32 {

// Joins the host's window to a CDialog. Calls from the dialog go down to host_, while commands,
// tip requests and paint requests come back up through the DialogEvents overrides. Create has to
// succeed before a control is used: it fills controls_ in template order, and that position is the
// index callers pass.
Win32Dialog::Win32Dialog(CDialog& dialog) : dialog_(dialog), host_(dialog.dialog_template(), *this) {}

bool Win32Dialog::Create() {
    if (!host_.Create(GetModuleHandleW(nullptr))) return false;
    const DialogTemplate& t = dialog_.dialog_template();
    for (std::size_t i = 0; i < t.controls.size(); ++i) {
        HWND control = host_.control_at(i);
        if (control == nullptr) return false;
        controls_.push_back(MakeControlAdapter(control, t.controls[i], host_));
    }
    return true;
}

bool Win32Dialog::IsMinimised() const { return IsIconic(host_.window()) != FALSE; }

RECT Win32Dialog::ClientRect() const {
    RECT r{};
    GetClientRect(host_.window(), &r);
    return r;
}

void Win32Dialog::EraseBackground() {
    // PaintDc gives null outside a paint request, so a call made at another time draws nothing.
    if (HDC dc = host_.PaintDc()) {
        SendMessageW(host_.window(), WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    }
}

void Win32Dialog::DrawIcon(int x, int y, HICON icon) {
    if (HDC dc = host_.PaintDc()) ::DrawIcon(dc, x, y, icon);
}

void Win32Dialog::AddCommand(std::size_t index, int command_id, const std::string& text, KeyChord keys) {
    if (index < controls_.size()) host_.AddCommand(controls_[index]->Handle(), command_id, text, keys);
}

void Win32Dialog::OnCommand(int id) { dialog_.OnCommand(id); }

std::string Win32Dialog::ToolTipText(int id) {
    CWnd* control = dialog_.GetDlgItem(id);
    return control ? dialog_.ToolTipText(control) : std::string();
}

bool Win32Dialog::OnPaint() {
    // DefaultPaint, when called during dialog_.OnPaint, sets the flag again; the result is then
    // false and the host leaves the request to the usual painting.
    default_paint_ = false;
    dialog_.OnPaint();
    return !default_paint_;
}

}  // namespace afx::win32

namespace afx {

std::unique_ptr<NativeDialog> CreateNativeDialog(CDialog& dialog) {
    auto window = std::make_unique<win32::Win32Dialog>(dialog);
    // A failed Create destroys the partly built window here, so callers get a complete dialog or
    // null.
    if (!window->Create()) return nullptr;
    return window;
}

}  // namespace afx
