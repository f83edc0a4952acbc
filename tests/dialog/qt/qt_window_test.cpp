// SPDX-License-Identifier: GPL-3.0-or-later
// What the Qt window does its own way: where a box's tool tip stands, and
// how the status line shows a text too wide for it.
#include <QScreen>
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

TEST_F(QtToolTipTest, BoxTipsAreCentredBelowTheBoxAndStayOnTheScreen) {
    Click("IDC_USE_DEFAULT_NAME");
    Click("IDC_PRESERVE_BREAKS");
    const QRect screen = window()->screen()->availableGeometry();
    // Where the window opens, and pushed against the screen's right edge.
    for (int shift : {0, 1}) {
        if (shift) window()->move(screen.right() - window()->width() / 2, window()->y());
        for (const char* name : {"IDC_CHARS_PER_LINE", "IDC_STRING_NAME"}) {
            SCOPED_TRACE(std::string(name) + (shift ? ", window at the right edge" : ""));
            ASSERT_FALSE(TipOn(name).empty());
            QWidget* tip = afx::ShownToolTip();
            ASSERT_NE(tip, nullptr);
            QWidget* box = Find<QWidget>(name);
            const QRect under(box->mapToGlobal(QPoint(0, 0)), box->size());
            const QRect at = tip->geometry();
            EXPECT_GE(at.top(), under.bottom()) << "below the box";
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

}  // namespace
