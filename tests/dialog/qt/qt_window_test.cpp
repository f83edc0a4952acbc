// SPDX-License-Identifier: GPL-3.0-or-later
// What the Qt window does its own way: where a tool tip stands, how the
// status line shows a text too wide for it, and the keyboard after one of
// the toolkit's own message boxes.
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QToolTip>

#include "qt_dialog_harness.h"
#include "platform/qt/static_text.h"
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

}  // namespace
