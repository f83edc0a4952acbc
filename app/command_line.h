// SPDX-License-Identifier: GPL-3.0-or-later
// The window program's own options, handled before any window or display is
// needed: --help (-h) and --version show their text and end the program.
// Every other argument is left to the window system and the application.
#pragma once

#include <optional>
#include <string>

namespace quillvane::app {

// The systems the help text is written for.
enum class HelpSystem { kLinux, kWindows };
#ifdef _WIN32
inline constexpr HelpSystem kThisSystem = HelpSystem::kWindows;
#else
inline constexpr HelpSystem kThisSystem = HelpSystem::kLinux;
#endif

std::string UsageText(HelpSystem system = kThisSystem);
std::string VersionText();

// Where --help and --version show their text. A Windows program with a
// window has no console of its own: its standard output is open only when
// redirected (to a file or a pipe), and a console it is run from must be
// attached to; with neither, the text goes in a message box.
enum class InformationOutput { kStandardOutput, kParentConsole, kMessageBox };
InformationOutput ChooseInformationOutput(bool standard_output_open, bool parent_console_attached);

// The exit status when the command line asks for help or the version (after
// showing it), or nothing when the window is to open. Arguments after "--"
// are not options.
std::optional<int> HandleInformationOptions(int argc, const char* const* argv);

}  // namespace quillvane::app
