// SPDX-License-Identifier: GPL-3.0-or-later
// Reads and writes through the descriptors' own handles (ReadFile,
// WriteFile): raw bytes, and the system's reasons mapped to the errno
// values the rest of the tool speaks of.
#include "cli/byte_io.h"

#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>

namespace quillvane::cli {

namespace {

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

int ErrnoOf(DWORD error) {
    switch (error) {
        // The reader has gone: Windows says the pipe is being closed, Wine
        // (over a POSIX pipe) that it is not connected.
        case ERROR_BROKEN_PIPE:
        case ERROR_NO_DATA:
        case ERROR_PIPE_NOT_CONNECTED:
            return EPIPE;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_ACCESS_DENIED:
            return EACCES;
        case ERROR_INVALID_HANDLE:
            return EBADF;
        default:
            return EIO;
    }
}

}  // namespace

long ReadSome(int fd, char* buffer, std::size_t size) {
    const HANDLE handle = HandleOf(fd);
    if (handle == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return -1;
    }
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (ReadFile(handle, buffer, want, &got, nullptr)) return static_cast<long>(got);
    const DWORD error = GetLastError();
    // A pipe whose writer has closed it has simply ended.
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;
    errno = ErrnoOf(error);
    return -1;
}

std::size_t KnownSize(int fd) {
    LARGE_INTEGER size{};
    const HANDLE handle = HandleOf(fd);
    if (GetFileType(handle) == FILE_TYPE_DISK && GetFileSizeEx(handle, &size) && size.QuadPart > 0) {
        return static_cast<std::size_t>(size.QuadPart);
    }
    return 0;
}

int WriteAll(int fd, std::string_view bytes) {
    const HANDLE handle = HandleOf(fd);
    if (handle == INVALID_HANDLE_VALUE) return EBADF;
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        DWORD put = 0;
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(left, 1u << 30));
        if (!WriteFile(handle, p, want, &put, nullptr)) return ErrnoOf(GetLastError());
        if (put == 0) return ENOSPC;
        p += put;
        left -= put;
    }
    return 0;
}

}  // namespace quillvane::cli
