// SPDX-License-Identifier: GPL-3.0-or-later
// The help key: F1 alone opens the dialog's topic of the help page beside
// the program; a box says so when there is no page or no viewer.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "dialog_harness.h"
#include "platform/win_app.h"

namespace {

// Sends F1 and the help command to the real dialog while a replacement launcher records each path
// and topic instead of opening a viewer. SetUp makes the dialog the application's main window and
// installs the launcher, and TearDown undoes both before the base fixture destroys the window.
// Tests choose the outcome by creating the help page and by setting the launcher's return value.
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
        // The launcher captures this fixture, so it is removed before the fixture goes away.
        afx::SetHelpLauncher(nullptr);
        AfxGetApp()->m_pMainWnd = nullptr;
        // Empty unless the test wrote a page, so only a file made here is deleted.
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
        // Forgets the previous focus's launch, so the count of one holds for each control.
        opened.clear();
        Press(focus, kF1);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].second, 131174u);
        EXPECT_EQ(std::filesystem::path(opened[0].first), std::filesystem::absolute(help_file).lexically_normal());
    }
    EXPECT_TRUE(responder.boxes.empty());
}

TEST_F(HelpTest, SaysSoWhenThereIsNoHelp) {
    // The order matters: a page written in the second pass stays until TearDown. In the first pass
    // the launcher would succeed, so the box comes from the missing page.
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
