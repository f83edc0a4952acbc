// SPDX-License-Identifier: GPL-3.0-or-later
// A multi-line edit box on QScintilla. Its text moves in and out as bytes,
// exactly (CR LF, lone CR, tabs, UTF-8); what the user types or pastes gets
// CR LF line ends. Typing and pasting stop at an input limit in characters
// (UTF-16 units, as on Windows); text the program sets is never cut. Tab
// types a tab in a box the user edits; Ctrl+Tab moves the focus on.
//
// Text the program sets is written into the editor when the event loop next
// turns (or as soon as the box is used), and only if it differs from what the
// box shows then: a command that gives the box another text and takes it
// back before it returns costs no new layout of a long line.
#pragma once

#include <Qsci/qsciscintilla.h>

class QMenu;

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace afx {

// The boxes' font: the system's fixed-width font, measured without text
// shaping or kerning (plain code needs neither, and shaping is most of the
// cost of laying out a long line).
QFont TextBoxFont();

class TextBox : public QsciScintilla {
    Q_OBJECT

public:
    TextBox(bool read_only, bool want_return, QWidget* parent = nullptr);

    // The program's side of the box, in bytes; QScintilla's text(), setText()
    // and selectAll() stay the editor's own, in UTF-16 and written at once.
    std::string Bytes() const;  // the text last given, written or not
    void SetBytes(const std::string& bytes);
    void WritePending();
    void paste() override;
    // Puts `bytes` in place of the selection as a paste puts text there: line
    // ends become CR LF, NUL bytes are dropped, and the input limit holds.
    // One step of the box's undo.
    void PasteBytes(const std::string& bytes);
    std::size_t Length() const;  // of Bytes()
    void SelectAllText();  // with the text last given written first

    // Takes a highlighter, its colours fitted to the box's palette (and
    // fitted again whenever the palette changes).
    void setLexer(QsciLexer* lexer = nullptr) override;

    // The context menu: the editor's own, with the actions added to the box
    // (addAction) right after its Paste. The caller owns it.
    QMenu* ContextMenu();

    void SetLimitText(std::size_t limit) { limit_ = limit; }
    std::size_t LimitText() const { return limit_; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    QByteArray fromMimeData(const QMimeData* source, bool& rectangular) const override;
    void contextMenuEvent(QContextMenuEvent* event) override;  // shows ContextMenu()

private:
    // Text as a paste gives it to the box: CR LF line ends, no NUL, cut at
    // the input limit.
    QByteArray AsPasted(const char* text, std::size_t size) const;
    // Characters that may still be typed or pasted over the selection; at
    // least `wanted` when that many fit (the text is counted only when its
    // bytes cannot tell).
    std::size_t Room(std::size_t wanted) const;
    // What the editor holds now.
    std::string_view Shown() const;
    // The palette's colours for the page, caret and selection.
    void FitColoursToPalette();

    bool want_return_;
    std::optional<std::string> pending_;
    std::size_t limit_ = 30000;
};

}  // namespace afx
