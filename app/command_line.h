// SPDX-License-Identifier: GPL-3.0-or-later
// The window program's own options, handled before any window or display is
// needed: --help (-h) and --version print to standard output and end the
// program. Every other argument is left to the toolkit and the application.
#pragma once

#include <optional>
#include <string>

namespace quillvane::app {

std::string UsageText();
std::string VersionText();

// The exit status when the command line asks for help or the version (after
// printing it), or nothing when the window is to open. Arguments after "--"
// are not options.
std::optional<int> HandleInformationOptions(int argc, const char* const* argv);

}  // namespace quillvane::app
