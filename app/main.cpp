// SPDX-License-Identifier: GPL-3.0-or-later
// The one application object and the program's entry point.
#include "app/converter_app.h"
#include "app/program_resources.h"

CConverterApp theApp;

int main(int argc, char** argv) {
    // Before the entry routine: the dialog loads the icon when InitInstance
    // constructs it.
    RegisterProgramResources();
    DescribeApplication();
    return AfxWinMain(argc, argv);
}
