// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/system.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace quillvane::cli {

void PrepareStandardStreams() {
    // A closed output pipe shows up as EPIPE from write, and ends the tool
    // quietly rather than through the signal.
    std::signal(SIGPIPE, SIG_IGN);
}

int OpenForReading(const std::string& path, int& error) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    error = fd < 0 ? errno : 0;
    return fd;
}

void CloseDescriptor(int fd) { close(fd); }

int CloseStandardOutput() {
    if (close(STDOUT_FILENO) == 0 || errno == EINTR) return 0;
    return errno;
}

bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

int OpenAnswerTerminal() { return open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC); }

std::string ErrorText(int error) { return std::strerror(error); }

std::string_view TextLineEnd() { return "\n"; }

bool BackslashSeparatesFolders() { return false; }

}  // namespace quillvane::cli
