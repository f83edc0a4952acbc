// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/dialog_host.h"

#include <commctrl.h>

#include <algorithm>
#include <iterator>

#include "platform/control_text.h"
#include "platform/win32/caption_fit.h"
#include "platform/win32/dialog_template_builder.h"
#include "platform/win32/disabled_check_box.h"
#include "platform/win32/system_clipboard.h"
#include "platform/win32/text_encoding.h"

namespace afx::win32 {

namespace {

// The identifier and BoxProc together name the subclass, so installing and removing must use the
// same pair.
constexpr UINT_PTR kBoxSubclass = 1;
// Posted to the dialog to run the deferred work.
constexpr UINT kRunDeferred = WM_APP + 1;

// Commands of an edit box's context menu; the added ones follow from kAdded.
enum MenuCommand : UINT { kUndo = 1, kCut, kCopy, kPaste, kDelete, kSelectAll, kAdded = 100 };

// The high bit means down. GetKeyState reflects the keys as of the message being handled, not the
// keyboard at this instant, so a shortcut is judged by its own modifiers.
bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

bool IsMultiLineEdit(const ControlTemplate& c) {
    return c.kind == ControlKind::kEdit && (c.styles & ES_MULTILINE) != 0;
}

// Width in pixels of `text` in the font selected into `dc`.
int TextWidth(HDC dc, const std::wstring& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return static_cast<int>(size.cx);
}

// A tip's text with line breaks ('\n') put in, each line within the tip's
// width: after blanks, and before a '/' or '\\' of a path, else after the last
// character that fits. The tool tip would break a path after a '/' itself, but sizes
// its window as if a '/' ending a line took no room, which clips it.
std::wstring WrappedTip(HWND tips, const std::wstring& text) {
    const auto max_width = static_cast<int>(SendMessageW(tips, TTM_GETMAXTIPWIDTH, 0, 0));
    if (max_width <= 0 || text.empty()) return text;
    HDC dc = GetDC(tips);
    if (dc == nullptr) return text;
    const auto font = reinterpret_cast<HFONT>(SendMessageW(tips, WM_GETFONT, 0, 0));
    HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    std::wstring out;
    std::wstring line;
    // A line keeps the blank it ends with, so that the tip's text without
    // the breaks put in is the text given.
    const auto end_line = [&] {
        out += line;
        out += L'\n';
        line.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == L'\n') {
            out += line;
            line.clear();
            out += text[i++];
            continue;
        }
        // The next piece: up to and with the next blank, or up to the next
        // '/' or '\\', which begins the piece after it.
        std::size_t j = i + 1;
        while (j < text.size() && text[j - 1] != L' ' && text[j] != L'\n' && text[j] != L'/' && text[j] != L'\\') ++j;
        std::wstring piece = text.substr(i, j - i);
        i = j;
        std::wstring joined = line + piece;
        while (!joined.empty() && joined.back() == L' ') joined.pop_back();
        if (TextWidth(dc, joined) <= max_width) {
            line += piece;
            continue;
        }
        if (!line.empty()) end_line();
        // A piece wider than a whole line goes on in as many lines as it takes.
        while (TextWidth(dc, piece) > max_width && piece.size() > 1) {
            int fit = 0;
            SIZE size{};
            GetTextExtentExPointW(dc, piece.c_str(), static_cast<int>(piece.size()), max_width, &fit, nullptr, &size);
            const std::size_t cut = static_cast<std::size_t>(std::max(fit, 1));
            line = piece.substr(0, cut);
            end_line();
            piece.erase(0, cut);
        }
        line = piece;
    }
    out += line;
    SelectObject(dc, old);
    ReleaseDC(tips, dc);
    return out;
}

// A box the user types markup into: multi-line and editable. Tab types a tab
// there, as in an editor; from every other control it moves the focus on.
bool TakesTabs(HWND window) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    return lstrcmpiW(name, L"Edit") == 0 && (style & ES_MULTILINE) && !(style & ES_READONLY);
}

// A one-line box that cannot scroll: its text never grows beyond its width.
bool IsFixedWidthEdit(const ControlTemplate& c) {
    return c.kind == ControlKind::kEdit && (c.styles & (ES_MULTILINE | ES_AUTOHSCROLL)) == 0;
}

// Would `box` show `text` whole within its formatting rectangle?
bool FitsBox(HWND box, const std::wstring& text) {
    RECT area{};
    SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    HDC dc = GetDC(box);
    // The width depends on the font, so the box's own font is selected for measuring and the old
    // one restored before the release.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(box, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(box, dc);
    return size.cx <= area.right - area.left;
}

// The text of `box` with its selection replaced by `insert`.
std::wstring AfterReplacing(HWND box, const std::wstring& insert) {
    const int length = GetWindowTextLengthW(box);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(box, text.data(), length + 1)));
    DWORD start = 0, end = 0;
    SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // substr throws when its start lies past the end, so both ends are clamped to the text read,
    // and end is never below start. With "abcdef", selection 2 to 4 and insert "X", the result is
    // "abXef".
    start = std::min<DWORD>(start, static_cast<DWORD>(text.size()));
    end = std::min<DWORD>(std::max(start, end), static_cast<DWORD>(text.size()));
    return text.substr(0, start) + insert + text.substr(end);
}

}  // namespace

DialogHost::DialogHost(const DialogTemplate& dialog, DialogEvents& events) : template_(dialog), events_(events) {}

DialogHost::~DialogHost() {
    // Waiting work is dropped before the window goes, so nothing queued can run during the
    // teardown. The bitmaps are deleted last because the picture controls use them until the
    // window is destroyed.
    deferred_.clear();
    if (window_ != nullptr) DestroyWindow(window_);
    for (HBITMAP bitmap : scaled_bitmaps_) DeleteObject(bitmap);
}

// Enlarges the dialog's bitmaps for a screen above 96 dpi and returns the copies. The caller owns
// them and must keep them until the controls are gone.
std::vector<HBITMAP> ScalePictures(HWND dialog, const DialogTemplate& dialog_template, int dpi) {
    std::vector<HBITMAP> made;
    if (dpi <= 96) return made;
    HWND control = GetWindow(dialog, GW_CHILD);  // the children in template order
    for (const ControlTemplate& c : dialog_template.controls) {
        if (control == nullptr) break;
        HWND picture = control;
        // Moves on before any of the skips below, so that windows and template entries stay in
        // step.
        control = GetWindow(control, GW_HWNDNEXT);
        if (c.kind != ControlKind::kPicture) continue;
        auto* bitmap = reinterpret_cast<HBITMAP>(SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
        BITMAP size{};
        if (bitmap == nullptr || GetObjectW(bitmap, sizeof size, &size) == 0) continue;
        // At 144 dpi a bitmap of 32 by 32 is copied as 48 by 48. If the copy fails, the control
        // keeps its original picture.
        auto* scaled = static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, MulDiv(size.bmWidth, dpi, 96),
                                                      MulDiv(size.bmHeight, dpi, 96), 0));
        if (scaled == nullptr) continue;
        made.push_back(scaled);
        SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(scaled));
    }
    return made;
}

void DialogHost::ScalePicturesToDpi() {
    HDC screen = GetDC(window_);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(window_, screen);
    scaled_bitmaps_ = ScalePictures(window_, template_, dpi);
}

// Builds the template and makes the dialog without an owner and without showing it. DialogProc
// fills in window_ during WM_INITDIALOG, which is why the result is read from there and not from
// the call. Clearing ended_ lets RunModal run.
bool DialogHost::Create(HINSTANCE instance) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    bytes_ = BuildDialogTemplate(template_);
    ended_ = false;
    CreateDialogIndirectParamW(instance, reinterpret_cast<LPCDLGTEMPLATEW>(bytes_.data()), nullptr, DialogProc,
                               reinterpret_cast<LPARAM>(this));
    return window_ != nullptr;
}

HWND DialogHost::control_at(std::size_t index) const {
    if (window_ == nullptr) return nullptr;
    HWND child = GetWindow(window_, GW_CHILD);
    // An index past the last child ends with null, so callers must test the result.
    for (std::size_t i = 0; child != nullptr && i < index; ++i) child = GetWindow(child, GW_HWNDNEXT);
    return child;
}

void DialogHost::Show() {
    if (window_ != nullptr) ShowWindow(window_, SW_SHOW);
}

// Runs the message loop until End is called and returns its code. It serves every window of the
// thread, not just this dialog, and a message taken by PreTranslate must not be dispatched again.
int DialogHost::RunModal() {
    MSG msg;
    while (!ended_ && window_ != nullptr) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        // Zero is WM_QUIT and a negative value is an error; both end the dialog as cancelled.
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

// Handles what is already queued and returns without waiting for more.
void DialogHost::PumpWaiting() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // PM_REMOVE has taken WM_QUIT off the queue, so it is posted again for the outer loop,
            // which would otherwise never end.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (!PreTranslate(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

// Only hides the window; the destructor destroys it. The controls can therefore still be read
// after the run, and RunModal leaves its loop once the current message is done.
void DialogHost::End(int code) {
    ended_ = true;
    end_code_ = code;
    if (window_ != nullptr) ShowWindow(window_, SW_HIDE);
}

bool DialogHost::PreTranslate(MSG& msg) {
    if (window_ == nullptr) return false;
    if (msg.hwnd != window_ && !IsChild(window_, msg.hwnd)) return false;
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
        const bool ctrl = KeyDown(VK_CONTROL), shift = KeyDown(VK_SHIFT), alt = KeyDown(VK_MENU);
        if (msg.wParam == VK_F1) {
            if (!ctrl && !shift && !alt) Dispatch(ID_HELP);
            return true;  // F1 with a modifier does nothing
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB && !alt) {
            if (ctrl) {
                // Ctrl+Tab, from any control: the next control (Shift: the previous).
                SendMessageW(window_, WM_NEXTDLGCTL, shift ? TRUE : FALSE, 0);
                return true;
            }
            if (!shift && TakesTabs(msg.hwnd)) {
                // In place of the selection, within the box's input limit,
                // as one step of its undo; no WM_CHAR follows.
                SendMessageW(msg.hwnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"\t"));
                return true;
            }
        }
        for (const AddedCommand& command : commands_) {
            if (msg.hwnd == command.box && static_cast<int>(msg.wParam) == command.keys.key &&
                ctrl == command.keys.ctrl && shift == command.keys.shift && alt == command.keys.alt) {
                Dispatch(command.command_id);
                return true;  // no WM_CHAR: the box does not act on the key as well
            }
        }
    }
    return IsDialogMessageW(window_, &msg) != FALSE;
}

void DialogHost::Dispatch(int id) { events_.OnCommand(id); }

void DialogHost::EnableToolTips(bool enable) {
    if (window_ == nullptr) return;
    if (!enable) {
        // Switching off destroys the tip window, and switching on again builds it anew with every
        // tool. Enabling twice changes nothing.
        if (tool_tip_ != nullptr) DestroyWindow(tool_tip_);
        tool_tip_ = nullptr;
        return;
    }
    if (tool_tip_ != nullptr) return;
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE));
    // The 8-bit class: its requests are TTN_NEEDTEXTA (see WM_NOTIFYFORMAT).
    tool_tip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance, nullptr);
    if (tool_tip_ == nullptr) return;
    // A long tip (a whole status message) wraps within the dialog's width.
    RECT client{};
    GetClientRect(window_, &client);
    // Setting a maximum width is also what lets a tip use more than one line.
    SendMessageA(tool_tip_, TTM_SETMAXTIPWIDTH, 0, client.right - client.left);
    for (const ControlTemplate& c : template_.controls) {
        HWND item = control(c.id);
        if (item == nullptr) continue;
        TTTOOLINFOA tool{};
        tool.cbSize = sizeof tool;
        // The tool is named by its window handle, and the tip control subclasses that window to
        // see the mouse, so the loop need not relay mouse messages.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS | TTF_CENTERTIP;
        tool.hwnd = window_;
        tool.uId = reinterpret_cast<UINT_PTR>(item);
        // No text is stored: the tip control asks window_ each time through WM_NOTIFY, so a tip
        // follows the current state.
        tool.lpszText = LPSTR_TEXTCALLBACKA;
        SendMessageA(tool_tip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void DialogHost::SetIcon(HICON icon, bool big) {
    if (window_ != nullptr) {
        SendMessageW(window_, WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
}

void DialogHost::AddCommand(HWND box, int command_id, const std::string& text, KeyChord keys) {
    // A tab puts the keys at the menu's right edge, as the system's own
    // items show theirs.
    const std::string name = ChordName(keys);
    commands_.push_back({box, command_id, WideFromUtf8(name.empty() ? text : text + "\t" + name), keys});
}

// Queues work for a later turn of the message loop. Without a window there is no queue to post to,
// so the work runs at once, inside this call.
void DialogHost::Defer(std::function<void()> work) {
    if (window_ == nullptr) {
        work();
        return;
    }
    // One message serves a whole batch, so it is posted only for the first item; later items join
    // the list it will run.
    if (deferred_.empty()) PostMessageW(window_, kRunDeferred, 0, 0);
    deferred_.push_back(std::move(work));
}

void DialogHost::RunDeferred() {
    std::vector<std::function<void()>> work;
    // The list is emptied before anything runs. Work that calls Defer again then posts a new
    // message and waits for the next turn, instead of growing the vector being walked.
    work.swap(deferred_);
    for (auto& w : work) w();
}

// Gives a device context only while OnPaint is running, and null at other times. BeginPaint is
// called on the first request and later requests get the same context; the WM_PAINT case ends it.
HDC DialogHost::PaintDc() {
    if (!painting_) return nullptr;
    if (paint_dc_ == nullptr) paint_dc_ = BeginPaint(window_, &paint_);
    return paint_dc_;
}

// Finds the host for a window. The pointer arrives with WM_INITDIALOG and is kept in DWLP_USER;
// messages that come earlier find null there and get the default handling.
INT_PTR CALLBACK DialogHost::DialogProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lparam);
        // Set before Handle runs, since the setup there reaches the controls through window_.
        reinterpret_cast<DialogHost*>(lparam)->window_ = window;
    }
    auto* host = reinterpret_cast<DialogHost*>(GetWindowLongPtrW(window, DWLP_USER));
    if (host == nullptr || host->window_ != window) return FALSE;
    return host->Handle(message, wparam, lparam);
}

INT_PTR DialogHost::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_INITDIALOG: {
            // Edit boxes take texts of any size the dialog allows (the data
            // exchange sets each box's own limit); multi-line boxes keep CR LF
            // line ends when text is pasted and offer the added commands.
            for (std::size_t i = 0; i < template_.controls.size(); ++i) {
                const ControlTemplate& c = template_.controls[i];
                HWND box = control_at(i);
                if (box == nullptr || c.kind != ControlKind::kEdit) continue;
                SendMessageW(box, EM_SETLIMITTEXT, 0, 0);
                if (IsMultiLineEdit(c) || IsFixedWidthEdit(c)) {
                    SetWindowSubclass(box, BoxProc, kBoxSubclass, reinterpret_cast<DWORD_PTR>(this));
                }
            }
            ScalePicturesToDpi();
            WidenDialog(window_, WideningFactor(window_, template_));
            return FALSE;  // the dialog's code sets the focus
        }
        case WM_COMMAND:
            if (HIWORD(wparam) == BN_CLICKED) {
                // A static that notifies (the status line, for its tip) says
                // STN_CLICKED, whose code is BN_CLICKED's: no command.
                const int id = LOWORD(wparam);
                const auto& controls = template_.controls;
                const bool from_static = lparam != 0 && std::any_of(controls.begin(), controls.end(), [id](const auto& c) {
                    return c.id == id && c.kind == ControlKind::kStatic;
                });
                if (from_static) return FALSE;
                Dispatch(id);
                return TRUE;
            }
            return FALSE;
        case WM_CLOSE:
            Dispatch(IDCANCEL);
            return TRUE;
        case kRunDeferred:
            RunDeferred();
            return TRUE;
        case WM_HELP:
            return TRUE;  // F1 is the loop's (PreTranslate)
        case WM_PAINT: {
            painting_ = true;
            const bool painted = events_.OnPaint();
            painting_ = false;
            if (paint_dc_ != nullptr) {
                EndPaint(window_, &paint_);
                paint_dc_ = nullptr;
                return TRUE;
            }
            return painted ? TRUE : FALSE;
        }
        case WM_NOTIFYFORMAT:
            if (tool_tip_ != nullptr && reinterpret_cast<HWND>(wparam) == tool_tip_) {
                SetWindowLongPtrW(window_, DWLP_MSGRESULT, NFR_ANSI);
                return TRUE;
            }
            return FALSE;
        case WM_NOTIFY: {
            auto* hdr = reinterpret_cast<NMHDR*>(lparam);
            if (hdr != nullptr && hdr->code == NM_CUSTOMDRAW && IsChild(window_, hdr->hwndFrom)) {
                // A disabled check box without a visual style is drawn here,
                // its caption whole; every other control draws itself.
                const LRESULT drawn = DrawDisabledCheckBox(*reinterpret_cast<NMCUSTOMDRAW*>(lparam));
                if (drawn == CDRF_DODEFAULT) return FALSE;
                SetWindowLongPtrW(window_, DWLP_MSGRESULT, drawn);
                return TRUE;
            }
            if (hdr == nullptr || tool_tip_ == nullptr || hdr->hwndFrom != tool_tip_) return FALSE;
            if (hdr->code == TTN_NEEDTEXTA) {
                auto* info = reinterpret_cast<NMTTDISPINFOA*>(lparam);
                if (!(info->uFlags & TTF_IDISHWND)) return FALSE;
                // A tip longer than the record's buffer (a status message's)
                // is kept here until the next request.
                tip_text_ = Utf8FromWide(WrappedTip(
                    tool_tip_, WideFromUtf8(events_.ToolTipText(GetDlgCtrlID(reinterpret_cast<HWND>(hdr->idFrom))))));
                info->lpszText = tip_text_.data();
                info->szText[0] = '\0';
                return TRUE;
            }
            if (hdr->code == TTN_NEEDTEXTW) {
                // A system that asks in UTF-16 all the same.
                auto* info = reinterpret_cast<NMTTDISPINFOW*>(lparam);
                if (!(info->uFlags & TTF_IDISHWND)) return FALSE;
                tip_wide_text_ = WrappedTip(
                    tool_tip_, WideFromUtf8(events_.ToolTipText(GetDlgCtrlID(reinterpret_cast<HWND>(hdr->idFrom)))));
                info->lpszText = tip_wide_text_.data();
                info->szText[0] = L'\0';
                return TRUE;
            }
            return FALSE;
        }
        default:
            return FALSE;
    }
}

// Sees the messages of a subclassed edit box before the box does. Returning 0 swallows a message;
// the ones that break out of the switch go on to the original procedure.
LRESULT CALLBACK DialogHost::BoxProc(HWND box, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                     DWORD_PTR data) {
    auto* host = reinterpret_cast<DialogHost*>(data);
    switch (message) {
        case WM_CONTEXTMENU:
            // A box without added commands keeps the system's menu.
            if (std::any_of(host->commands_.begin(), host->commands_.end(),
                            [box](const AddedCommand& c) { return c.box == box; })) {
                host->ShowBoxMenu(box, lparam);
                return 0;
            }
            break;
        case WM_PASTE: {
            std::string text;
            const LONG style = GetWindowLongW(box, GWL_STYLE);
            // A read-only box, or a clipboard that yields no text, ends the paste here without a
            // change.
            if ((style & ES_READONLY) || !GetClipboardText(box, &text)) return 0;
            if (!(style & ES_MULTILINE)) {
                // A one-line box takes the first line; a box that cannot
                // scroll refuses a paste that would not fit, whole (the
                // system would keep the part that fits).
                const std::wstring line = WideFromUtf8(text.substr(0, text.find_first_of("\r\n")));
                // The fit is judged on the text as it would be after the paste, so replacing a
                // long selection with a shorter one can pass even in a full box.
                if (!(style & ES_AUTOHSCROLL) && !FitsBox(box, AfterReplacing(box, line))) {
                    MessageBeep(MB_OK);
                    return 0;
                }
                // TRUE makes the replacement one the user can undo.
                SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(line.c_str()));
                return 0;
            }
            // Pasted text keeps the boxes' CR LF line ends whatever it came with.
            const std::wstring wide = WideFromUtf8(PastedText(text));
            SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
            return 0;
        }
        case WM_NCDESTROY:
            // The subclass has to come off before the window is gone; the message still passes on
            // below.
            RemoveWindowSubclass(box, BoxProc, kBoxSubclass);
            break;
        default:
            break;
    }
    return DefSubclassProc(box, message, wparam, lparam);
}

void DialogHost::ShowBoxMenu(HWND box, LPARAM at) {
    // Coordinates are signed, as a monitor left of the main one has negative ones. Without the
    // cast to short, -10 would be read as 65526.
    POINT point{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    if (at == -1) {  // from the keyboard: near the box's upper left corner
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
    // Position i holds the command for menu item kAdded + i, so the third added item has
    // identifier 102 and maps to added[2].
    std::vector<int> added;
    for (const AddedCommand& command : commands_) {
        if (command.box != box) continue;
        add(kAdded + static_cast<UINT>(added.size()), command.text.c_str(), editable);
        added.push_back(command.command_id);
    }
    add(kDelete, L"&Delete", selection && editable);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    add(kSelectAll, L"Select &All", GetWindowTextLengthW(box) > 0);
    // The box gets the focus first, so that the chosen action applies to the box the user sees as
    // active.
    SetFocus(box);
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, 0, window_, nullptr));
    DestroyMenu(menu);
    switch (chosen) {
        case 0: break;
        case kUndo: SendMessageW(box, WM_UNDO, 0, 0); break;
        case kCut: SendMessageW(box, WM_CUT, 0, 0); break;
        case kCopy: SendMessageW(box, WM_COPY, 0, 0); break;
        // Goes through BoxProc, so the menu follows the same paste rules as the keyboard.
        case kPaste: SendMessageW(box, WM_PASTE, 0, 0); break;
        case kDelete: SendMessageW(box, WM_CLEAR, 0, 0); break;
        case kSelectAll: SendMessageW(box, EM_SETSEL, 0, -1); break;
        default:
            // The bounds test comes before the index is used, and the command runs through the
            // same Dispatch as its shortcut.
            if (chosen >= kAdded && chosen - kAdded < added.size()) Dispatch(added[chosen - kAdded]);
            break;
    }
}

}  // namespace afx::win32
