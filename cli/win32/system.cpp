// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: descriptors of the C runtime over the system's handles, in binary
// mode; file names turned from UTF-8 into UTF-16 for the wide API; the size
// question on the console (CONIN$) when standard error is one.
#include "cli/system.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/win32/text_encoding.h"

namespace quillvane::cli {

namespace {

bool IsConsole(int fd) {
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

void PrepareStandardStreams() {
    // Bytes in, bytes out: no CR LF translation, no end at a Ctrl+Z byte.
    // Windows has no SIGPIPE: a write to a reader that has gone fails.
    _setmode(kStandardInput, _O_BINARY);
    _setmode(kStandardOutput, _O_BINARY);
    _setmode(kStandardError, _O_BINARY);
}

int OpenForReading(const std::string& path, int& error) {
    const std::wstring wide = afx::win32::WideFromUtf8(path);
    // A name the system cannot take names no file.
    if (wide.empty() && !path.empty()) {
        error = ENOENT;
        return -1;
    }
    const int fd = _wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    error = fd < 0 ? errno : 0;
    return fd;
}

void CloseDescriptor(int fd) { _close(fd); }

int CloseStandardOutput() {
    // A pipe or a file on Windows has nothing left to report at close; the
    // descriptor is closed all the same, so that a reader sees the end.
    if (_close(kStandardOutput) == 0) return 0;
    return errno == EBADF ? 0 : errno;
}

bool StandardErrorIsTerminal() { return IsConsole(kStandardError); }

int OpenAnswerTerminal() {
    const HANDLE console = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                       0, nullptr);
    if (console == INVALID_HANDLE_VALUE) return -1;
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(console), _O_RDONLY | _O_BINARY);
    if (fd < 0) CloseHandle(console);
    return fd;
}

std::string ErrorText(int error) { return std::strerror(error); }

std::string_view TextLineEnd() { return "\r\n"; }

bool BackslashSeparatesFolders() { return true; }

}  // namespace quillvane::cli
