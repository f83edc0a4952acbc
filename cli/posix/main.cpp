// SPDX-License-Identifier: GPL-3.0-or-later
// quillvane-cli's entry point where the arguments already are bytes.
#include "cli/run.h"

int main(int argc, char** argv) { return quillvane::cli::RunCommandLine(argc, argv); }
