// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/byte_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quillvane::cli {

// Wraps the POSIX descriptor calls for callers: reads and writes interrupted by a signal are
// retried, a partial write is continued until nothing is left, and a size is reported only for
// regular files that are not empty.
std::size_t KnownSize(int fd) {
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        return static_cast<std::size_t>(info.st_size);
    }
    return 0;
}

long ReadSome(int fd, char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = read(fd, buffer, size);
        if (got >= 0 || errno != EINTR) return static_cast<long>(got);
    }
}

int WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t put = write(fd, p, left);
        if (put < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // write may take fewer bytes than offered: if 4 of 10 go out, the next call offers the
        // remaining 6.
        p += put;
        left -= static_cast<std::size_t>(put);
    }
    return 0;
}

}  // namespace quillvane::cli
