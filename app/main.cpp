// SPDX-License-Identifier: GPL-3.0-or-later
// The one application object and the program's entry point.
#include <optional>

#include "app/command_line.h"
#include "app/converter_app.h"
#include "app/program_resources.h"

CConverterApp theApp;

int main(int argc, char** argv) {
    // --help and --version answer at once, with or without a display.
    if (const std::optional<int> status = quillvane::app::HandleInformationOptions(argc, argv)) return *status;
    // Before the entry routine: the dialog loads the icon when InitInstance
    // constructs it.
    RegisterProgramResources();
    DescribeApplication();
    return AfxWinMain(argc, argv);
}
