// SPDX-License-Identifier: GPL-3.0-or-later
// quillvane-cli from its arguments (UTF-8, the program's name first) to its
// exit status: parse, read, convert or reverse, write, and say why not.
#pragma once

namespace quillvane::cli {

int RunCommandLine(int argc, char** argv);

}  // namespace quillvane::cli
