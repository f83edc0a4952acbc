// SPDX-License-Identifier: GPL-3.0-or-later
// What the window layer asks of a window system. The portable part of the
// layer (CDialog, the data exchange, CWinApp's flow, the message-box and
// clipboard seams, the resource registry) is plain C++; beneath it one
// backend implements this header: platform/qt/ on Qt Widgets, platform/win32/
// on the Win32 API. The backend is chosen when the program is linked.
//
// Nothing here names a toolkit type: windows, icons and bitmaps are the
// opaque handles of platform/win_names.h (on Qt they stand for the toolkit's
// objects, on Windows they are the system's own), controls are addressed by
// their place in the dialog's template.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/afx_types.h"

class CDialog;

namespace afx {

struct DialogTemplate;

// A key with the modifiers held: `key` is a virtual-key code (VK_RETURN,
// VK_F1, ...) or an upper-case letter.
struct KeyChord {
    int key = 0;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};

// A chord as menus show it: "Ctrl+Shift+V". Letters and digits only; other
// keys give "".
inline std::string ChordName(KeyChord keys) {
    const bool letter = (keys.key >= 'A' && keys.key <= 'Z') || (keys.key >= '0' && keys.key <= '9');
    if (!letter) return {};
    return std::string(keys.ctrl ? "Ctrl+" : "") + (keys.shift ? "Shift+" : "") + (keys.alt ? "Alt+" : "") +
           static_cast<char>(keys.key);
}

// The colouring an edit box may give its text, where the backend can (on
// Windows the boxes are plain edit controls and show none).
enum class Highlighting {
    kNone,
    kHtml,     // markup with embedded ASP
    kAspCode,  // the VBScript the converter writes (on Qt, see qt/asp_code_styles.h)
};

// One control of a dialog window, made by the backend from its template
// entry. It reads and writes what the dialog's code exchanges with it (text,
// check state, input limit), so that the dialog and the data exchange never
// ask a control what class it is.
class ControlAdapter {
public:
    ControlAdapter() = default;
    virtual ~ControlAdapter() = default;
    ControlAdapter(const ControlAdapter&) = delete;
    ControlAdapter& operator=(const ControlAdapter&) = delete;

    virtual HWND Handle() const = 0;

    // What the control shows, as bytes (UTF-8): an edit box's text, a caption
    // otherwise; empty for a control without text (a picture, a group box).
    virtual std::string ReadText() const { return {}; }
    // Shows `text`, writing the control only when it shows something else, so
    // an unchanged box keeps its caret and scroll position and a long text is
    // not laid out again. Text the program sets is never cut at the limit.
    virtual void WriteText(const std::string&) {}
    // Edit boxes: selects the whole text; limits what the user may enter (in
    // characters, as afx::CharacterCount counts them).
    virtual void SelectAllText() {}
    virtual void LimitText(int) {}
    // Edit boxes: puts `bytes` in place of the selection as a paste puts text
    // there (line ends become CR LF, NUL bytes are dropped, the input limit
    // holds), as one step of the box's undo. A read-only box ignores it.
    virtual void PasteText(const std::string&) {}
    // Edit boxes: colours the text where the backend can.
    virtual void SetHighlighting(Highlighting) {}
    // Check boxes (0 unchecked, 1 checked, 2 indeterminate) and radio buttons
    // (0 or 1); empty for other controls, which ignore a write.
    virtual std::optional<int> ReadCheck() const { return std::nullopt; }
    virtual void WriteCheck(int) {}
    // Static texts: true when the control is too narrow to show the whole of
    // its one-line text (it shows the start, cut with an ellipsis).
    virtual bool TextCut() const { return false; }

    virtual bool IsEnabled() const = 0;
    virtual void Enable(bool enable) = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetFocus() = 0;
    // The control's rectangle in the dialog's client coordinates, pixels.
    virtual RECT Rect() const = 0;
};

// The window of one dialog, built by the backend from the dialog's template.
// It reports to the dialog through the dialog's public members: clicks and
// keys as CDialog::OnCommand (a button's id, IDOK for Enter where no button
// takes it, IDCANCEL for Esc and the close box, ID_HELP for F1 without Shift,
// Ctrl or Alt, and the commands added with AddCommand); tool-tip requests
// through CDialog::ToolTipHitTest and CDialog::ToolTipText, or as
// TTN_NEEDTEXTA notifications to CDialog::OnNotify; paint requests as
// CDialog::OnPaint.
class NativeDialog {
public:
    NativeDialog() = default;
    virtual ~NativeDialog() = default;
    NativeDialog(const NativeDialog&) = delete;
    NativeDialog& operator=(const NativeDialog&) = delete;

    virtual HWND Handle() const = 0;
    // The control made from template entry `index`; every entry has one,
    // those with id -1 too.
    virtual ControlAdapter& Control(std::size_t index) const = 0;

    // Centres the window on the screen and shows it.
    virtual void Show() = 0;
    // Runs the window modally until End; returns the end code.
    virtual int RunModal() = 0;
    // Ends the window (and a modal run) with `code`; the window is hidden.
    virtual void End(int code) = 0;

    virtual bool IsMinimised() const = 0;
    virtual RECT ClientRect() const = 0;
    // The window's big (Alt+Tab, task bar) or small (caption) icon.
    virtual void SetIcon(HICON icon, bool big) = 0;
    // Inside CDialog::OnPaint: the usual painting of the request being
    // handled; clearing the client area; drawing an icon at its standard
    // size with its top left corner at (x, y).
    virtual void DefaultPaint() = 0;
    virtual void EraseBackground() = 0;
    virtual void DrawIcon(int x, int y, HICON icon) = 0;

    // While enabled, resting the pointer on a control asks the dialog for
    // its tip each time one is due.
    virtual void EnableToolTips(bool enable) = 0;
    // Adds a command to the context menu of edit box `index` (after its
    // Paste; '&' in `text` marks its access key, and the menu shows `keys`
    // beside it) and to its keys while it has the focus; choosing it sends
    // `command_id` to CDialog::OnCommand.
    virtual void AddCommand(std::size_t index, int command_id, const std::string& text,
                            KeyChord keys) = 0;
};

// Builds the window of `dialog` from dialog.dialog_template(): its controls
// in template order (which is the tab order), each enabled or not as its
// styles say, laid out from dialog units in the template's font. Null when
// no window can be made (no window system running).
std::unique_ptr<NativeDialog> CreateNativeDialog(CDialog& dialog);

// The window system of a running program.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // The running program file, as a path.
    virtual std::string ProgramFile() const = 0;
    // Runs the event loop until the program quits.
    virtual void Run() = 0;
    // Called once before the process ends: anything the window system must
    // hand over (on X11, copied text to a clipboard keeper).
    virtual void BeforeExit() = 0;
};

// Starts the window system for program `program_name` (the name the program
// was started by, without folder and extension). Null, with *exit_status
// set, when the process must end at once: no display (after one line on
// standard error saying so and how to get one), or the process ran as a
// helper of the window system.
std::unique_ptr<WindowSystem> StartWindowSystem(int& argc, char** argv, const std::string& program_name,
                                                int* exit_status);

// The active top-level window of this program, or null.
HWND ActiveWindow();

// A real, modal message box owned by `owner`; returns IDOK, IDYES or IDNO.
int ShowSystemMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type);

// Opens help page `path` at `topic` in the desktop's browser; false when no
// browser could be started.
bool OpenHelpPage(const std::string& path, unsigned topic);

class ClipboardService;
// The system's clipboard.
ClipboardService& SystemClipboard();

// What the program tells the window system about itself (where the system
// keeps such things at run time; on Windows the resources say it).
struct ApplicationIdentity {
    std::string version;
    std::string organisation;
    std::string domain;
    std::string desktop_entry;  // the desktop entry's id, without ".desktop"
};
void DescribeApplication(const ApplicationIdentity& identity);

// Handles of the program's resources (see resource_registry.h), made once
// and kept for the life of the program; null when the id is unknown. An
// icon is loaded at the standard icon size: the one image of the group that
// has that size, or else the group's first.
HICON LoadIcon(int id);
HBITMAP LoadBitmap(int id);

}  // namespace afx
