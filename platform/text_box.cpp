/*
 * Sets up a Scintilla editor as a dialog text box that holds UTF-8 bytes with CR LF line ends and
 * caps what the user can add. Text the program sets bypasses the cap: SetText raises
 * program_writing_ while it writes, and OnModified, which Scintilla calls before each insertion,
 * then lets it through. Other insertions are shortened there to the room left under limit_. Key
 * handling gives Enter and Tab back to the dialog where the box does not want them.
 */
#include "platform/text_box.h"

#include <QFontDatabase>
#include <QKeyEvent>

namespace afx {

namespace {

// Longest prefix of `text` (n bytes) that fits in `room` bytes without
// splitting a UTF-8 sequence or a CR LF pair.
std::size_t FittingPrefix(const char* text, std::size_t n, std::size_t room) {
    if (n <= room) return n;
    // Here room < n, so text[cut] is readable. For bytes 61 E2 82 AC and room 2, text[2] is a
    // continuation byte, so cut drops to 1 and only 61 is kept.
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    if (cut > 0 && text[cut - 1] == '\r' && text[cut] == '\n') --cut;
    return cut;
}

}  // namespace

TextBox::TextBox(bool read_only, bool want_return, QWidget* parent)
    : QsciScintilla(parent), want_return_(want_return) {
    setUtf8(true);
    setEolMode(QsciScintilla::EolWindows);
    SendScintilla(SCI_SETPASTECONVERTENDINGS, 1);
    setWrapMode(QsciScintilla::WrapNone);
    setMarginWidth(0, 0);
    setMarginWidth(1, 0);
    setMarginWidth(2, 0);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    SendScintilla(SCI_SETHSCROLLBAR, 1);
    // The scroll range starts at one pixel and tracking grows it to the widest line shown.
    SendScintilla(SCI_SETSCROLLWIDTH, 1);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setReadOnly(read_only);
    SendScintilla(SCI_SETMODEVENTMASK, SC_MODEVENTMASKALL);
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this, &TextBox::OnModified);
}

std::string TextBox::Text() const {
    const auto length = static_cast<std::size_t>(SendScintilla(SCI_GETLENGTH));
    std::string bytes(length, '\0');
    // SCI_GETTEXT writes length bytes and a NUL; the string's own NUL slot
    // takes the terminator.
    SendScintilla(SCI_GETTEXT, static_cast<unsigned long>(length + 1), bytes.data());
    return bytes;
}

std::size_t TextBox::Length() const {
    return static_cast<std::size_t>(SendScintilla(SCI_GETLENGTH));
}

void TextBox::SetText(const std::string& bytes) {
    const bool was_read_only = isReadOnly();
    program_writing_ = true;
    // Scintilla ignores changes to a read-only document, so the flag is lifted for the write.
    if (was_read_only) setReadOnly(false);
    SendScintilla(SCI_SETTEXT, bytes.c_str());
    // Undo must not bring back the text from before the program's write.
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    if (was_read_only) setReadOnly(true);
    program_writing_ = false;
}

void TextBox::SelectAll() { selectAll(true); }

void TextBox::OnModified(int, int type, const char* text, int length, int, int, int, int,
                         int, int) {
    if (!(type & SC_MOD_INSERTCHECK) || program_writing_) return;
    const std::size_t current = Length();
    // Program text may already exceed the limit; without this test the unsigned subtraction would
    // wrap to a huge room.
    const std::size_t room = current >= limit_ ? 0 : limit_ - current;
    const auto n = static_cast<std::size_t>(length);
    if (n <= room) return;
    const std::size_t keep = FittingPrefix(text, n, room);
    SendScintilla(SCI_CHANGEINSERTION, static_cast<unsigned long>(keep), text);
}

bool TextBox::focusNextPrevChild(bool next) {
    // Tab leaves the box, as in a dialog; Ctrl+Tab types a tab.
    return QWidget::focusNextPrevChild(next);
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !want_return_) {
        event->ignore();  // the dialog's default button takes it
        return;
    }
    if (event->key() == Qt::Key_Tab && (event->modifiers() & Qt::ControlModifier)) {
        if (!isReadOnly()) SendScintilla(SCI_REPLACESEL, "\t");
        return;
    }
    QsciScintilla::keyPressEvent(event);
}

}  // namespace afx
