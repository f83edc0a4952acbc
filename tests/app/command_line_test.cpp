// SPDX-License-Identifier: GPL-3.0-or-later
// quillvane --help as each system's user reads it, and where a Windows
// program with a window shows --help and --version.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/command_line.h"

namespace {

using quillvane::app::HelpSystem;
using quillvane::app::InformationOutput;
using quillvane::app::UsageText;

// The forbidden words matter as much as the required ones: the Windows text must not mention Qt or
// the display systems that only the Linux text names.
TEST(UsageText, SpeaksOfWhatEachSystemHas) {
    const struct {
        HelpSystem system;
        std::vector<std::string> says;
        std::vector<std::string> never;
    } cases[] = {
        {HelpSystem::kLinux, {"Qt's own options", "X11 or Wayland", "quillvane-cli does"}, {"Windows"}},
        {HelpSystem::kWindows, {"Windows desktop", "quillvane-cli.exe"}, {"Qt", "X11", "Wayland", "display"}},
    };
    for (const auto& c : cases) {
        const std::string text = UsageText(c.system);
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the text begins with the usage line.
        EXPECT_EQ(text.rfind("Usage: quillvane [OPTION]\n", 0), 0u);
        for (const char* option : {"-h, --help", "--version"}) EXPECT_NE(text.find(option), std::string::npos);
        for (const std::string& s : c.says) EXPECT_NE(text.find(s), std::string::npos) << s;
        // The search is case-sensitive and also matches inside longer words, so "displays" would
        // break the Windows row as surely as "display".
        for (const std::string& s : c.never) EXPECT_EQ(text.find(s), std::string::npos) << s;
    }
}

// The four rows cover both flags in full. The first two differ only in parent_console and expect
// the same answer, so usable standard output wins over a console.
TEST(ChooseInformationOutput, RedirectedOutputThenTheParentConsoleThenABox) {
    const struct {
        bool standard_output;
        bool parent_console;
        InformationOutput where;
    } cases[] = {
        {true, false, InformationOutput::kStandardOutput},  // quillvane --help > help.txt
        {true, true, InformationOutput::kStandardOutput},
        {false, true, InformationOutput::kParentConsole},   // typed at cmd's prompt
        {false, false, InformationOutput::kMessageBox},     // from Run or a shortcut
    };
    for (const auto& c : cases) {
        // GoogleTest writes a bool as a word, so a failure in the first row ends with "truefalse".
        EXPECT_EQ(quillvane::app::ChooseInformationOutput(c.standard_output, c.parent_console), c.where)
            << c.standard_output << c.parent_console;
    }
}

}  // namespace
