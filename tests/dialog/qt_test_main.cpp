// SPDX-License-Identifier: GPL-3.0-or-later
// GoogleTest main for tests that need a QApplication; runs on the offscreen
// platform (with the screen its test target names) unless another one is
// asked for.
#include <QApplication>
#include <QFileInfo>

#include <cstdlib>

#include <gtest/gtest.h>

#include "app/program_resources.h"
#include "platform/win_app.h"

int main(int argc, char** argv) {
#ifdef QUILLVANE_TEST_PLATFORM
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", QUILLVANE_TEST_PLATFORM, 1);
#else
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
#endif
    QApplication app(argc, argv);
    // The program's icon and logo, registered as the program does.
    RegisterProgramResources();
    // The application object names the class library's own boxes after the
    // program file, as in the program.
    CWinApp application;
    afx::NameApplication(application, QFileInfo(QString::fromLocal8Bit(argv[0])).completeBaseName().toStdString(),
                         QCoreApplication::applicationFilePath().toStdString());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
