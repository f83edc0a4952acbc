// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/control_adapter.h"

#include <memory>
#include <optional>

#include "platform/control_text.h"
#include "platform/win32/dialog_host.h"
#include "platform/win32/text_encoding.h"

namespace afx::win32 {

// Lets the window layer read and change the controls of a Win32 dialog, with text passing as UTF-8
// while the windows hold UTF-16. The factory at the end picks an adapter by the template entry's
// kind; the base adapter acts on the window at once, and the edit, static and button ones add what
// their kind needs. The edit adapter also keeps a text set but not yet written, which a callback
// given to the dialog host writes later, or focus, selection or paste writes sooner.
std::string WindowTextUtf8(HWND window) {
    const int length = GetWindowTextLengthW(window);
    if (length <= 0) return {};
    // One unit more than the length, for the terminating null that GetWindowTextW writes; the
    // resize below drops it again.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return Utf8FromWide(text);
}

void SetWindowTextUtf8(HWND window, const std::string& utf8) { SetWindowTextW(window, WideFromUtf8(utf8).c_str()); }

namespace {

class Win32Control : public ControlAdapter {
public:
    Win32Control(HWND window, const ControlTemplate& entry) : window_(window), entry_(entry) {}

    HWND Handle() const override { return window_; }
    std::string ReadText() const override {
        if (entry_.kind == ControlKind::kPicture || entry_.kind == ControlKind::kGroupBox) return {};
        return WindowTextUtf8(window_);
    }
    void WriteText(const std::string& text) override {
        if (entry_.kind == ControlKind::kPicture || entry_.kind == ControlKind::kGroupBox) return;
        if (WindowTextUtf8(window_) != text) SetWindowTextUtf8(window_, text);
    }
    bool IsEnabled() const override { return IsWindowEnabled(window_) != FALSE; }
    void Enable(bool enable) override { EnableWindow(window_, enable ? TRUE : FALSE); }
    // False also while the dialog itself is hidden, since IsWindowVisible looks at the parents
    // too.
    bool IsVisible() const override { return IsWindowVisible(window_) != FALSE; }
    void SetFocus() override {
        HWND dialog = GetParent(window_);
        // Through the dialog manager, so the default button follows the focus.
        if (dialog != nullptr) {
            // The last TRUE says that wParam is a control's handle, not a next/previous flag.
            SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(window_), TRUE);
        } else {
            ::SetFocus(window_);
        }
    }
    RECT Rect() const override {
        RECT r{};
        GetWindowRect(window_, &r);
        // Maps both corners from screen coordinates to the parent's client area.
        MapWindowPoints(nullptr, GetParent(window_), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

protected:
    HWND window_;
    // Held by reference: the template entry must outlive the adapter.
    const ControlTemplate& entry_;
};

class Win32Edit final : public Win32Control {
public:
    Win32Edit(HWND window, const ControlTemplate& entry, DialogHost& host) : Win32Control(window, entry), host_(host) {}
    ~Win32Edit() override { *alive_ = false; }

    std::string ReadText() const override { return pending_ ? *pending_ : WindowTextUtf8(window_); }
    void WriteText(const std::string& text) override {
        // A callback is already queued, so only the text changes. With "A" shown, setting "B" and
        // then "A" leaves "A" pending, and Flush writes nothing.
        if (pending_) {
            pending_ = text;
            return;
        }
        if (WindowTextUtf8(window_) == text) return;
        pending_ = text;
        std::shared_ptr<bool> alive = alive_;
        host_.Defer([this, alive] {
            if (*alive) Flush();
        });
    }
    // Writes the text set, if it still differs from what the box shows.
    void Flush() {
        // Empty when an earlier Flush has already written the text the callback was queued for.
        if (!pending_) return;
        const std::string text = std::move(*pending_);
        // Cleared before the write, so that a ReadText made during it goes to the window.
        pending_.reset();
        if (WindowTextUtf8(window_) != text) SetWindowTextUtf8(window_, text);
    }
    void SetFocus() override {
        Flush();
        Win32Control::SetFocus();
    }
    void SelectAllText() override {
        Flush();
        SendMessageW(window_, EM_SETSEL, 0, -1);
    }
    // Zero or less sends 0, which an edit control takes as its largest limit, not as a ban on
    // typing.
    void LimitText(int chars) override {
        // The control counts UTF-16 units, as the exchange's check does.
        SendMessageW(window_, EM_SETLIMITTEXT, chars > 0 ? static_cast<WPARAM>(chars) : 0, 0);
    }
    void PasteText(const std::string& bytes) override {
        Flush();
        // EM_REPLACESEL changes even a read-only box, so the style is tested here. The TRUE below
        // makes the paste undoable.
        if (GetWindowLongW(window_, GWL_STYLE) & ES_READONLY) return;
        SendMessageW(window_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(WideFromUtf8(PastedText(bytes)).c_str()));
    }

private:
    DialogHost& host_;
    std::optional<std::string> pending_;
    // Shared with the queued callback, so the flag outlives the adapter and is tested before
    // `this` is touched.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A static text: cut when its one line is wider than the control (the
// template builder gives a static that shows messages an end ellipsis).
class Win32Static final : public Win32Control {
public:
    using Win32Control::Win32Control;
    bool TextCut() const override {
        const std::wstring text = WideFromUtf8(WindowTextUtf8(window_));
        if (text.empty() || text.find(L'\n') != std::wstring::npos) return false;
        RECT client{};
        GetClientRect(window_, &client);
        HDC dc = GetDC(window_);
        const auto font = reinterpret_cast<HFONT>(SendMessageW(window_, WM_GETFONT, 0, 0));
        // A fresh device context does not carry the control's font; measuring without selecting it
        // would give the wrong width.
        HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(dc, old);
        ReleaseDC(window_, dc);
        return size.cx > client.right - client.left;
    }
};

class Win32Button final : public Win32Control {
public:
    using Win32Control::Win32Control;
    // No value for a push button, which has no check state to report.
    std::optional<int> ReadCheck() const override {
        if (entry_.kind != ControlKind::kCheckBox && entry_.kind != ControlKind::kRadioButton) return std::nullopt;
        return static_cast<int>(SendMessageW(window_, BM_GETCHECK, 0, 0));
    }
    void WriteCheck(int state) override {
        if (entry_.kind != ControlKind::kCheckBox && entry_.kind != ControlKind::kRadioButton) return;
        // Sets this button alone: BM_SETCHECK does not clear the other radio buttons of a group.
        SendMessageW(window_, BM_SETCHECK, static_cast<WPARAM>(state), 0);
    }
};

}  // namespace

std::unique_ptr<ControlAdapter> MakeControlAdapter(HWND control, const ControlTemplate& entry, DialogHost& host) {
    switch (entry.kind) {
        case ControlKind::kEdit:
            return std::make_unique<Win32Edit>(control, entry, host);
        case ControlKind::kPushButton:
        case ControlKind::kCheckBox:
        case ControlKind::kRadioButton:
            return std::make_unique<Win32Button>(control, entry);
        case ControlKind::kStatic:
            return std::make_unique<Win32Static>(control, entry);
        // These need nothing beyond the base adapter, which reads their text as empty and ignores
        // writes to it.
        case ControlKind::kGroupBox:
        case ControlKind::kPicture:
            break;
    }
    return std::make_unique<Win32Control>(control, entry);
}

}  // namespace afx::win32
