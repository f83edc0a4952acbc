// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/byte_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace quillvane::cli {

namespace {

constexpr std::size_t kChunk = std::size_t{64} * 1024;

}  // namespace

int ReadUpTo(int fd, std::size_t limit, std::string& out) {
    out.clear();
    // A regular file tells its size: room for all of it (and the read past
    // the end that sees end of file) is taken at once. Pipes and terminals
    // let the string grow as it goes. Each read lands in a chunk that is
    // never cleared and is appended from there, so no byte is written twice
    // before it is read.
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        out.reserve(std::min(static_cast<std::size_t>(info.st_size) + 1, limit));
    }
    char chunk[kChunk];
    while (out.size() < limit) {
        const ssize_t got = read(fd, chunk, std::min(kChunk, limit - out.size()));
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            out.clear();
            return error;
        }
        if (got == 0) break;
        out.append(chunk, static_cast<std::size_t>(got));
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
        p += put;
        left -= static_cast<std::size_t>(put);
    }
    return 0;
}

}  // namespace quillvane::cli
