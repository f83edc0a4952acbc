// SPDX-License-Identifier: GPL-3.0-or-later
// GoogleTest main for the dialog tests: the window system started as a test
// program starts it (on Qt, the offscreen platform unless another is asked
// for), the program's resources registered and the application object named
// after the program file, as in the program.
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "app/program_resources.h"
#include "platform/dialog_driver.h"
#include "platform/win_app.h"

int main(int argc, char** argv) {
    const std::unique_ptr<afx::WindowSystem> system = afx::StartTestWindowSystem(argc, argv);
    if (!system) return 1;
    RegisterProgramResources();
    CWinApp application;
    const std::u8string name = std::filesystem::path(argc > 0 ? argv[0] : "").stem().u8string();
    afx::NameApplication(application, std::string(name.begin(), name.end()), system->ProgramFile());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
