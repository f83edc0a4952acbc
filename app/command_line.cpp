// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "quillvane/version.h"

namespace quillvane::app {

namespace {

// 0 when `text` reached standard output, else 1 after saying why.
int Print(const std::string& text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) return 0;
    const int error = errno;
    std::fprintf(stderr, "quillvane: write error: %s\n", std::strerror(error));
    return 1;
}

}  // namespace

std::string UsageText() {
    return "Usage: quillvane [OPTION]\n"
           "Open the Quillvane window: paste HTML, choose how it is to be written\n"
           "(a string variable over continuation lines, or Response.Write lines),\n"
           "press CONVERT and copy VBScript for a classic ASP page that writes it.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n"
           "\n"
           "Qt's own options (-platform, -display, -style and others) are accepted.\n"
           "The window needs a display: an X11 or Wayland session. For scripts,\n"
           "quillvane-cli does the same conversion without one.\n"
           "\n"
           "Exit status: 0 when the window was closed, or after --help or --version;\n"
           "1 when the window could not open (no display) or the output could not\n"
           "be written.\n";
}

std::string VersionText() { return version::VersionText("quillvane"); }

std::optional<int> HandleInformationOptions(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") break;
        if (arg == "--help" || arg == "-h") return Print(UsageText());
        if (arg == "--version") return Print(VersionText());
    }
    return std::nullopt;
}

}  // namespace quillvane::app
