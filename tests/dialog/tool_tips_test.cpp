// SPDX-License-Identifier: GPL-3.0-or-later
// Tool tips, the window icon and the help key.
#include <filesystem>
#include <fstream>
#include <ostream>

#include "dialog/control_ids.h"
#include "dialog_harness.h"
#include "platform/resource_registry.h"
#include "platform/win_app.h"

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

struct IconCase {
    int width, height;
    int x, y;
};

TEST(MinimisedIcon, IsCentredWithTruncatingDivision) {
    for (const IconCase& c : {IconCase{0, 0, -15, -15}, IconCase{36, 36, 2, 2},
                              IconCase{37, 37, 3, 3}, IconCase{100, 40, 34, 4}}) {
        const POINT at = MinimisedIconPosition(c.width, c.height, 32, 32);
        EXPECT_EQ(at.x, c.x) << c.width << "x" << c.height;
        EXPECT_EQ(at.y, c.y) << c.width << "x" << c.height;
    }
}

TEST_F(DialogTest, WindowIconsAreThe32PixelImage) {
    afx::Image image32;
    for (afx::XpmImage image : afx::ProgramResources().icons.at(IDR_MAINFRAME)) {
        if (afx::SizeOfXpm(image).width == 32) image32 = driver->XpmToImage(image);
    }
    ASSERT_EQ(image32.width, 32);
    // What the window carries, for its big and its small icon alike: the 32
    // pixel image alone.
    for (const auto& [what, images] : {std::pair{"big icon", driver->WindowIcon(true)},
                                       std::pair{"small icon", driver->WindowIcon(false)}}) {
        SCOPED_TRACE(what);
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0].width, 32);
        EXPECT_EQ(images[0].height, 32);
        EXPECT_TRUE(images[0] == image32);
    }
}

class HelpTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        AfxGetApp()->m_pMainWnd = &dlg;
        afx::SetHelpLauncher([this](const std::string& path, unsigned topic) {
            opened.emplace_back(path, topic);
            return launcher_works;
        });
    }
    void TearDown() override {
        afx::SetHelpLauncher(nullptr);
        AfxGetApp()->m_pMainWnd = nullptr;
        if (!help_file.empty()) std::filesystem::remove(help_file);
        DialogTest::TearDown();
    }
    void PutHelpFileBesideTheProgram() {
        help_file = std::filesystem::path(AfxGetApp()->m_strHelpFilePath);
        std::ofstream file(help_file, std::ios::binary);
        ASSERT_TRUE(file.good());
        file << "<html><body id=\"topic-131174\">help</body></html>";
    }

    std::vector<std::pair<std::string, unsigned>> opened;
    bool launcher_works = true;
    std::filesystem::path help_file;
};

TEST_F(HelpTest, F1AloneAsksForTheDialogsTopic) {
    PutHelpFileBesideTheProgram();
    // With Shift, Ctrl or Alt, F1 does nothing.
    for (const afx::KeyChord keys : {afx::KeyChord{VK_F1, false, true, false}, afx::KeyChord{VK_F1, true, false, false},
                                     afx::KeyChord{VK_F1, false, false, true}}) {
        Press("IDC_HTML_CODE", keys);
    }
    EXPECT_TRUE(opened.empty());
    for (const char* focus : {"IDC_HTML_CODE", "IDC_CONVERT"}) {
        SCOPED_TRACE(focus);
        opened.clear();
        Press(focus, kF1);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].second, 131174u);
        EXPECT_EQ(std::filesystem::path(opened[0].first), std::filesystem::absolute(help_file).lexically_normal());
    }
    EXPECT_TRUE(responder.boxes.empty());
}

TEST_F(HelpTest, SaysSoWhenThereIsNoHelp) {
    for (bool file_present : {false, true}) {
        SCOPED_TRACE(file_present ? "viewer fails" : "no help file");
        responder.boxes.clear();
        if (file_present) {
            PutHelpFileBesideTheProgram();
            launcher_works = false;
        }
        dlg.OnCommand(ID_HELP);
        ASSERT_EQ(responder.boxes.size(), 1u);
        EXPECT_EQ(responder.boxes[0].text, "Failed to launch help.");
        EXPECT_EQ(responder.boxes[0].caption, AfxGetAppName());
    }
}

}  // namespace
