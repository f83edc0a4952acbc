// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog window made by the Windows dialog manager from the template table:
// real EDIT, BUTTON and STATIC controls, the dialog's font and dialog units,
// the radio group's walk, tab order, the default button and mnemonics all by
// the dialog manager (IsDialogMessage in the host's own modal loop). What the
// user does reaches the dialog object through DialogEvents.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/dialog_template.h"

namespace afx::win32 {

class DialogEvents {
public:
    virtual ~DialogEvents() = default;
    // The controls exist; the window shows when this returns.
    virtual void OnInitDialog() = 0;
    // A button click, Enter on the default button (its id), Esc and the close
    // box (IDCANCEL).
    virtual void OnCommand(int id) = 0;
    // A tool tip of the control `id` is due: the text to show, or false for
    // none. `hdr` is the system's TTN_NEEDTEXTA record.
    virtual bool OnToolTipNeedText(int id, NMHDR* hdr) = 0;
    // F1 without Shift, Ctrl or Alt.
    virtual void OnHelp() = 0;
    // Ctrl+Shift+V or the context menu's entry in the box `paste_box_id`.
    virtual void OnPasteSpecial() = 0;
};

// The entry the box for special pasting gets in its context menu.
inline constexpr const char* kPasteSpecialCaption = "Paste ASP Code as HTML";

class DialogHost {
public:
    // `paste_box_id` is the edit box that offers the special paste (0: none).
    DialogHost(const DialogTemplate& dialog, DialogEvents& events, int paste_box_id);
    ~DialogHost();
    DialogHost(const DialogHost&) = delete;
    DialogHost& operator=(const DialogHost&) = delete;

    // Creates the window (not shown until OnInitDialog has run); false when
    // the dialog manager refuses the template.
    bool Create(HINSTANCE instance);
    // Shows the window and runs it until End; returns the end code. Creates
    // the window first when Create was not called; -1 if it cannot be made.
    int RunModal(HINSTANCE instance);
    // Handles every message waiting for this thread, as the modal loop would,
    // without waiting for more (for code that drives the window itself).
    void PumpWaiting();
    // Ends the run: the window is destroyed, RunModal returns `code`.
    void End(int code);

    HWND window() const { return window_; }
    HWND control(int id) const { return id == -1 ? nullptr : GetDlgItem(window_, id); }
    HWND tool_tip() const { return tool_tip_; }
    bool ended() const { return ended_; }
    int end_code() const { return end_code_; }

    // Turns the tool tips of every control with an id on (TTF_IDISHWND and
    // TTF_SUBCLASS, centred under the control); the window asks the dialog
    // for the text each time a tip is due.
    void EnableToolTips();
    // Gives the window the icon `resource` of `instance` in its 32-pixel
    // image, as both the big and the small icon (one handle).
    HICON SetIcon(HINSTANCE instance, int resource);

    // Handles one message as the modal loop does: the host's own keys (F1,
    // Ctrl+Shift+V), then the dialog manager's. True when it was consumed.
    bool PreTranslate(MSG& msg);

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    static LRESULT CALLBACK PasteBoxProc(HWND box, UINT message, WPARAM wparam, LPARAM lparam,
                                         UINT_PTR subclass, DWORD_PTR data);
    INT_PTR Handle(UINT message, WPARAM wparam, LPARAM lparam);
    void ShowPasteBoxMenu(HWND box, LPARAM at);

    const DialogTemplate& template_;
    DialogEvents& events_;
    int paste_box_id_;
    std::vector<uint32_t> bytes_;
    HWND window_ = nullptr;
    HWND tool_tip_ = nullptr;
    bool ended_ = false;
    int end_code_ = 0;
};

// The standard line ends of the boxes: LF, CR and CR LF all become CR LF.
std::string CrLfLineEnds(const std::string& text);

}  // namespace afx::win32
