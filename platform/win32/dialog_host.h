// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog window made by the Windows dialog manager from the template table:
// real EDIT, BUTTON and STATIC controls, the dialog's font and dialog units,
// the radio group's walk, tab order, the default button and mnemonics all by
// the dialog manager (IsDialogMessage in the host's own modal loop). What the
// user does reaches the dialog object through DialogEvents.
//
// Copied text: when a command leaves 8-bit text (CF_TEXT, the window's UTF-8)
// on the clipboard for this window, the host puts it back in the three forms
// other programs read (see system_clipboard.h) before the command returns.
#pragma once

#include "platform/win_types.h"  // <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/dialog_template.h"
#include "platform/window_system.h"

namespace afx::win32 {

class DialogEvents {
public:
    virtual ~DialogEvents() = default;
    // A button click, Enter on the default button (its id), Esc and the close
    // box (IDCANCEL), F1 without Shift, Ctrl or Alt (ID_HELP), and the
    // commands added with AddCommand.
    virtual void OnCommand(int id) = 0;
    // The tip of the control `id`, due now; empty for none.
    virtual std::string ToolTipText(int id) = 0;
    // A paint request: true when the dialog painted, false for the usual
    // painting.
    virtual bool OnPaint() { return false; }
};

class DialogHost {
public:
    DialogHost(const DialogTemplate& dialog, DialogEvents& events);
    ~DialogHost();
    DialogHost(const DialogHost&) = delete;
    DialogHost& operator=(const DialogHost&) = delete;

    // Creates the window, hidden; false when the dialog manager refuses the
    // template.
    bool Create(HINSTANCE instance);
    // Shows the window.
    void Show();
    // Runs the window until End; returns the end code.
    int RunModal();
    // Handles every message waiting for this thread, as the modal loop would,
    // without waiting for more (for code that drives the window itself).
    void PumpWaiting();
    // Ends the run: the window is hidden, RunModal returns `code`.
    void End(int code);

    HWND window() const { return window_; }
    HWND control(int id) const { return id == -1 ? nullptr : GetDlgItem(window_, id); }
    // The control made from template entry `index` (the dialog manager makes
    // them in template order).
    HWND control_at(std::size_t index) const;
    HWND tool_tip() const { return tool_tip_; }
    bool ended() const { return ended_; }
    int end_code() const { return end_code_; }

    // Turns the tool tips of every control with an id on (TTF_IDISHWND and
    // TTF_SUBCLASS, centred under the control); the window asks the dialog
    // for the text each time a tip is due.
    void EnableToolTips(bool enable);
    // The window's big (Alt+Tab, task bar) or small (caption) icon.
    void SetIcon(HICON icon, bool big);

    // Adds a command to edit box `box`'s context menu (after Paste) and to
    // its keys while it has the focus.
    void AddCommand(HWND box, int command_id, const std::string& text, KeyChord keys);
    struct AddedCommand {
        HWND box;
        int command_id;
        std::wstring text;  // the menu item's: the caption, a tab, the keys
        KeyChord keys;
    };
    const std::vector<AddedCommand>& added_commands() const { return commands_; }

    // Handles one message as the modal loop does: the host's own keys (F1,
    // the added commands'), then the dialog manager's. True when consumed.
    bool PreTranslate(MSG& msg);

    // Runs `work` when the loop next turns (a message posted to the window),
    // or at once when the window has none.
    void Defer(std::function<void()> work);
    // Runs what was deferred now.
    void RunDeferred();

    // The device context of the paint request being handled (BeginPaint on
    // first use); null outside one.
    HDC PaintDc();

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    static LRESULT CALLBACK BoxProc(HWND box, UINT message, WPARAM wparam, LPARAM lparam,
                                         UINT_PTR subclass, DWORD_PTR data);
    INT_PTR Handle(UINT message, WPARAM wparam, LPARAM lparam);
    void ShowBoxMenu(HWND box, LPARAM at);
    void Dispatch(int id);
    void ScalePicturesToDpi();

    const DialogTemplate& template_;
    DialogEvents& events_;
    std::vector<AddedCommand> commands_;
    std::vector<std::function<void()>> deferred_;
    bool painting_ = false;
    PAINTSTRUCT paint_{};
    HDC paint_dc_ = nullptr;
    std::vector<uint32_t> bytes_;
    HWND window_ = nullptr;
    HWND tool_tip_ = nullptr;
    std::vector<HBITMAP> scaled_bitmaps_;  // the pictures at the screen's density
    std::string tip_text_;        // the tip last handed to the tool tip, 8-bit
    std::wstring tip_wide_text_;  // and in UTF-16
    bool ended_ = false;
    int end_code_ = 0;
};

// The dialog manager shows a picture's bitmap at its own size, made for 96
// dots an inch, while the dialog's text grows with the screen's density:
// stretches each picture control's bitmap of `dialog` by dpi / 96 (nothing
// at 96 or less). Returns the bitmaps it made, which the caller deletes once
// the dialog is gone.
std::vector<HBITMAP> ScalePictures(HWND dialog, const DialogTemplate& dialog_template, int dpi);

}  // namespace afx::win32
