// SPDX-License-Identifier: GPL-3.0-or-later
// Where F1 finds the help page: beside the program, then in the folder the
// application names for an installed program (relative to the program's).
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/win_app.h"

namespace {

namespace fs = std::filesystem;

class HelpFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Of this process alone: two build trees may run the suite at once.
        root = fs::temp_directory_path() /
               ("quillvane-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "bin");
        fs::create_directories(root / "share" / "quillvane" / "help");
    }
    void TearDown() override { fs::remove_all(root); }
    static void Touch(const fs::path& file) { std::ofstream(file) << "<html></html>"; }
    static std::string Bytes(const fs::path& path) {
        const std::u8string text = path.lexically_normal().u8string();
        return std::string(text.begin(), text.end());
    }

    fs::path root;
};

TEST_F(HelpFileTest, BesideTheProgramFirstThenTheInstalledFolder) {
    const fs::path beside = root / "bin" / "quillvane.html";
    const fs::path installed = root / "share" / "quillvane" / "help" / "quillvane.html";
    const std::string folder = "../share/quillvane/help";

    EXPECT_EQ(afx::FindHelpFile(Bytes(beside), folder), "") << "no page anywhere";
    Touch(installed);
    EXPECT_EQ(afx::FindHelpFile(Bytes(beside), folder), Bytes(installed));
    EXPECT_EQ(afx::FindHelpFile(Bytes(beside), ""), "") << "an application that names no folder";
    Touch(beside);
    EXPECT_EQ(afx::FindHelpFile(Bytes(beside), folder), Bytes(beside));
}

}  // namespace
