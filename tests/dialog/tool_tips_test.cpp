// SPDX-License-Identifier: GPL-3.0-or-later
// Tool tips: the controls' own, by the enable rules, and the status line's.
#include <ostream>
#include <string>

#include "dialog/control_ids.h"
#include "dialog_harness.h"

namespace {

// The middle pixel of a rectangle (rounded towards its top left).
POINT Centre(const RECT& r) { return POINT{(r.left + r.right - 1) / 2, (r.top + r.bottom - 1) / 2}; }

class ToolTipTest : public DialogTest {
protected:
    // The tip shown when the pointer rests at `pos` (client coordinates).
    std::string TipAt(POINT pos) { return driver->ToolTipAt(pos); }
    std::string TipOn(const char* name) { return TipAt(Centre(Control(name).Rect())); }
};

struct TipCase {
    const char* control;
    const char* tip;  // "" for none
};

void PrintTo(const TipCase& c, std::ostream* os) { *os << c.control; }

class DefaultTips : public ToolTipTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(DefaultTips, ShowOnlyOnEnabledControlsWithText) {
    EXPECT_EQ(TipOn(GetParam().control), GetParam().tip);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, DefaultTips,
    ::testing::Values(
        TipCase{"IDC_CONVERT", "Convert code to ASP"}, TipCase{"IDC_CLEAR", "Clear code"},
        TipCase{"IDC_COPY_CODE", "Copy the ASP code to the clipboard"},
        TipCase{"IDC_USE_DEFAULT_NAME", "Customize the ASP string"},
        TipCase{"IDC_PRESERVE_BREAKS", "Perserve HTML Line breaks"},
        TipCase{"IDC_METHOD_STRING", "Assign the HTML code to an ASP string"},
        TipCase{"IDC_METHOD_WRITE", "Response.Write() the HTML code"},
        TipCase{"IDC_ADD_DELIMITERS", "Include ASP delimiters"},
        // Disabled with the default options.
        TipCase{"IDC_STRING_NAME", ""}, TipCase{"IDC_CHARS_PER_LINE", ""},
        TipCase{"IDC_STRIP_WHITESPACE", ""},
        // No text of their own.
        TipCase{"IDOK", ""}, TipCase{"IDC_HTML_CODE", ""}, TipCase{"IDC_ASP_CODE", ""},
        TipCase{"IDC_STATUS", ""}, TipCase{"IDC_LOGO", ""}, TipCase{"IDC_CHARS_LABEL", ""},
        TipCase{"credit", ""}),
    [](const auto& info) { return std::string(info.param.control); });

// The request as it comes when the pointer rests on a control: to the control
// itself (or, for a box, to its scrolled view), in its own coordinates.
class ChildTips : public ToolTipTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(ChildTips, AreTheTipsOfTheControlUnderThePointer) {
    EXPECT_EQ(driver->ToolTipFromControl(Index(GetParam().control)), GetParam().tip);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ChildTips,
    ::testing::Values(
        // Far from the window's corner. A point left in the control's own
        // coordinates finds no control here, and the request goes on to the
        // dialog, which answers from its own coordinates...
        TipCase{"IDC_ADD_DELIMITERS", "Include ASP delimiters"},
        TipCase{"IDC_METHOD_WRITE", "Response.Write() the HTML code"},
        TipCase{"IDC_COPY_CODE", "Copy the ASP code to the clipboard"},
        // ...but the centre of a box's viewport, read in the dialog's
        // coordinates, lies on a control that has a tip.
        TipCase{"IDC_HTML_CODE", ""}, TipCase{"IDC_ASP_CODE", ""},
        // Disabled, and without a text of its own.
        TipCase{"IDC_CHARS_PER_LINE", ""}, TipCase{"IDC_LOGO", ""}),
    [](const auto& info) { return std::string(info.param.control); });

TEST_F(ToolTipTest, FollowTheEnableRules) {
    Click("IDC_USE_DEFAULT_NAME");
    EXPECT_EQ(TipOn("IDC_STRING_NAME"), "Name of the ASP string");
    Click("IDC_PRESERVE_BREAKS");
    EXPECT_EQ(TipOn("IDC_CHARS_PER_LINE"),
              "Lines will be longer than this number (line breaks at closing tags)");
    EXPECT_EQ(TipOn("IDC_STRIP_WHITESPACE"), "Remove extra spaces and tabs between tags");
    Click("IDC_METHOD_WRITE");
    EXPECT_EQ(TipOn("IDC_USE_DEFAULT_NAME"), "");
    EXPECT_EQ(TipOn("IDC_STRING_NAME"), "");
}

TEST_F(ToolTipTest, GroupBoxesAndLabelsShowNoneAndHideNothing) {
    // Inside the "Options" frame, away from every control.
    const RECT options = Control("IDC_ADD_DELIMITERS").Rect();
    EXPECT_EQ(TipAt(POINT{options.right + 2, Centre(options).y}), "");
    // A point of the frame's caption row, left of the first option.
    const RECT first = Control("IDC_USE_DEFAULT_NAME").Rect();
    EXPECT_EQ(TipAt(POINT{first.left - 2, first.top - 4}), "");
    // The check box inside the frame still shows its tip.
    EXPECT_EQ(TipOn("IDC_ADD_DELIMITERS"), "Include ASP delimiters");
}

TEST_F(ToolTipTest, TheHandlerAnswersOnlyForWindowTools) {
    TOOLTIPTEXTA request{};
    request.hdr.idFrom = IDC_CONVERT;
    request.hdr.code = TTN_NEEDTEXTA;
    request.lpszText = request.szText;
    request.uFlags = 0;
    LRESULT result = 0;
    EXPECT_FALSE(dlg.OnToolTipNeedText(0, &request.hdr, &result));
    request.uFlags = TTF_IDISHWND;
    EXPECT_TRUE(dlg.OnToolTipNeedText(0, &request.hdr, &result));
    EXPECT_STREQ(request.szText, "Convert code to ASP");
}

// A message too long for the status line (a refusal of "Paste ASP Code as
// HTML" naming an include, say) shows its start; the whole of it is the
// status line's tip. A message that fits gives no tip.
// A tip too wide for one line may come with line breaks put in to wrap it
// (on Windows, before a path's '/' or '\\', where the tool tip's own breaks
// would clip it); without them it is the whole message.
TEST_F(ToolTipTest, TheStatusLineCarriesAMessageItCutsAsItsTip) {
    const std::string cut = PasteErrorStatus(
        "12", "5",
        "the file 'C:\\inetpub\\wwwroot\\site\\includes\\navigation_header.asp' included by "
        "'C:\\inetpub\\wwwroot\\site\\default.asp' cannot be read");
    const std::string long_path = PasteErrorStatus(
        "1", "1",
        "server-side include file=\"site/includes/navigation/menus/top/left/inner/header_with_a_rather_long_name/"
        "for_the_menu_bar/of_the_site/and_its_sections/and_subsections/all_of_them.inc\" cannot be read here");
    const auto unwrapped = [](std::string tip) {
        std::erase(tip, '\n');
        return tip;
    };
    for (const std::string& message : {std::string(kCopied), cut, long_path}) {
        SetText("IDC_STATUS", message);
        driver->ProcessEvents();
        const std::string tip = TipOn("IDC_STATUS");
        EXPECT_EQ(unwrapped(tip), message == kCopied ? "" : message) << message;
#ifdef _WIN32
        for (std::size_t at = tip.find('\n'); at != std::string::npos; at = tip.find('\n', at + 1)) {
            EXPECT_TRUE(tip[at - 1] == ' ' || tip[at + 1] == '/' || tip[at + 1] == '\\') << tip;
        }
#endif
        EXPECT_EQ(Status(), message);
    }
}

}  // namespace
