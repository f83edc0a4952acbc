// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/text_box.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <Qsci/qscilexer.h>

#include "platform/control_text.h"
#include "platform/qt/code_colours.h"

namespace afx {

namespace {

// Longest prefix of `text` (n bytes) that holds at most `room` characters
// (UTF-16 units, as CharacterCount counts them) without splitting a UTF-8
// sequence or a CR LF pair.
std::size_t FittingPrefix(const char* text, std::size_t n, std::size_t room) {
    if (n <= room) return n;
    std::size_t cut = 0;
    std::size_t used = 0;
    while (cut < n) {
        const auto lead = static_cast<unsigned char>(text[cut]);
        std::size_t end = cut + 1;
        while (end < n && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        const std::size_t units = lead >= 0xF0 ? 2 : 1;
        if (used + units > room) break;
        used += units;
        cut = end;
    }
    if (cut > 0 && cut < n && text[cut - 1] == '\r' && text[cut] == '\n') --cut;
    return cut;
}

}  // namespace

QFont TextBoxFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Some desktops' settings name no fixed-width font, and the general one
    // comes back: ask for the fontconfig's monospace instead.
    if (!QFontInfo(font).fixedPitch()) {
        font.setFamily(QStringLiteral("monospace"));
        font.setStyleHint(QFont::Monospace);
        font.setFixedPitch(true);
    }
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setKerning(false);
    return font;
}

TextBox::TextBox(bool read_only, bool want_return, QWidget* parent)
    : QsciScintilla(parent), want_return_(want_return) {
    setUtf8(true);
    setEolMode(QsciScintilla::EolWindows);
    SendScintilla(SCI_SETPASTECONVERTENDINGS, 1);
    setWrapMode(QsciScintilla::WrapNone);
    setMarginWidth(0, 0);
    setMarginWidth(1, 0);
    setMarginWidth(2, 0);
    setFont(TextBoxFont());
    SendScintilla(SCI_SETHSCROLLBAR, 1);
    SendScintilla(SCI_SETSCROLLWIDTH, 1);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1);
    // Keep the layout of every line: a one-line page is a line of half a
    // megabyte, which must not be measured again on every repaint.
    SendScintilla(SCI_SETLAYOUTCACHE, SC_CACHE_DOCUMENT);
    // Short runs of text that recur (tags, attributes) are measured once.
    SendScintilla(SCI_SETPOSITIONCACHE, 65536);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setReadOnly(read_only);
    FitColoursToPalette();
    // A box emptied by hand (Delete over everything, Cut, Undo) has nothing
    // left to scroll across, as after a text the program sets.
    connect(this, &QsciScintilla::textChanged, this, [this] {
        if (SendScintilla(SCI_GETLENGTH) == 0) SendScintilla(SCI_SETSCROLLWIDTH, 1);
    });
}

void TextBox::setLexer(QsciLexer* lexer) {
    if (lexer != nullptr) FitLexerToPalette(lexer, palette());
    QsciScintilla::setLexer(lexer);
    FitColoursToPalette();
}

void TextBox::FitColoursToPalette() {
    const QPalette colours = palette();
    const QColor base = colours.color(QPalette::Active, QPalette::Base);
    if (lexer() == nullptr) {
        setPaper(base);
        setColor(Readable(colours.color(QPalette::Active, QPalette::Text), base));
    }
    setCaretForegroundColor(Readable(colours.color(QPalette::Active, QPalette::Text), base));
    setSelectionBackgroundColor(colours.color(QPalette::Active, QPalette::Highlight));
    setSelectionForegroundColor(colours.color(QPalette::Active, QPalette::HighlightedText));
}

void TextBox::changeEvent(QEvent* event) {
    QsciScintilla::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        // Styles are set when a highlighter is attached: attach it again.
        if (QsciLexer* current = lexer()) setLexer(current);
        else FitColoursToPalette();
    }
}

std::string_view TextBox::Shown() const {
    const auto length = static_cast<std::size_t>(SendScintilla(SCI_GETLENGTH));
    // The document's own bytes, made contiguous; valid until it next changes.
    const auto* bytes =
        reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER));
    return std::string_view(bytes, length);
}

std::string TextBox::Bytes() const {
    if (pending_) return *pending_;
    return std::string(Shown());
}

std::size_t TextBox::Length() const { return pending_ ? pending_->size() : Shown().size(); }

void TextBox::SetBytes(const std::string& bytes) {
    if (Shown() == bytes) {
        // Back to what the box shows (a command gave it a text and took it
        // back): nothing to lay out again.
        pending_.reset();
        return;
    }
    if (pending_ && *pending_ == bytes) return;  // already on its way
    const bool first = !pending_;
    pending_ = bytes;
    // Written when the event loop next turns, before anything is painted,
    // or earlier if the box is used in between (see event()).
    if (first) QMetaObject::invokeMethod(this, &TextBox::WritePending, Qt::QueuedConnection);
}

void TextBox::WritePending() {
    if (!pending_) return;
    const std::string bytes = std::move(*pending_);
    pending_.reset();
    const bool was_read_only = isReadOnly();
    if (was_read_only) setReadOnly(false);
    // The scroll width only grows while lines are drawn: start it again from
    // the new text, so a long line that is gone leaves no scroll range.
    SendScintilla(SCI_SETSCROLLWIDTH, 1);
    SendScintilla(SCI_SETTEXT, bytes.c_str());
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    if (was_read_only) setReadOnly(true);
}

void TextBox::paste() {
    WritePending();
    QsciScintilla::paste();
}

void TextBox::SelectAllText() {
    WritePending();
    selectAll(true);
}

std::size_t TextBox::Room(std::size_t wanted) const {
    const auto start = static_cast<std::size_t>(SendScintilla(SCI_GETSELECTIONSTART));
    const auto end = static_cast<std::size_t>(SendScintilla(SCI_GETSELECTIONEND));
    const std::size_t after_bytes = Length() - (end - start);
    // A byte count is never below the characters' count: where the bytes
    // leave room enough, the text need not be counted.
    if (after_bytes < limit_ && limit_ - after_bytes >= wanted) return limit_ - after_bytes;
    const std::string_view shown = Shown();
    const std::size_t after = CharacterCount(shown) - CharacterCount(shown.substr(start, end - start));
    return after >= limit_ ? 0 : limit_ - after;
}

QByteArray TextBox::AsPasted(const char* text, std::size_t size) const {
    const std::string pasted = PastedText(std::string_view(text, size));
    const std::size_t keep = FittingPrefix(pasted.data(), pasted.size(), Room(pasted.size()));
    return QByteArray(pasted.data(), static_cast<qsizetype>(keep));
}

QByteArray TextBox::fromMimeData(const QMimeData* source, bool& rectangular) const {
    // Pasted and dropped text gets CR LF line ends, then stops at the limit.
    const QByteArray text = QsciScintilla::fromMimeData(source, rectangular);
    return AsPasted(text.constData(), static_cast<std::size_t>(text.size()));
}

void TextBox::PasteBytes(const std::string& bytes) {
    WritePending();
    if (isReadOnly()) return;
    const QByteArray text = AsPasted(bytes.data(), bytes.size());
    SendScintilla(SCI_BEGINUNDOACTION);
    SendScintilla(SCI_REPLACESEL, static_cast<unsigned long>(0), "");
    SendScintilla(SCI_ADDTEXT, static_cast<unsigned long>(text.size()), text.constData());
    SendScintilla(SCI_ENDUNDOACTION);
}

QMenu* TextBox::ContextMenu() {
    QMenu* menu = createStandardContextMenu();
    if (menu == nullptr) return nullptr;
    // The editor's Paste: by its name where it has one, else by its caption
    // ("&Paste").
    QAction* after_paste = nullptr;
    const QList<QAction*> standard = menu->actions();
    for (qsizetype i = 0; i + 1 < standard.size(); ++i) {
        const bool paste = standard[i]->objectName() == QLatin1String("paste") ||
                           QString(standard[i]->text()).remove(QLatin1Char('&')) == QLatin1String("Paste");
        if (paste) after_paste = standard[i + 1];
    }
    for (QAction* action : actions()) menu->insertAction(after_paste, action);
    return menu;
}

void TextBox::contextMenuEvent(QContextMenuEvent* event) {
    WritePending();
    QMenu* menu = ContextMenu();
    if (menu == nullptr) return;
    menu->exec(event->globalPos());
    delete menu;
}

bool TextBox::event(QEvent* event) {
    // Whatever the box is about to do (paint, take a key, a paste, a click)
    // it does on the text it was last given.
    WritePending();
    // Alt+letter belongs to the dialog's mnemonics, even while typing here.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & Qt::AltModifier) && !(key->modifiers() & Qt::ControlModifier)) {
            event->ignore();
            return false;
        }
    }
    return QsciScintilla::event(event);
}

bool TextBox::focusNextPrevChild(bool next) {
    // Tab types a tab in a box the user edits, as in an editor of markup
    // (keyPressEvent); a read-only box passes the focus on. Shift+Tab and
    // Ctrl+Tab always move the focus.
    if (next && !isReadOnly()) return false;
    return QWidget::focusNextPrevChild(next);
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if ((enter && !want_return_) || event->key() == Qt::Key_Escape) {
        event->ignore();  // the dialog's default button, or its cancel, takes it
        return;
    }
    const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && ctrl) {
        // Ctrl+Tab leaves the box, as Tab leaves every other control.
        const bool back = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        QWidget::focusNextPrevChild(!back);
        return;
    }
    // Typing stops at the limit: Enter adds CR LF (two characters), Tab a
    // tab, a key its characters.
    const QString typed = event->text();
    const bool plain_tab = event->key() == Qt::Key_Tab && !(event->modifiers() & (Qt::ShiftModifier | Qt::AltModifier));
    const bool adds_text = !isReadOnly() && !ctrl &&
                           (enter || plain_tab ||
                            (!typed.isEmpty() && typed[0].unicode() >= 0x20 && typed[0].unicode() != 0x7F));
    const std::size_t adds = enter ? 2 : plain_tab ? 1 : static_cast<std::size_t>(typed.size());
    if (adds_text && adds > Room(adds)) {
        event->accept();
        return;
    }
    if (plain_tab && !isReadOnly()) {
        // A tab in place of the selection, as in the Windows edit box (the
        // editor's own Tab would indent the selected lines).
        SendScintilla(SCI_REPLACESEL, "\t");
        return;
    }
    QsciScintilla::keyPressEvent(event);
}

}  // namespace afx
