// SPDX-License-Identifier: GPL-3.0-or-later
// "Paste ASP Code as HTML" in the HTML box: the clipboard's code goes in as
// the markup it writes, in place of the selection; code that cannot be read
// leaves the box alone and says why in the status line.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "dialog/status_texts.h"
#include "dialog_harness.h"
#include "engine/reverse_engine.h"
#include "platform/qt/static_text.h"

namespace {

class PasteAspTest : public DialogTest {
protected:
    // Puts `code` on the clipboard and presses Ctrl+Shift+V in the HTML box.
    void PasteAsp(const std::string& code) {
        clipboard.SetText(code);
        HtmlBox()->setFocus();
        QTest::keyClick(HtmlBox(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    }
    // Selects bytes [from, to) of the HTML box.
    void Select(long from, long to) {
        HtmlBox()->SendScintilla(QsciScintillaBase::SCI_SETSEL, from, to);
    }
};

struct PasteCase {
    const char* label;
    std::string code;
    std::string html;  // what the box then holds
};

class PasteAspCases : public PasteAspTest, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(PasteAspCases, PutsTheMarkupTheCodeWritesInPlaceOfTheSelection) {
    HtmlBox()->SetBytes("<div>OLD</div>");
    QApplication::processEvents();
    Select(5, 8);  // "OLD"
    PasteAsp(GetParam().code);
    EXPECT_EQ(HtmlBox()->Bytes(), "<div>" + GetParam().html + "</div>");
    EXPECT_EQ(Status(), "Paste HTML Code and select from the options above") << "no error";
}

INSTANTIATE_TEST_SUITE_P(
    Code, PasteAspCases,
    ::testing::Values(
        PasteCase{"QuillvaneWriteCode",
                  "<% \r\nResponse.Write(\"<p>Hello</p>\" & vbcrlf) \r\nResponse.Write(\"<b>World</b>\") \r\n%>",
                  "<p>Hello</p>\r\n<b>World</b>"},
        PasteCase{"QuillvaneStringCode",
                  " \r\nDim sHTML : sHTML = \"\" \r\n sHTML = \" <p>Hello</p>\" & vbcrlf & _ \r\n\"<b>World</b>\" \r\n",
                  " <p>Hello</p>\r\n<b>World</b>"},
        PasteCase{"LoneLineFeedsBecomeCrLf", "Response.Write \"a\" & vbLf & \"b\" & vbCr & \"c\"",
                  "a\r\nb\r\nc"},
        PasteCase{"HighBytesPassThrough", "Response.Write \"caf\xC3\xA9\"", "caf\xC3\xA9"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PasteAspTest, CodeThatCannotBeReadLeavesTheBoxAsItWas) {
    HtmlBox()->SetBytes("<p>kept</p>");
    const std::string code = "Response.Write \"a\"\r\nResponse.Write Server.HTMLEncode(x)";
    const quillvane::ReverseResult refused = quillvane::ReverseAsp(code);
    ASSERT_FALSE(refused.ok);
    PasteAsp(code);
    EXPECT_EQ(HtmlBox()->Bytes(), "<p>kept</p>");
    EXPECT_EQ(Status(), "Error - line " + std::to_string(refused.line) + ", column " +
                            std::to_string(refused.column) + ": " + refused.message);
    EXPECT_EQ(refused.line, 2);
}

TEST_F(PasteAspTest, ALongRefusalShowsItsStartInTheStatusLine) {
    PasteAsp("Response.Write \"never closed");
    auto* status = Find<afx::StaticText>("IDC_STATUS");
    const std::string full = Status();
    ASSERT_EQ(full.rfind("Error - line 1, column 16: ", 0), 0u) << full;
    // Too long for the line: shown from its start, cut at the right; the
    // control (and so the exchange) keeps the whole text.
    ASSERT_TRUE(status->Overflows()) << full;
    const QString shown = status->ShownText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Error - line 1, column 16:"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_LE(status->fontMetrics().horizontalAdvance(shown), status->contentsRect().width());
    // A text that fits is shown whole, centred as before.
    Click("IDC_CLEAR");
    EXPECT_FALSE(status->Overflows());
    EXPECT_EQ(status->ShownText(), status->text());
}

TEST_F(PasteAspTest, AnEmptyClipboardOrANulInTheResultIsSaidAndChangesNothing) {
    HtmlBox()->SetBytes("<p>kept</p>");
    clipboard.Clear();
    HtmlBox()->setFocus();
    QTest::keyClick(HtmlBox(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Status(), kNoCodeOnClipboard);
    PasteAsp("Response.Write \"a\" & Chr(0) & \"b\"");
    EXPECT_EQ(Status(), kCodeWritesNul);
    EXPECT_EQ(HtmlBox()->Bytes(), "<p>kept</p>");
}

TEST_F(PasteAspTest, IsOneStepOfUndoAndTheMenuOffersIt) {
    HtmlBox()->SetBytes("<p>before</p>");
    QApplication::processEvents();
    HtmlBox()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    PasteAsp("Response.Write \"<p>after</p>\"");
    EXPECT_EQ(HtmlBox()->Bytes(), "<p>before</p><p>after</p>");
    QTest::keyClick(HtmlBox(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(HtmlBox()->Bytes(), "<p>before</p>");

    const QList<QAction*> actions = HtmlBox()->actions();
    ASSERT_EQ(actions.size(), 1);
    EXPECT_EQ(actions[0]->text(), "Paste ASP Code as HTML");
    EXPECT_EQ(actions[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    EXPECT_TRUE(Preview()->actions().isEmpty()) << "the preview does not take code";
}

TEST_F(PasteAspTest, AnOrdinaryPasteOrDropPutsNoNulInTheBox) {
    HtmlBox()->setFocus();
    auto* data = new QMimeData;
    data->setText(QString::fromUtf8("a\0b\r\nc", 6));
    QGuiApplication::clipboard()->setMimeData(data);
    QTest::keyClick(HtmlBox(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(HtmlBox()->Bytes(), "ab\r\nc");
}

}  // namespace
