// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/dialog_host.h"

#include <commctrl.h>

#include "platform/win32/caption_fit.h"
#include "platform/win32/dialog_template_builder.h"
#include "platform/win32/system_clipboard.h"
#include "platform/win32/text_encoding.h"

namespace afx::win32 {

namespace {

constexpr UINT_PTR kPasteBoxSubclass = 1;

// Commands of the special-paste box's context menu.
enum MenuCommand : UINT { kUndo = 1, kCut, kCopy, kPaste, kDelete, kPasteSpecial, kSelectAll };

bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

std::string CrLfLineEnds(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

DialogHost::DialogHost(const DialogTemplate& dialog, DialogEvents& events, int paste_box_id)
    : template_(dialog), events_(events), paste_box_id_(paste_box_id) {}

DialogHost::~DialogHost() {
    if (window_ != nullptr) DestroyWindow(window_);
}

bool DialogHost::Create(HINSTANCE instance) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    bytes_ = BuildDialogTemplate(template_);
    ended_ = false;
    CreateDialogIndirectParamW(instance, reinterpret_cast<LPCDLGTEMPLATEW>(bytes_.data()), nullptr,
                               DialogProc, reinterpret_cast<LPARAM>(this));
    return window_ != nullptr;
}

int DialogHost::RunModal(HINSTANCE instance) {
    if (window_ == nullptr && !Create(instance)) return -1;
    if (!ended_) ShowWindow(window_, SW_SHOW);
    MSG msg;
    while (!ended_) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // WM_QUIT (or a broken queue) ends the run; the quit is left for
            // whoever runs the next loop.
            if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
            End(IDCANCEL);
            break;
        }
        if (!PreTranslate(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return end_code_;
}

void DialogHost::PumpWaiting() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (!PreTranslate(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

void DialogHost::End(int code) {
    ended_ = true;
    end_code_ = code;
    if (window_ != nullptr) {
        HWND window = window_;
        window_ = nullptr;
        tool_tip_ = nullptr;  // owned by the window, destroyed with it
        DestroyWindow(window);
    }
}

bool DialogHost::PreTranslate(MSG& msg) {
    if (window_ == nullptr) return false;
    const bool ours = msg.hwnd == window_ || IsChild(window_, msg.hwnd);
    if (!ours) return false;
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_F1) {
        if (!KeyDown(VK_SHIFT) && !KeyDown(VK_CONTROL) && !KeyDown(VK_MENU)) events_.OnHelp();
        return true;  // F1 with a modifier does nothing
    }
    if (msg.message == WM_KEYDOWN && msg.wParam == 'V' && KeyDown(VK_CONTROL) && KeyDown(VK_SHIFT) &&
        !KeyDown(VK_MENU) && paste_box_id_ != 0 && msg.hwnd == control(paste_box_id_)) {
        events_.OnPasteSpecial();
        return true;  // no WM_CHAR, so the box does not paste as well
    }
    return IsDialogMessageW(window_, &msg) != FALSE;
}

void DialogHost::EnableToolTips() {
    if (window_ == nullptr || tool_tip_ != nullptr) return;
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE));
    // The 8-bit class: its requests are TTN_NEEDTEXTA (see WM_NOTIFYFORMAT).
    tool_tip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr,
                                instance, nullptr);
    if (tool_tip_ == nullptr) return;
    for (const ControlTemplate& c : template_.controls) {
        HWND item = control(c.id);
        if (item == nullptr) continue;
        TTTOOLINFOA tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS | TTF_CENTERTIP;
        tool.hwnd = window_;
        tool.uId = reinterpret_cast<UINT_PTR>(item);
        tool.lpszText = LPSTR_TEXTCALLBACKA;
        SendMessageA(tool_tip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

HICON DialogHost::SetIcon(HINSTANCE instance, int resource) {
    auto icon = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(resource), IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR | LR_SHARED));
    if (icon != nullptr && window_ != nullptr) {
        SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
    return icon;
}

INT_PTR CALLBACK DialogHost::DialogProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lparam);
        auto* host = reinterpret_cast<DialogHost*>(lparam);
        host->window_ = window;
    }
    auto* host = reinterpret_cast<DialogHost*>(GetWindowLongPtrW(window, DWLP_USER));
    if (host == nullptr || host->window_ != window) return FALSE;
    return host->Handle(message, wparam, lparam);
}

INT_PTR DialogHost::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_INITDIALOG: {
            // Edit boxes take texts of any size the dialog allows (the data
            // exchange sets each box's own limit); the special-paste box gets
            // its context menu and line-end handling.
            for (const ControlTemplate& c : template_.controls) {
                if (c.kind == ControlKind::kEdit && control(c.id) != nullptr) {
                    SendMessageW(control(c.id), EM_SETLIMITTEXT, 0, 0);
                }
            }
            if (HWND box = control(paste_box_id_)) {
                SetWindowSubclass(box, PasteBoxProc, kPasteBoxSubclass, reinterpret_cast<DWORD_PTR>(this));
            }
            WidenDialog(window_, WideningFactor(window_, template_));
            events_.OnInitDialog();
            return TRUE;  // the dialog manager focuses the first tab stop
        }
        case WM_COMMAND:
            if (HIWORD(wparam) == BN_CLICKED) {
                events_.OnCommand(LOWORD(wparam));
                return TRUE;
            }
            return FALSE;
        case WM_CLOSE:
            events_.OnCommand(IDCANCEL);
            return TRUE;
        case WM_HELP:
            return TRUE;  // F1 is the loop's (PreTranslate)
        case WM_NOTIFYFORMAT:
            if (reinterpret_cast<HWND>(wparam) == tool_tip_ && tool_tip_ != nullptr) {
                SetWindowLongPtrW(window_, DWLP_MSGRESULT, NFR_ANSI);
                return TRUE;
            }
            return FALSE;
        case WM_NOTIFY: {
            auto* hdr = reinterpret_cast<NMHDR*>(lparam);
            if (hdr == nullptr || tool_tip_ == nullptr || hdr->hwndFrom != tool_tip_) return FALSE;
            if (hdr->code == TTN_NEEDTEXTA) {
                auto* info = reinterpret_cast<NMTTDISPINFOA*>(lparam);
                if (!(info->uFlags & TTF_IDISHWND)) return FALSE;
                const int id = GetDlgCtrlID(reinterpret_cast<HWND>(hdr->idFrom));
                return events_.OnToolTipNeedText(id, hdr) ? TRUE : FALSE;
            }
            if (hdr->code == TTN_NEEDTEXTW) {
                // A system that asks in UTF-16 all the same: the dialog answers
                // the 8-bit record, the text is handed on converted.
                auto* wide = reinterpret_cast<NMTTDISPINFOW*>(lparam);
                if (!(wide->uFlags & TTF_IDISHWND)) return FALSE;
                NMTTDISPINFOA narrow{};
                narrow.hdr = wide->hdr;
                narrow.hdr.code = TTN_NEEDTEXTA;
                narrow.uFlags = wide->uFlags;
                narrow.lpszText = narrow.szText;
                const int id = GetDlgCtrlID(reinterpret_cast<HWND>(hdr->idFrom));
                if (!events_.OnToolTipNeedText(id, &narrow.hdr) || narrow.lpszText == nullptr) return FALSE;
                const std::wstring text = WideFromUtf8(narrow.lpszText);
                const std::size_t n = std::min(text.size(), std::size(wide->szText) - 1);
                text.copy(wide->szText, n);
                wide->szText[n] = L'\0';
                wide->lpszText = wide->szText;
                return TRUE;
            }
            return FALSE;
        }
        default:
            return FALSE;
    }
}

LRESULT CALLBACK DialogHost::PasteBoxProc(HWND box, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                          DWORD_PTR data) {
    auto* host = reinterpret_cast<DialogHost*>(data);
    switch (message) {
        case WM_CONTEXTMENU:
            host->ShowPasteBoxMenu(box, lparam);
            return 0;
        case WM_PASTE: {
            // Pasted text keeps the boxes' CR LF line ends whatever it came with.
            std::string text;
            if ((GetWindowLongW(box, GWL_STYLE) & ES_READONLY) || !GetClipboardText(box, &text)) break;
            const std::wstring wide = WideFromUtf8(CrLfLineEnds(text));
            SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
            return 0;
        }
        case WM_NCDESTROY:
            RemoveWindowSubclass(box, PasteBoxProc, kPasteBoxSubclass);
            break;
        default:
            break;
    }
    return DefSubclassProc(box, message, wparam, lparam);
}

void DialogHost::ShowPasteBoxMenu(HWND box, LPARAM at) {
    POINT point{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    if (at == -1) {  // from the keyboard: at the box's upper left corner
        RECT r;
        GetWindowRect(box, &r);
        point = {r.left + 8, r.top + 8};
    }
    DWORD start = 0, end = 0;
    SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const bool selection = start != end;
    const bool editable = !(GetWindowLongW(box, GWL_STYLE) & ES_READONLY);
    const bool clip_text = IsClipboardFormatAvailable(CF_UNICODETEXT) || IsClipboardFormatAvailable(CF_TEXT);
    HMENU menu = CreatePopupMenu();
    auto add = [menu](UINT id, const wchar_t* caption, bool enabled) {
        AppendMenuW(menu, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), id, caption);
    };
    add(kUndo, L"&Undo", SendMessageW(box, EM_CANUNDO, 0, 0) != 0);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    add(kCut, L"Cu&t", selection && editable);
    add(kCopy, L"&Copy", selection);
    add(kPaste, L"&Paste", clip_text && editable);
    add(kPasteSpecial, WideFromUtf8(kPasteSpecialCaption).c_str(), clip_text && editable);
    add(kDelete, L"&Delete", selection && editable);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    add(kSelectAll, L"Select &All", GetWindowTextLengthW(box) > 0);
    SetFocus(box);
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, 0, window_, nullptr));
    DestroyMenu(menu);
    switch (chosen) {
        case kUndo: SendMessageW(box, WM_UNDO, 0, 0); break;
        case kCut: SendMessageW(box, WM_CUT, 0, 0); break;
        case kCopy: SendMessageW(box, WM_COPY, 0, 0); break;
        case kPaste: SendMessageW(box, WM_PASTE, 0, 0); break;
        case kDelete: SendMessageW(box, WM_CLEAR, 0, 0); break;
        case kPasteSpecial: events_.OnPasteSpecial(); break;
        case kSelectAll: SendMessageW(box, EM_SETSEL, 0, -1); break;
        default: break;
    }
}

}  // namespace afx::win32
