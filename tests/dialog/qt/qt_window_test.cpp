// SPDX-License-Identifier: GPL-3.0-or-later
// What the Qt window does its own way: where a tool tip stands, how the
// status line shows a text too wide for it, and the keyboard after one of
// the toolkit's own message boxes.
#include <memory>

#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QToolTip>

#include "qt_dialog_harness.h"
#include "platform/qt/static_text.h"
#include "platform/qt/text_box.h"
#include "platform/qt/tool_tip_placement.h"

namespace {

class QtToolTipTest : public QtDialogTest {
protected:
    std::string TipOn(const char* name) {
        const QRect r = Find<QWidget>(name)->geometry();
        return driver->ToolTipAt(POINT{r.center().x(), r.center().y()});
    }
};

TEST_F(QtToolTipTest, TipsAreCentredBelowTheirControlAndStayOnTheScreen) {
    Click("IDC_USE_DEFAULT_NAME");
    Click("IDC_PRESERVE_BREAKS");
    const QRect screen = window()->screen()->availableGeometry();
    // Text fields, push buttons, check boxes and radio buttons alike: the
    // pointer rests on the control's centre, and the tip does not stand there.
    const char* const controls[] = {"IDC_CHARS_PER_LINE", "IDC_STRING_NAME", "IDC_CONVERT",
                                    "IDC_COPY_CODE",      "IDC_ADD_DELIMITERS", "IDC_STRIP_WHITESPACE",
                                    "IDC_METHOD_WRITE"};
    // Where the window opens, and pushed against the screen's right edge.
    for (int shift : {0, 1}) {
        if (shift) window()->move(screen.right() - window()->width() / 2, window()->y());
        for (const char* name : controls) {
            SCOPED_TRACE(std::string(name) + (shift ? ", window at the right edge" : ""));
            QWidget* control = Find<QWidget>(name);
            const QRect under(control->mapToGlobal(QPoint(0, 0)), control->size());
            if (!screen.intersects(under)) continue;  // pushed off the screen
            ASSERT_FALSE(TipOn(name).empty());
            QWidget* tip = afx::ShownToolTip();
            ASSERT_NE(tip, nullptr);
            const QRect at = tip->geometry();
            EXPECT_GE(at.top(), under.bottom()) << "below the control";
            EXPECT_TRUE(screen.contains(at)) << "on the screen";
            if (!shift) {
                EXPECT_NEAR(at.center().x(), under.center().x(), 1) << "centred";
            }
        }
    }
}

TEST_F(QtDialogTest, ALongStatusShowsItsStartInTheStatusLine) {
    driver->PutOnClipboard("Response.Write \"never closed");
    Press("IDC_HTML_CODE", kCtrlShiftV);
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

// A real question box, answered as a user would, and then the keyboard:
// Alt+letter must reach the dialog's buttons, not type into the HTML box.
TEST_F(QtDialogTest, AltLetterReachesTheDialogAfterAQuestionBoxCloses) {
    afx::SetMessageBoxResponder(nullptr);  // the real boxes
    std::vector<std::string> asked;
    // Presses Yes in the box once it is up; checks again each time the loop
    // turns until it is.
    QTimer answer;
    answer.setInterval(0);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        asked.push_back(box->text().toStdString());
        answer.stop();
        box->button(QMessageBox::Yes)->click();
    });
    answer.start();
    const std::string page(100001, 'x');  // over 100,000 bytes: asked about
    HtmlBox()->SetBytes(page);
    HtmlBox()->setFocus();
    Click("IDC_CONVERT");
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_EQ(Status(), kDone);
    // What the window system has to say about the box's closing arrives as
    // the loop turns, before the user's next key.
    QApplication::processEvents();

    EXPECT_EQ(QApplication::activeWindow(), window()) << "the window has the keyboard again";
    QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : HtmlBox();
    auto* copy = Find<QPushButton>("IDC_COPY_CODE");
    QSignalSpy pressed(copy, &QAbstractButton::pressed), clicked(copy, &QAbstractButton::clicked);
    QTest::keyClick(keys, Qt::Key_C, Qt::AltModifier);  // COPY CODE
    EXPECT_EQ(pressed.count(), 1) << "Alt+C pressed COPY CODE";
    // A mnemonic shows the button pressed for a moment before it clicks.
    if (clicked.count() == 0) clicked.wait(30000);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_TRUE(Clipboard() == Preview()) << "COPY CODE copied the preview";
    EXPECT_TRUE(HtmlBox()->Bytes() == page) << "nothing typed into the HTML box";
}


// The HTML box's menu: "Paste ASP Code as HTML" right after Paste, its access
// key its own among the editor's items, its keys shown beside it.
TEST_F(QtDialogTest, TheHtmlBoxMenuOffersPasteAspRightAfterPaste) {
    auto* box = Find<afx::TextBox>("IDC_HTML_CODE");
    std::unique_ptr<QMenu> menu(box->ContextMenu());
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) texts << action->text();
    }
    const qsizetype paste = texts.indexOf(QStringLiteral("&Paste"));
    ASSERT_GE(paste, 0) << texts.join(QLatin1Char('|')).toStdString();
    ASSERT_LT(paste + 1, texts.size());
    EXPECT_EQ(texts[paste + 1], QStringLiteral("Paste ASP Code as &HTML"));
    for (const QString& text : texts) {
        if (text == texts[paste + 1]) continue;
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        if (amp >= 0 && amp + 1 < text.size()) EXPECT_NE(text[amp + 1].toUpper(), QLatin1Char('H')) << text.toStdString();
    }
    QAction* added = menu->actions()[menu->actions().indexOf(box->actions().front())];
    EXPECT_TRUE(added->isShortcutVisibleInContextMenu());
    EXPECT_EQ(added->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Ctrl+Shift+V"));
}
}  // namespace
