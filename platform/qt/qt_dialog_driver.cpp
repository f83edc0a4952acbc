// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog tests' driver on Qt: QTest's mouse and key events on the real
// widgets (the offscreen platform in the tests), an in-memory clipboard for
// the program's clipboard calls and the same text on Qt's clipboard for the
// boxes' own paste.
#include <cstdlib>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include "platform/clipboard.h"
#include "platform/dialog.h"
#include "platform/dialog_driver.h"
#include "platform/qt/line_edit.h"
#include "platform/qt/native_dialog.h"
#include "platform/qt/qt_handles.h"
#include "platform/qt/qt_window_system.h"
#include "platform/qt/text_box.h"

namespace afx {

namespace {

// The reverse of what a real key press needs: the driver starts from a VK_ code, and QTest wants
// Qt's number. A code without a case is cast unchanged, so 'V' (86) becomes Qt::Key_V, also 86; a
// key that Qt numbers differently needs a case of its own, here as in SequenceOf.
Qt::Key QtKey(int key) {
    switch (key) {
        case VK_TAB: return Qt::Key_Tab;
        case VK_RETURN: return Qt::Key_Return;
        case VK_ESCAPE: return Qt::Key_Escape;
        case VK_BACK: return Qt::Key_Backspace;
        case VK_END: return Qt::Key_End;
        case VK_F1: return Qt::Key_F1;
        default: return static_cast<Qt::Key>(key);  // letters and digits: their ASCII codes
    }
}

Qt::KeyboardModifiers QtModifiers(KeyChord keys) {
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    if (keys.ctrl) modifiers |= Qt::ControlModifier;
    if (keys.shift) modifiers |= Qt::ShiftModifier;
    if (keys.alt) modifiers |= Qt::AltModifier;
    return modifiers;
}

// Reads only the first combination of the sequence, and an empty one gives a default chord. F1
// alone is turned back into its VK_ code; other keys keep Qt's number, which for letters and
// digits is the ASCII code.
KeyChord ChordOf(const QKeySequence& sequence) {
    KeyChord keys;
    if (sequence.isEmpty()) return keys;
    const QKeyCombination combination = sequence[0];
    keys.key = combination.key() == Qt::Key_F1 ? VK_F1 : static_cast<int>(combination.key());
    keys.ctrl = combination.keyboardModifiers().testFlag(Qt::ControlModifier);
    keys.shift = combination.keyboardModifiers().testFlag(Qt::ShiftModifier);
    keys.alt = combination.keyboardModifiers().testFlag(Qt::AltModifier);
    return keys;
}

// Pixels are stored row by row from the top, so pixel (x, y) stands at y * width + x: in an image
// 3 wide, (2, 1) is entry 5. A null image gives 0 by 0 with no pixels.
Image ImageOf(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    Image result;
    result.width = image.width();
    result.height = image.height();
    result.argb.reserve(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) result.argb.push_back(image.pixel(x, y));
    }
    return result;
}

std::vector<Image> ImagesOf(const QIcon& icon) {
    std::vector<Image> images;
    for (const QSize& size : icon.availableSizes()) images.push_back(ImageOf(icon.pixmap(size).toImage()));
    return images;
}

// Controls are addressed by their index in the dialog's template, and each call looks the widget
// up again through Widget(). The window is looked up once, in the constructor, so the native
// window must exist by then and outlive the driver's use.
class QtDialogDriver final : public DialogDriver {
public:
    explicit QtDialogDriver(CDialog& dialog)
        : dialog_(dialog), window_(WindowOf(dialog.native_window())) {
        // The service is a member of this object, so it stays registered only as long as the
        // driver lives. A second driver would replace it, and whichever ended first would
        // unregister the other's.
        SetClipboardService(&clipboard_);
    }
    ~QtDialogDriver() override {
        SetClipboardService(nullptr);
    }

    // FocusedControl depends on this: Qt reports no focus widget for an application without an
    // active window.
    bool Activate() override {
        window_->activateWindow();
        return QTest::qWaitForWindowActive(window_);
    }
    void ProcessEvents() override { QApplication::processEvents(); }

    void Click(std::size_t index) override { QTest::mouseClick(Widget(index), Qt::LeftButton); }
    void PressKey(std::size_t index, KeyChord keys) override {
        QWidget* widget = Focus(index);
        QTest::keyClick(widget, QtKey(keys.key), QtModifiers(keys));
    }
    // Sends one key click per character, so each passes LineEdit::keyPressEvent by itself: "1a2"
    // typed into an empty digits-only box with room for it leaves "12".
    void TypeText(std::size_t index, const std::string& text) override {
        QTest::keyClicks(Focus(index), QString::fromStdString(text));
    }
    // An insertion bypasses keyPressEvent, so the digits-only refusal does not apply, but the
    // validator and the length limit do. A refused text leaves the old one in place, although it
    // was selected for replacement.
    void ReplaceText(std::size_t index, const std::string& text) override {
        auto* edit = qobject_cast<QLineEdit*>(Widget(index));
        if (edit == nullptr) return;
        edit->setFocus();
        edit->selectAll();
        edit->insert(QString::fromStdString(text));
    }
    // `to` is exclusive. Scintilla takes both ends, QLineEdit a start and a length: 2 to 5 becomes
    // start 2, length 3. Scintilla counts bytes and QLineEdit UTF-16 units, so the same numbers
    // can mean different places in non-ASCII text.
    void Select(std::size_t index, std::size_t from, std::size_t to) override {
        if (auto* box = qobject_cast<TextBox*>(Widget(index))) {
            box->WritePending();
            box->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(from),
                               static_cast<long>(to));
        } else if (auto* edit = qobject_cast<QLineEdit*>(Widget(index))) {
            edit->setSelection(static_cast<int>(from), static_cast<int>(to - from));
        }
    }
    void MoveCaretToEnd(std::size_t index) override {
        if (auto* box = qobject_cast<TextBox*>(Widget(index))) {
            box->WritePending();
            box->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        } else if (auto* edit = qobject_cast<QLineEdit*>(Widget(index))) {
            edit->end(false);
        }
    }
    void CloseWindow() override { window_->close(); }

    // Compares widget identity, so focus on the window itself, or on a child inside a control,
    // counts as no control.
    std::optional<std::size_t> FocusedControl() override {
        QWidget* focus = QApplication::focusWidget();
        for (std::size_t i = 0; i < Count(); ++i) {
            if (Widget(i) == focus) return i;
        }
        return std::nullopt;
    }
    std::string SelectedText(std::size_t index) override {
        if (auto* box = qobject_cast<TextBox*>(Widget(index))) return box->selectedText().toStdString();
        if (auto* edit = qobject_cast<QLineEdit*>(Widget(index))) return edit->selectedText().toStdString();
        return {};
    }
    // A control that is neither kind of edit box counts as read-only.
    bool IsReadOnly(std::size_t index) override {
        if (auto* box = qobject_cast<TextBox*>(Widget(index))) return box->isReadOnly();
        if (auto* edit = qobject_cast<QLineEdit*>(Widget(index))) return edit->isReadOnly();
        return true;
    }
    bool IsDefaultButton(std::size_t index) override {
        auto* button = qobject_cast<QPushButton*>(Widget(index));
        return button != nullptr && button->isDefault();
    }
    std::size_t TextLimit(std::size_t index) override {
        if (auto* box = qobject_cast<TextBox*>(Widget(index))) return box->LimitText();
        if (auto* edit = qobject_cast<QLineEdit*>(Widget(index))) return static_cast<std::size_t>(edit->maxLength());
        return 0;
    }
    // The same measurement as the validator's, so for a box without auto_scroll it tells whether
    // an edit resulting in `text` would be accepted.
    bool FitsWidth(std::size_t index, const std::string& text) override {
        auto* edit = qobject_cast<LineEdit*>(Widget(index));
        return edit != nullptr && edit->FitsWidth(QString::fromStdString(text));
    }
    // Qt derives a button's shortcut from the ampersand in its text: "&Copy" gives Alt+C, returned
    // as 'C'. Anything but plain Alt with a letter gives 0.
    char Mnemonic(std::size_t index) override {
        auto* button = qobject_cast<QAbstractButton*>(Widget(index));
        if (button == nullptr) return 0;
        const KeyChord keys = ChordOf(button->shortcut());
        if (!keys.alt || keys.ctrl || keys.shift || keys.key < 'A' || keys.key > 'Z') return 0;
        return static_cast<char>(keys.key);
    }
    std::vector<MenuCommand> AddedCommands(std::size_t index) override {
        std::vector<MenuCommand> commands;
        for (QAction* action : Widget(index)->actions()) {
            const std::string shown = action->isShortcutVisibleInContextMenu()
                                          ? action->shortcut().toString(QKeySequence::NativeText).toStdString()
                                          : std::string();
            commands.push_back({action->text().toStdString(), ChordOf(action->shortcut()), shown});
        }
        return commands;
    }

    std::string WindowTitle() override { return window_->windowTitle().toStdString(); }
    bool IsWindowVisible() override { return window_->isVisible(); }
    // LayOut ends with setFixedSize, which makes the two sizes equal.
    bool IsResizable() override { return window_->minimumSize() != window_->maximumSize(); }
    // These three read the flags requested of the desktop, not what its window manager draws.
    bool HasMinimiseBox() override { return window_->windowFlags() & Qt::WindowMinimizeButtonHint; }
    bool HasMaximiseBox() override { return window_->windowFlags() & Qt::WindowMaximizeButtonHint; }
    bool HasCloseBox() override { return window_->windowFlags() & Qt::WindowCloseButtonHint; }
    // The toolkit keeps one icon for both uses.
    std::vector<Image> WindowIcon(bool) override { return ImagesOf(window_->windowIcon()); }
    // Goes through QPixmap as LoadIcon does, so that expected and actual images undergo the same
    // conversions.
    Image XpmToImage(const char* const* xpm) override { return ImageOf(QPixmap(xpm).toImage()); }

    // Sends the event straight to the window, with no hover delay; ToolTipFilter answers it once
    // tips are enabled. `at` is in window coordinates, which the filter uses unmapped.
    std::string ToolTipAt(POINT at) override {
        QToolTip::hideText();
        const QPoint pos(at.x, at.y);
        QHelpEvent rest(QEvent::ToolTip, pos, window_->mapToGlobal(pos));
        QApplication::sendEvent(window_, &rest);
        return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
    }
    // Takes the filter's other path, where the position is mapped to the window: a control of 80
    // by 20 at (100, 50) has its centre at (39, 9), so the hit test gets (139, 59).
    std::string ToolTipFromControl(std::size_t index) override {
        QWidget* widget = Widget(index);
        // In a scrolling box the viewport is the widget under the pointer, so it gets the event.
        if (auto* box = qobject_cast<TextBox*>(widget)) widget = box->viewport();
        QToolTip::hideText();
        const QPoint centre = widget->rect().center();
        QHelpEvent rest(QEvent::ToolTip, centre, widget->mapToGlobal(centre));
        QApplication::sendEvent(widget, &rest);
        return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
    }

    // The program's copy keeps the exact bytes, while Qt's is decoded as UTF-8. setMimeData takes
    // ownership of `data`.
    void PutOnClipboard(const std::string& text) override {
        clipboard_.text = text;
        clipboard_.has_text = true;
        auto* data = new QMimeData;
        data->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        QGuiApplication::clipboard()->setMimeData(data);
    }
    void EmptyClipboard() override {
        clipboard_.Clear();
        QGuiApplication::clipboard()->clear();
    }
    // Text that reached only Qt's clipboard is not seen here. An empty string means empty text was
    // put there, nullopt that there is none.
    std::optional<std::string> ClipboardText() override {
        if (!clipboard_.has_text) return std::nullopt;
        return clipboard_.text;
    }
    void SetClipboardAvailable(bool available) override { clipboard_.available = available; }
    void SetClipboardOutOfMemory(bool out_of_memory) override { clipboard_.out_of_memory = out_of_memory; }

private:
    std::size_t Count() const { return dialog_.dialog_template().controls.size(); }
    // An index past the last control throws std::out_of_range, from controls_.at().
    QWidget* Widget(std::size_t index) const {
        return qt::WidgetOf(dialog_.native_window()->Control(index).Handle());
    }
    // A widget that already has the focus is left alone, so a selection made by Select survives
    // and typing replaces it. Otherwise the pending events run first, so that the focus change is
    // handled before any key arrives.
    QWidget* Focus(std::size_t index) {
        QWidget* widget = Widget(index);
        if (!widget->hasFocus()) {
            widget->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
        }
        return widget;
    }

    CDialog& dialog_;
    DialogWindow* window_;
    MemoryClipboard clipboard_;
};

}  // namespace

// Null when the dialog has no native window or one of another backend; the driver itself uses
// window_ unchecked.
std::unique_ptr<DialogDriver> MakeDialogDriver(CDialog& dialog) {
    if (WindowOf(dialog.native_window()) == nullptr) return nullptr;
    return std::make_unique<QtDialogDriver>(dialog);
}

// The variable must be set before QApplication is built, which reads it then. A platform already
// chosen in the environment is kept. QApplication holds on to argc and argv, so both must outlive
// the returned object.
std::unique_ptr<WindowSystem> StartTestWindowSystem(int& argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return std::make_unique<QtWindowSystem>(std::make_unique<QApplication>(argc, argv));
}

}  // namespace afx
