// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "quillvane/version.h"

#ifdef _WIN32
#include "platform/win_types.h"  // <windows.h>
#include "platform/win32/text_encoding.h"
#endif

namespace quillvane::app {

namespace {

// 0 when `text` reached standard output, else 1 after saying why.
int PrintToStandardOutput(const std::string& text) {
    // fwrite may only fill the stdio buffer, so the flush is what brings a full disk or a closed
    // pipe to light here, while the status can still be 1.
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) return 0;
    // Saved first, because the fprintf below may itself change errno.
    const int error = errno;
    std::fprintf(stderr, "quillvane: write error: %s\n", std::strerror(error));
    return 1;
}

#ifdef _WIN32
// Redirected to a file or a pipe. A console handle a program with a window
// may have been handed is the parent's console, reached by attaching to it.
bool StandardOutputOpen() {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    // GetStdHandle gives null when the process has no such handle and INVALID_HANDLE_VALUE when
    // the call fails.
    if (out == nullptr || out == INVALID_HANDLE_VALUE) return false;
    const DWORD type = GetFileType(out);
    // A console is a character device, so it gives false here and Show goes on to try
    // AttachConsole.
    return type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE;
}

// The text with CR LF line ends, as a console shows them.
std::wstring ConsoleText(const std::string& text) {
    std::string crlf;
    for (char c : text) {
        // "a\nb" becomes "a\r\nb". The text must come with bare LF ends, as UsageText builds it: a
        // CR LF already there would come out as CR CR LF. Going byte by byte is sound in UTF-8,
        // where no multi-byte character contains the LF byte.
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return afx::win32::WideFromUtf8(crlf);
}

// The console this process was run from, attached already. The prompt came
// back when the program started, so the text starts on a line of its own.
int PrintToConsole(const std::string& text) {
    // CONOUT$ names the screen buffer of the attached console whatever the standard handles are,
    // so Show must have attached one before this runs.
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE) return 1;
    const std::wstring wide = L"\r\n" + ConsoleText(text);
    DWORD written = 0;
    // Both the length passed and the count returned are in UTF-16 units, not bytes, which is why
    // `written` is compared with wide.size().
    const BOOL ok = WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    CloseHandle(console);
    return ok && written == wide.size() ? 0 : 1;
}

// Blocks until the user dismisses the box. The result of MessageBoxW is not looked at, so the
// status is 0 in every case.
int ShowInBox(const std::string& text) {
    MessageBoxW(nullptr, afx::win32::WideFromUtf8(text).c_str(), L"Quillvane", MB_OK | MB_ICONINFORMATION);
    return 0;
}
#endif

int Show(const std::string& text) {
#ifdef _WIN32
    const bool standard_output = StandardOutputOpen();
    // Attaching fails with ERROR_ACCESS_DENIED where the process has a
    // console already (Wine hands its parent's to a program with a window).
    const bool console =
        !standard_output && (AttachConsole(ATTACH_PARENT_PROCESS) || GetLastError() == ERROR_ACCESS_DENIED);
    switch (ChooseInformationOutput(standard_output, console)) {
        case InformationOutput::kStandardOutput:
            break;
        case InformationOutput::kParentConsole:
            return PrintToConsole(text);
        case InformationOutput::kMessageBox:
            return ShowInBox(text);
    }
#endif
    return PrintToStandardOutput(text);
}

}  // namespace

std::string UsageText(HelpSystem system) {
    std::string text =
        "Usage: quillvane [OPTION]\n"
        "Open the Quillvane window: paste HTML, choose how it is to be written\n"
        "(a string variable over continuation lines, or Response.Write lines),\n"
        "press CONVERT and copy VBScript for a classic ASP page that writes it.\n"
        "\n"
        "  -h, --help     show this help and exit\n"
        "      --version  show the version and exit\n"
        "\n";
    // Only the ending differs by system. Since `system` is a parameter and not an #ifdef, either
    // text can be built on either system.
    if (system == HelpSystem::kWindows) {
        text +=
            "The window opens on the Windows desktop. For scripts and batch files,\n"
            "quillvane-cli.exe does the same conversion without a window.\n"
            "\n"
            "Exit status: 0 when the window was closed, or after --help or --version;\n"
            "1 when the text could not be written.\n";
    } else {
        text +=
            "Qt's own options (-platform, -display, -style and others) are accepted.\n"
            "The window needs a display: an X11 or Wayland session. For scripts,\n"
            "quillvane-cli does the same conversion without one.\n"
            "\n"
            "Exit status: 0 when the window was closed, or after --help or --version;\n"
            "1 when the window could not open (no display) or the output could not\n"
            "be written.\n";
    }
    return text;
}

std::string VersionText() { return version::VersionText("quillvane"); }

// Redirection wins over a console: (true, true) gives kStandardOutput, (false, true)
// kParentConsole and (false, false) kMessageBox.
InformationOutput ChooseInformationOutput(bool standard_output_open, bool parent_console_attached) {
    if (standard_output_open) return InformationOutput::kStandardOutput;
    return parent_console_attached ? InformationOutput::kParentConsole : InformationOutput::kMessageBox;
}

std::optional<int> HandleInformationOptions(int argc, const char* const* argv) {
    // Starts at 1 to pass over the program name. The first match decides, so "--version --help"
    // shows the version, while "-- --help" shows nothing and lets the window open.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") break;
        // Even a status of 0 makes the optional non-empty, so main returns it and opens no window.
        if (arg == "--help" || arg == "-h") return Show(UsageText());
        if (arg == "--version") return Show(VersionText());
    }
    return std::nullopt;
}

}  // namespace quillvane::app
