// SPDX-License-Identifier: GPL-3.0-or-later
// The multi-line box: bytes in and out exactly, and writes that reach the
// editor only when they change what it shows.
#include <QApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "platform/qt/text_box.h"

namespace {

// Drives one read-only box through SetBytes and the event loop and checks what Bytes, Length and
// the editor's own text report. Reads come both before and after processEvents, because a write
// reaches the editor later, when the loop turns or WritePending is called. Each test gets a fresh
// box.
class TextBoxTest : public ::testing::Test {
protected:
    afx::TextBox box{/*read_only=*/true, /*want_return=*/false};
};

TEST_F(TextBoxTest, KeepsEveryByteOfWhatItIsGiven) {
    for (const std::string& text :
         {std::string("a\r\nb"), std::string("lone\rcr\nlf"), std::string("\t \t"),
          std::string("caf\xC3\xA9 \xF0\x9F\x98\x80"), std::string("\xFF\xFE not UTF-8"),
          std::string(300000, 'x') + "\r\n"}) {
        box.SetBytes(text);
        EXPECT_EQ(box.Bytes(), text);
        QApplication::processEvents();
        EXPECT_EQ(box.Bytes(), text) << "after the write reaches the editor";
        EXPECT_EQ(box.Length(), text.size());
    }
}

TEST_F(TextBoxTest, ATextTakenBackBeforeTheLoopTurnsIsNeverWritten) {
    box.SetBytes("shown");
    QApplication::processEvents();
    // The spy starts once "shown" is in the editor, so it counts only what the next two calls
    // cause.
    QSignalSpy changes(&box, &QsciScintilla::textChanged);
    box.SetBytes("working copy");
    box.SetBytes("shown");
    QApplication::processEvents();
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(box.Bytes(), "shown");

    // A real change must be counted, which proves that the spy works.
    box.SetBytes("new");
    QApplication::processEvents();
    EXPECT_GT(changes.count(), 0);
}

TEST_F(TextBoxTest, ReadOnlyStaysReadOnlyAfterAWrite) {
    box.SetBytes("x");
    box.WritePending();
    EXPECT_TRUE(box.isReadOnly());
    EXPECT_EQ(box.text().toStdString(), "x");
}

}  // namespace
