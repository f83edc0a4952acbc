// SPDX-License-Identifier: GPL-3.0-or-later
// Typing and pasting into the one-line boxes with real key events: an edit
// that would overflow the name box is refused alone, and what was typed
// before it stays; the chars-per-line box takes typed digits only.
#include <QClipboard>
#include <QGuiApplication>

#include "dialog_harness.h"
#include "platform/qt/line_edit.h"

namespace {

class TextEntryTest : public DialogTest {
protected:
    afx::LineEdit* Name() { return Find<afx::LineEdit>("IDC_STRING_NAME"); }
    void PasteWithKeys(QWidget* box, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
};

TEST_F(TextEntryTest, TypedNameIsKeptUpToTheBoxesEdge) {
    Click("IDC_USE_DEFAULT_NAME");
    ASSERT_TRUE(Name()->isEnabled());
    Name()->setFocus();
    const QString name = QStringLiteral("sPageHeaderAndFooterHtml");
    QTest::keyClicks(Name(), name);
    const QString kept = Name()->text();
    EXPECT_FALSE(kept.isEmpty());
    EXPECT_TRUE(name.startsWith(kept)) << kept.toStdString() << ": the typed text's own start";
    EXPECT_TRUE(Name()->FitsWidth(kept));
    if (kept.size() < name.size()) {
        EXPECT_FALSE(Name()->FitsWidth(name.left(kept.size() + 1))) << "refused only at the edge";
    }

    // Past the edge every further keystroke is refused and nothing is lost.
    const QString wide(60, u'W');
    QTest::keyClicks(Name(), wide);
    const QString after = Name()->text();
    EXPECT_TRUE(after.startsWith(kept)) << after.toStdString();
    EXPECT_TRUE(Name()->FitsWidth(after));
    EXPECT_LT(after.size(), kept.size() + wide.size());
}

TEST_F(TextEntryTest, APasteThatOverflowsIsRefusedAndOneThatFitsIsTaken) {
    Click("IDC_USE_DEFAULT_NAME");
    Name()->setFocus();
    QTest::keyClicks(Name(), QStringLiteral("sName"));
    PasteWithKeys(Name(), QString(200, u'x'));
    EXPECT_EQ(Name()->text(), "sName");
    PasteWithKeys(Name(), QStringLiteral("_Two"));
    EXPECT_EQ(Name()->text(), "sName_Two");
    // Backspace and the typing after it still work as usual.
    QTest::keyClick(Name(), Qt::Key_Backspace);
    QTest::keyClicks(Name(), QStringLiteral("o"));
    EXPECT_EQ(Name()->text(), "sName_Two");
}

TEST_F(TextEntryTest, CharsPerLineTakesTypedDigitsAndTheConversionUsesThem) {
    Click("IDC_PRESERVE_BREAKS");
    ASSERT_TRUE(WidthBox()->isEnabled());
    WidthBox()->setFocus();
    WidthBox()->selectAll();
    QTest::keyClicks(WidthBox(), QStringLiteral("1x2-0 "));
    EXPECT_EQ(WidthBox()->text(), "120");
    HtmlBox()->SetBytes("<p>a</p><p>b</p>");
    Click("IDC_CONVERT");
    EXPECT_EQ(dlg.m_nCharsPerLine, 120);
    EXPECT_EQ(Status(), kDone);
}

}  // namespace
