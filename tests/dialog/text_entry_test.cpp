// SPDX-License-Identifier: GPL-3.0-or-later
// Typing and pasting into the one-line boxes with real key events: an edit
// that would overflow the name box is refused alone, and what was typed
// before it stays; the chars-per-line box takes typed digits only.
#include "dialog_harness.h"

namespace {

class TextEntryTest : public DialogTest {
protected:
    std::string Name() { return Text("IDC_STRING_NAME"); }
    bool FitsName(const std::string& text) { return driver->FitsWidth(Index("IDC_STRING_NAME"), text); }
    void TypeName(const std::string& text) { driver->TypeText(Index("IDC_STRING_NAME"), text); }
    void PasteWithKeys(const char* box, const std::string& text) {
        driver->PutOnClipboard(text);
        Press(box, kCtrlV);
    }
};

TEST_F(TextEntryTest, TypedNameIsKeptUpToTheBoxesEdge) {
    Click("IDC_USE_DEFAULT_NAME");
    ASSERT_TRUE(Enabled("IDC_STRING_NAME"));
    const std::string name = "sPageHeaderAndFooterHtml";
    TypeName(name);
    const std::string kept = Name();
    EXPECT_FALSE(kept.empty());
    EXPECT_EQ(name.rfind(kept, 0), 0u) << kept << ": the typed text's own start";
    EXPECT_TRUE(FitsName(kept));
    if (kept.size() < name.size()) {
        EXPECT_FALSE(FitsName(name.substr(0, kept.size() + 1))) << "refused only at the edge";
    }

    // Past the edge every further keystroke is refused and nothing is lost.
    const std::string wide(60, 'W');
    TypeName(wide);
    const std::string after = Name();
    EXPECT_EQ(after.rfind(kept, 0), 0u) << after;
    EXPECT_TRUE(FitsName(after));
    EXPECT_LT(after.size(), kept.size() + wide.size());
}

TEST_F(TextEntryTest, APasteThatOverflowsIsRefusedAndOneThatFitsIsTaken) {
    Click("IDC_USE_DEFAULT_NAME");
    TypeName("sName");
    PasteWithKeys("IDC_STRING_NAME", std::string(200, 'x'));
    EXPECT_EQ(Name(), "sName");
    PasteWithKeys("IDC_STRING_NAME", "_Two");
    EXPECT_EQ(Name(), "sName_Two");
    // Backspace and the typing after it still work as usual.
    Press("IDC_STRING_NAME", kBackspace);
    TypeName("o");
    EXPECT_EQ(Name(), "sName_Two");
}

TEST_F(TextEntryTest, CharsPerLineTakesTypedDigitsAndTheConversionUsesThem) {
    Click("IDC_PRESERVE_BREAKS");
    ASSERT_TRUE(Enabled("IDC_CHARS_PER_LINE"));
    driver->Select(Index("IDC_CHARS_PER_LINE"), 0, Text("IDC_CHARS_PER_LINE").size());
    driver->TypeText(Index("IDC_CHARS_PER_LINE"), "1x2-0 ");
    EXPECT_EQ(Text("IDC_CHARS_PER_LINE"), "120");
    SetText("IDC_HTML_CODE", "<p>a</p><p>b</p>");
    Click("IDC_CONVERT");
    EXPECT_EQ(dlg.m_nCharsPerLine, 120);
    EXPECT_EQ(Status(), kDone);
}

}  // namespace
