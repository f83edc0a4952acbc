// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog tests' driver on Win32: keys posted to the real controls and
// taken through the dialog's own modal-loop step (the dialog manager's
// IsDialogMessage, TranslateMessage), with the thread's modifier state set
// as the keyboard would; buttons clicked with BM_CLICK; tool tips asked of
// the tool-tip control itself (TTM_GETTEXTA, which asks the dialog with
// TTN_NEEDTEXTA); the system clipboard, held open by another thread to make
// it unavailable.
#include "platform/win_types.h"  // <windows.h>

#include <commctrl.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <thread>

#include "platform/clipboard.h"
#include "platform/dialog.h"
#include "platform/dialog_driver.h"
#include "platform/win32/control_adapter.h"
#include "platform/win32/native_dialog.h"
#include "platform/win32/system_clipboard.h"
#include "platform/win32/text_encoding.h"

namespace afx {

namespace {

using win32::Utf8FromWide;
using win32::WideFromUtf8;

// Holds the clipboard open from a thread of its own, as another program
// would, until released.
class ClipboardHolder {
public:
    // Both events are manual-reset and start unsignalled. The constructor returns only once the
    // thread has tried to open the clipboard, so a caller never races with the attempt.
    ClipboardHolder() {
        opened_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        release_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        thread_ = std::thread([this] {
            // The clipboard must be closed by the thread that opened it, so this one thread does
            // both and sleeps in between. The event is set whether or not the open succeeded, or
            // the constructor would wait forever.
            const BOOL held = OpenClipboard(nullptr);
            SetEvent(opened_);
            WaitForSingleObject(release_, INFINITE);
            if (held) CloseClipboard();
        });
        WaitForSingleObject(opened_, INFINITE);
    }
    ~ClipboardHolder() {
        // The order matters: the thread is still waiting on release_, so it must be signalled and
        // joined before the handles go. After the join the clipboard is closed, and the next user
        // can open it at once.
        SetEvent(release_);
        thread_.join();
        CloseHandle(opened_);
        CloseHandle(release_);
    }

private:
    HANDLE opened_;
    HANDLE release_;
    std::thread thread_;
};

// Turns an XPM colour into 0xAARRGGBB: "#FF8000" gives 0xFFFF8000, fully opaque. Anything that
// does not start with '#' or is shorter than seven characters gives 0, and "%6x" ignores whatever
// follows the sixth digit.
uint32_t ArgbOf(const char* colour) {
    if (colour[0] != '#' || std::strlen(colour) < 7) return 0;  // None: transparent
    unsigned rgb = 0;
    std::sscanf(colour + 1, "%6x", &rgb);
    return 0xFF000000u | rgb;
}

// Drives the live window from the thread that owns it. Input is sent or posted to the real
// controls and the waiting messages are then pumped, so its effects can be read back when the call
// returns. An index is a control's position in the dialog template's list.
class Win32DialogDriver final : public DialogDriver {
public:
    Win32DialogDriver(CDialog& dialog, win32::Win32Dialog& window) : dialog_(dialog), window_(window) {
        // The test's clipboard starts empty.
        if (OpenClipboard(nullptr)) {
            ::EmptyClipboard();
            CloseClipboard();
        }
    }
    // The out-of-memory switch is a global of the process, not of this driver, so it is cleared
    // here lest it carry over into the next test. Dropping the holder gives the clipboard back.
    ~Win32DialogDriver() override {
        holder_.reset();
        win32::SetClipboardOutOfMemory(false);
    }

    bool Activate() override {
        HWND w = Window();
        SetForegroundWindow(w);
        SetActiveWindow(w);
        ProcessEvents();
        // The system may refuse SetForegroundWindow, so the answer rests on the window being
        // active for this thread, which is what GetActiveWindow reports.
        return GetActiveWindow() == w;
    }
    void ProcessEvents() override { window_.host().PumpWaiting(); }

    void Click(std::size_t index) override {
        HWND control = Control(index);
        // A disabled or hidden control ignores the click, as it would a user's. The "::" is needed
        // because this class has an IsWindowVisible of its own.
        if (!::IsWindowEnabled(control) || !::IsWindowVisible(control)) return;
        const ControlKind kind = Entry(index).kind;
        if (kind == ControlKind::kPushButton || kind == ControlKind::kCheckBox ||
            kind == ControlKind::kRadioButton) {
            SendMessageW(control, BM_CLICK, 0, 0);
        } else {
            RECT r;
            GetClientRect(control, &r);
            // Mouse messages carry client coordinates, so the click lands in the middle of the
            // control: (50, 10) for one of 100 by 20.
            const LPARAM at = MAKELPARAM((r.right - r.left) / 2, (r.bottom - r.top) / 2);
            PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
            PostMessageW(control, WM_LBUTTONUP, 0, at);
        }
        ProcessEvents();
    }

    // Presses one key with its modifiers on the control, after giving it the focus. The modifiers
    // exist only in this thread's keyboard state, which is saved first and put back at the end.
    void PressKey(std::size_t index, KeyChord keys) override {
        HWND control = Focus(index);
        BYTE saved[256];
        GetKeyboardState(saved);
        BYTE state[256];
        std::memcpy(state, saved, sizeof state);
        // 0x80 is the "key is down" bit. The general code and the left-hand one are set together,
        // so that code asking for either sees the same answer.
        state[VK_CONTROL] = state[VK_LCONTROL] = keys.ctrl ? 0x80 : 0;
        state[VK_SHIFT] = state[VK_LSHIFT] = keys.shift ? 0x80 : 0;
        state[VK_MENU] = state[VK_LMENU] = keys.alt ? 0x80 : 0;
        SetKeyboardState(state);
        PostKey(control, keys.key, keys.alt);
        // The key was only posted, and the modifiers are looked up when it is handled. The queue
        // must therefore be pumped before the saved state returns, or Ctrl+C would arrive as a
        // plain C.
        ProcessEvents();
        SetKeyboardState(saved);
    }

    // Types the text one UTF-16 unit at a time. Line ends, tabs and backspaces go as key presses,
    // so that the dialog manager can act on them; everything else goes as WM_CHAR. A character
    // beyond U+FFFF is posted as its two surrogates.
    void TypeText(std::size_t index, const std::string& text) override {
        HWND control = Focus(index);
        const std::wstring wide = WideFromUtf8(text);
        std::size_t posted = 0;
        for (std::size_t i = 0; i < wide.size(); ++i) {
            const wchar_t c = wide[i];
            if (c == L'\r' || c == L'\n') {
                // CR LF is one press of Return: for "a\r\nb" the '\r' posts it and the '\n' is
                // skipped.
                if (c == L'\n' && i > 0 && wide[i - 1] == L'\r') continue;
                PostKey(control, VK_RETURN, false);
            } else if (c == L'\t') {
                PostKey(control, VK_TAB, false);
            } else if (c == L'\b') {
                PostKey(control, VK_BACK, false);
            } else {
                PostMessageW(control, WM_CHAR, c, 1);
            }
            if (++posted % 64 == 0) ProcessEvents();  // the queue has a bound
            // When nothing in this thread has the focus, the last target is kept.
            control = GetFocus() ? GetFocus() : control;
        }
        ProcessEvents();
    }

    void ReplaceText(std::size_t index, const std::string& text) override {
        HWND control = Focus(index);
        // EM_REPLACESEL is subject to the text limit, so the limit is lifted for the replacement
        // (0 means the control's largest) and then set back, which leaves TextLimit's answer as it
        // was.
        const DWORD limit = static_cast<DWORD>(SendMessageW(control, EM_GETLIMITTEXT, 0, 0));
        SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
        SendMessageW(control, EM_SETSEL, 0, -1);
        // The converted string is a temporary that lives to the end of this statement. That is
        // enough because SendMessageW returns only after the control has handled the text; a
        // posted message would be left with a dangling pointer.
        SendMessageW(control, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(WideFromUtf8(text).c_str()));
        SendMessageW(control, EM_SETLIMITTEXT, limit, 0);
        ProcessEvents();
    }

    // Takes byte offsets into the UTF-8 text, while the edit control counts UTF-16 units. In "éa"
    // the bytes 2 to 3 become the units 1 to 2, since "é" is two bytes but one unit. Offsets past
    // the end are cut to the end.
    void Select(std::size_t index, std::size_t from, std::size_t to) override {
        window_.host().RunDeferred();
        HWND control = Control(index);
        const std::string text = win32::WindowTextUtf8(control);
        auto units = [&text](std::size_t bytes) {
            return WideFromUtf8(text.substr(0, std::min(bytes, text.size()))).size();
        };
        SendMessageW(control, EM_SETSEL, units(from), static_cast<LPARAM>(units(to)));
        ProcessEvents();
    }
    void MoveCaretToEnd(std::size_t index) override {
        window_.host().RunDeferred();
        HWND control = Control(index);
        // The length is in UTF-16 units, as EM_SETSEL wants. An equal start and end place the
        // caret without selecting anything.
        const int end = GetWindowTextLengthW(control);
        SendMessageW(control, EM_SETSEL, end, end);
        ProcessEvents();
    }
    void CloseWindow() override {
        // The same command the system menu's Close sends, so closing takes the window's usual
        // path.
        PostMessageW(Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
        ProcessEvents();
    }

    std::optional<std::size_t> FocusedControl() override {
        HWND focus = GetFocus();
        for (std::size_t i = 0; i < Count(); ++i) {
            if (Control(i) == focus) return i;
        }
        return std::nullopt;
    }
    std::string SelectedText(std::size_t index) override {
        window_.host().RunDeferred();
        HWND control = Control(index);
        DWORD start = 0, end = 0;
        // The positions are fetched through pointers because the message's return value has only
        // 16 bits for each. They count UTF-16 units, so the text is widened, cut and converted
        // back.
        SendMessageW(control, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        const std::wstring text = WideFromUtf8(win32::WindowTextUtf8(control));
        if (start >= end || start >= text.size()) return {};
        return Utf8FromWide(text.substr(start, end - start));
    }
    bool IsReadOnly(std::size_t index) override {
        if (Entry(index).kind != ControlKind::kEdit) return true;
        return (GetWindowLongW(Control(index), GWL_STYLE) & ES_READONLY) != 0;
    }
    bool IsDefaultButton(std::size_t index) override {
        const LRESULT def = SendMessageW(Window(), DM_GETDEFID, 0, 0);
        // The high word says whether there is a default button at all; only then is the low word
        // its id.
        return HIWORD(def) == DC_HASDEFID && static_cast<int>(LOWORD(def)) == Entry(index).id;
    }
    std::size_t TextLimit(std::size_t index) override {
        return static_cast<std::size_t>(SendMessageW(Control(index), EM_GETLIMITTEXT, 0, 0));
    }
    bool FitsWidth(std::size_t index, const std::string& text) override {
        HWND control = Control(index);
        RECT area{};
        // The formatting rectangle is the room the text really has, without the border and
        // margins. The width is measured in the control's own font, since a fresh DC starts with
        // another one.
        SendMessageW(control, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
        HDC dc = GetDC(control);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
        const std::wstring wide = WideFromUtf8(text);
        SIZE size{};
        GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
        SelectObject(dc, old);
        ReleaseDC(control, dc);
        return size.cx <= area.right - area.left;
    }
    char Mnemonic(std::size_t index) override {
        const ControlTemplate& entry = Entry(index);
        if (entry.kind != ControlKind::kPushButton && entry.kind != ControlKind::kCheckBox &&
            entry.kind != ControlKind::kRadioButton) {
            return 0;
        }
        const std::string& caption = entry.caption;
        // Finds the first single '&'. A doubled one is a literal ampersand and both characters are
        // skipped, so "Save && &Close" gives 'C'. The loop stops one short of the end, so a
        // trailing '&' marks nothing.
        for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
            if (caption[i] != '&') continue;
            if (caption[i + 1] == '&') {
                ++i;
                continue;
            }
            // The cast keeps bytes above 0x7F from reaching toupper as negative values, which it
            // does not accept.
            return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
        }
        return 0;
    }
    std::vector<MenuCommand> AddedCommands(std::size_t index) override {
        std::vector<MenuCommand> commands;
        for (const win32::DialogHost::AddedCommand& c : window_.host().added_commands()) {
            if (c.box != Control(index)) continue;
            // A menu text carries its shortcut after a tab: "Copy\tCtrl+C" splits into "Copy" and
            // "Ctrl+C". Without a tab the whole text is the name and the shortcut is empty.
            const std::string item = Utf8FromWide(c.text);
            const std::size_t tab = item.find('\t');
            commands.push_back({item.substr(0, tab), c.keys,
                                tab == std::string::npos ? std::string() : item.substr(tab + 1)});
        }
        return commands;
    }

    std::string WindowTitle() override { return win32::WindowTextUtf8(Window()); }
    bool IsWindowVisible() override { return ::IsWindowVisible(Window()) != FALSE; }
    bool IsResizable() override { return (Style() & WS_THICKFRAME) != 0; }
    bool HasMinimiseBox() override { return (Style() & WS_MINIMIZEBOX) != 0; }
    bool HasMaximiseBox() override { return (Style() & WS_MAXIMIZEBOX) != 0; }
    bool HasCloseBox() override { return (Style() & WS_SYSMENU) != 0; }
    std::vector<Image> WindowIcon(bool big) override {
        // The window keeps ownership of this icon, so the handle is only read here and not
        // destroyed.
        auto icon = reinterpret_cast<HICON>(SendMessageW(Window(), WM_GETICON, big ? ICON_BIG : ICON_SMALL, 0));
        return icon ? IconImages(icon) : std::vector<Image>{};
    }
    // The images of an icon handle.
    static std::vector<Image> IconImages(HICON icon) {
        ICONINFO info{};
        if (icon == nullptr || !GetIconInfo(icon, &info)) return {};
        std::vector<Image> images;
        BITMAP bitmap{};
        // A monochrome icon has no colour bitmap; the result is then empty.
        if (info.hbmColor && GetObjectW(info.hbmColor, sizeof bitmap, &bitmap)) {
            Image image;
            image.width = bitmap.bmWidth;
            image.height = bitmap.bmHeight;
            image.argb = Pixels(info.hbmColor, image.width, image.height);
            // Alpha of zero in every pixel means that the bitmap carries no alpha, not that the
            // icon is invisible, so the mask has to decide.
            bool any_alpha = false;
            for (uint32_t p : image.argb) any_alpha = any_alpha || (p >> 24) != 0;
            if (!any_alpha && info.hbmMask) {
                // No alpha channel: opaque where the mask is clear.
                const std::vector<uint32_t> mask = Pixels(info.hbmMask, image.width, image.height);
                for (std::size_t i = 0; i < image.argb.size(); ++i) {
                    if ((mask[i] & 0xFFFFFF) == 0) image.argb[i] |= 0xFF000000u;
                }
            }
            images.push_back(std::move(image));
        }
        // GetIconInfo creates both bitmaps for the caller, who must delete them or leak GDI
        // objects with each call.
        if (info.hbmColor) DeleteObject(info.hbmColor);
        if (info.hbmMask) DeleteObject(info.hbmMask);
        return images;
    }
    // Reads the XPM layout: xpm[0] holds width, height, number of colours and characters per
    // pixel, then come the colour lines, then the rows. With "2 1 2 1" the colours are xpm[1] and
    // xpm[2] and the only row is xpm[3]. The array has no length of its own, so the header must
    // agree with it.
    Image XpmToImage(const char* const* xpm) override {
        Image image;
        int colours = 0, per_pixel = 0;
        if (xpm == nullptr ||
            std::sscanf(xpm[0], "%d %d %d %d", &image.width, &image.height, &colours, &per_pixel) != 4 ||
            per_pixel < 1) {
            return {};
        }
        std::vector<std::pair<std::string, uint32_t>> table;
        for (int i = 1; i <= colours; ++i) {
            const std::string line = xpm[i];
            // The search starts after the key, because the key may itself contain spaces. In "  c
            // None" with one character per pixel the key is " ", the match is at 1 and the colour
            // starts at 4. A line without " c " counts as transparent.
            const std::size_t c = line.find(" c ", static_cast<std::size_t>(per_pixel));
            table.emplace_back(line.substr(0, static_cast<std::size_t>(per_pixel)),
                               c == std::string::npos ? 0 : ArgbOf(line.c_str() + c + 3));
        }
        for (int y = 0; y < image.height; ++y) {
            const std::string row = xpm[1 + colours + y];
            for (int x = 0; x < image.width; ++x) {
                // With two characters per pixel, pixel 3 is the characters 6 and 7. A key that is
                // not in the table leaves the pixel transparent.
                const std::string key = row.substr(static_cast<std::size_t>(x * per_pixel), static_cast<std::size_t>(per_pixel));
                uint32_t argb = 0;
                for (const auto& [k, v] : table) {
                    if (k == key) argb = v;
                }
                image.argb.push_back(argb);
            }
        }
        return image;
    }

    std::string ToolTipAt(POINT at) override {
        // The window the pointer's messages go to: the topmost visible child
        // at the point that does not let them through (a group box and a
        // plain label do, HTTRANSPARENT).
        POINT screen = at;
        ClientToScreen(Window(), &screen);
        // GetWindow walks the children from the top of the Z-order down, so the first one that
        // passes the tests is the topmost. Both GetWindowRect and WM_NCHITTEST work in screen
        // coordinates, hence the conversion above.
        for (HWND child = GetWindow(Window(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            RECT r;
            GetWindowRect(child, &r);
            if (!::IsWindowVisible(child) || !PtInRect(&r, screen)) continue;
            if (SendMessageW(child, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) == HTTRANSPARENT) continue;
            // The search ends at this child even when it has no tip, since it would hide anything
            // beneath it from the pointer.
            return TipOf(child);
        }
        return {};
    }
    std::string ToolTipFromControl(std::size_t index) override { return TipOf(Control(index)); }

    void PutOnClipboard(const std::string& text) override { win32::PutClipboardText(nullptr, text); }
    void EmptyClipboard() override {
        // In this class the unqualified name EmptyClipboard is this method, so the system's
        // function needs the "::" or the call would recurse.
        if (OpenClipboard(nullptr)) {
            ::EmptyClipboard();
            CloseClipboard();
        }
    }
    std::optional<std::string> ClipboardText() override {
        std::string text;
        // No value means that the clipboard holds no text or could not be opened, as while holder_
        // has it; an empty text is still a value.
        if (!win32::GetClipboardText(nullptr, &text)) return std::nullopt;
        return text;
    }
    void SetClipboardAvailable(bool available) override {
        if (available) {
            // Asking twice for the same state changes nothing. The reset waits for the holder's
            // thread, so the clipboard is already closed when this returns.
            holder_.reset();
        } else if (!holder_) {
            holder_ = std::make_unique<ClipboardHolder>();
        }
    }
    void SetClipboardOutOfMemory(bool out_of_memory) override { win32::SetClipboardOutOfMemory(out_of_memory); }

private:
    HWND Window() const { return window_.Handle(); }
    LONG Style() const { return GetWindowLongW(Window(), GWL_STYLE); }
    std::size_t Count() const { return dialog_.dialog_template().controls.size(); }
    const ControlTemplate& Entry(std::size_t index) const { return dialog_.dialog_template().controls[index]; }
    HWND Control(std::size_t index) const { return window_.Control(index).Handle(); }
    // Gives the control the focus before keys are posted to it. A control that already has it is
    // left alone, so its caret and selection stay put.
    HWND Focus(std::size_t index) {
        window_.host().RunDeferred();
        HWND control = Control(index);
        if (GetFocus() != control) {
            // The dialog manager selects an edit box's whole text when it
            // moves the focus there, as a Tab does; a test that placed the
            // caret or a selection first means the box as a click leaves it.
            DWORD from = 0;
            DWORD to = 0;
            SendMessageW(control, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
            // WM_NEXTDLGCTL rather than SetFocus, so that the dialog manager also updates the
            // default button. The selection has to be read before this and set again after it.
            SendMessageW(Window(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
            if (IsEditBox(control)) SendMessageW(control, EM_SETSEL, from, static_cast<LPARAM>(to));
            ProcessEvents();
        }
        return control;
    }
    static bool IsEditBox(HWND control) {
        wchar_t name[16] = {};
        // A class name too long for the buffer is cut to 15 characters and so cannot be mistaken
        // for "Edit".
        GetClassNameW(control, name, 16);
        return lstrcmpiW(name, L"Edit") == 0;
    }
    // A key pressed and released, as the keyboard sends it to the focus.
    static void PostKey(HWND control, int key, bool alt) {
        const UINT scan = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
        // The key message's bits: a repeat count of 1 at the bottom, the scan code from bit 16,
        // and bit 29 while Alt is held. The release adds bits 30 and 31, "was down" and "is going
        // up". For Return, scan code 0x1C, that makes 0x001C0001 and then 0xC01C0001.
        const LPARAM down = 1 | static_cast<LPARAM>(scan) << 16 | (alt ? 1 << 29 : 0);
        const LPARAM up = down | static_cast<LPARAM>(3u << 30);
        // With Alt held the keyboard sends the WM_SYSKEY messages, and these are what lead to
        // mnemonics and menu keys.
        PostMessageW(control, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, static_cast<WPARAM>(key), down);
        PostMessageW(control, alt ? WM_SYSKEYUP : WM_KEYUP, static_cast<WPARAM>(key), up);
    }
    std::string TipOf(HWND control) {
        HWND tips = window_.host().tool_tip();
        if (tips == nullptr) return {};
        // Read in UTF-16: the 8-bit request gives at most 80 characters back,
        // and a status message's tip is longer.
        wchar_t text[1024] = {};
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = Window();
        // A tool is found by the pair of owner window and id, here the dialog and the control's
        // handle, so it must have been registered with the same pair.
        tool.uId = reinterpret_cast<UINT_PTR>(control);
        tool.lpszText = text;
        SendMessageW(tips, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
        // LPSTR_TEXTCALLBACKW is a marker value and not a pointer to text, so it must not be read
        // as a string.
        return tool.lpszText && tool.lpszText != LPSTR_TEXTCALLBACKW ? Utf8FromWide(tool.lpszText) : std::string();
    }
    static std::vector<uint32_t> Pixels(HBITMAP bitmap, int width, int height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        // Rows of 32-bit pixels need no padding, so width times height entries hold the bitmap
        // exactly: 256 for 16 by 16. Each reads as 0xAARRGGBB, and all stay zero if GetDIBits
        // fails.
        std::vector<uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        HDC dc = GetDC(nullptr);
        GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
        ReleaseDC(nullptr, dc);
        return pixels;
    }

    // Neither the dialog nor the window is owned, so both must outlive the driver.
    CDialog& dialog_;
    win32::Win32Dialog& window_;
    // Set exactly while the driver is keeping the clipboard unavailable.
    std::unique_ptr<ClipboardHolder> holder_;
};

}  // namespace

std::unique_ptr<DialogDriver> MakeDialogDriver(CDialog& dialog) {
    // Gives null when the dialog has no native window or one of another kind, so the caller must
    // check before using the driver.
    auto* window = dynamic_cast<win32::Win32Dialog*>(dialog.native_window());
    if (window == nullptr) return nullptr;
    return std::make_unique<Win32DialogDriver>(dialog, *window);
}

std::unique_ptr<WindowSystem> StartTestWindowSystem(int& argc, char** argv) {
    int status = 0;
    return StartWindowSystem(argc, argv, "dialog_tests", &status);
}

}  // namespace afx
