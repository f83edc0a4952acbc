// SPDX-License-Identifier: GPL-3.0-or-later
// Drives a dialog's real window the way a user does, for the dialog tests:
// clicks, keys and typing go through the window system's own input, and what
// the test reads is what the controls hold. One test source runs on every
// backend; each backend implements this header in its own folder, in a
// library that only the tests link.
//
// Controls are addressed by their index in the dialog's template. Texts are
// bytes (UTF-8). Coordinates are pixels in the dialog's client area.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/window_system.h"

class CDialog;

namespace afx {

// An image as 32-bit ARGB pixels, row by row from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
    bool operator==(const Image&) const = default;
};

// An entry a command added to a control's context menu (NativeDialog::
// AddCommand): its text ('&' marking its access key), its keys, and the
// shortcut the menu shows beside it ("" for none).
struct MenuCommand {
    std::string text;
    KeyChord keys;
    std::string shown_shortcut;
};

class DialogDriver {
public:
    virtual ~DialogDriver() = default;

    // Makes the dialog's window the active one, as a user's click on it
    // would; false when it does not become active.
    virtual bool Activate() = 0;
    // Lets the event loop handle everything that is waiting.
    virtual void ProcessEvents() = 0;

    // ---- Input ----------------------------------------------------------
    // A left click at the centre of control `index`.
    virtual void Click(std::size_t index) = 0;
    // A key pressed and released while control `index` has the focus (the
    // driver gives it the focus first).
    virtual void PressKey(std::size_t index, KeyChord keys) = 0;
    // Each character of `text` typed as its own key into control `index`.
    virtual void TypeText(std::size_t index, const std::string& text) = 0;
    // Replaces the whole text of one-line box `index` as a user's paste over
    // a full selection does (limits and filters of typing do not apply).
    virtual void ReplaceText(std::size_t index, const std::string& text) = 0;
    // Selects bytes [from, to) of edit box `index`; puts its caret at its end.
    virtual void Select(std::size_t index, std::size_t from, std::size_t to) = 0;
    virtual void MoveCaretToEnd(std::size_t index) = 0;
    // The window's close box, as a click on it.
    virtual void CloseWindow() = 0;

    // ---- State ----------------------------------------------------------
    // The template index of the control with the keyboard focus; empty when
    // none of the dialog's controls has it.
    virtual std::optional<std::size_t> FocusedControl() = 0;
    virtual std::string SelectedText(std::size_t index) = 0;
    virtual bool IsReadOnly(std::size_t index) = 0;
    virtual bool IsDefaultButton(std::size_t index) = 0;
    // The input limit of edit box `index`, in characters.
    virtual std::size_t TextLimit(std::size_t index) = 0;
    // True when `text` fits the visible width of one-line box `index`.
    virtual bool FitsWidth(std::size_t index, const std::string& text) = 0;
    // The upper-case letter Alt presses control `index` with; 0 for none.
    virtual char Mnemonic(std::size_t index) = 0;
    // The commands added to control `index`'s context menu, in order.
    virtual std::vector<MenuCommand> AddedCommands(std::size_t index) = 0;

    virtual std::string WindowTitle() = 0;
    virtual bool IsWindowVisible() = 0;
    virtual bool IsResizable() = 0;
    virtual bool HasMinimiseBox() = 0;
    virtual bool HasMaximiseBox() = 0;
    virtual bool HasCloseBox() = 0;
    // The images of the icon the window carries as its big or small icon.
    virtual std::vector<Image> WindowIcon(bool big) = 0;
    // An image of the program's resources.
    virtual Image XpmToImage(const char* const* xpm) = 0;

    // ---- Tool tips ------------------------------------------------------
    // The tip shown when the pointer rests at `at`, the request reaching the
    // dialog itself; empty when none shows.
    virtual std::string ToolTipAt(POINT at) = 0;
    // The tip shown when the pointer rests at the centre of control `index`,
    // the request reaching the control (a box's scrolled view) first.
    virtual std::string ToolTipFromControl(std::size_t index) = 0;

    // ---- The clipboard --------------------------------------------------
    // A clipboard of the test's own that the program copies to and pastes
    // from, through its clipboard calls and its boxes' own paste alike.
    // Puts one text on it, as another program would.
    virtual void PutOnClipboard(const std::string& text) = 0;
    virtual void EmptyClipboard() = 0;
    // The text on it; empty when it holds none.
    virtual std::optional<std::string> ClipboardText() = 0;
    // While unavailable, opening it fails as if another program held it.
    virtual void SetClipboardAvailable(bool available) = 0;
    // While set, the storage for copied text cannot be had, as when the
    // system runs out of memory.
    virtual void SetClipboardOutOfMemory(bool out_of_memory) = 0;
};

// A driver for the window of `dialog`, which must have been created.
std::unique_ptr<DialogDriver> MakeDialogDriver(CDialog& dialog);

// Starts the window system for a test program (on Qt, the offscreen platform
// unless another is asked for). Null when it cannot start.
std::unique_ptr<WindowSystem> StartTestWindowSystem(int& argc, char** argv);

}  // namespace afx
