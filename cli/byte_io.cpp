// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/byte_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace quillvane::cli {

namespace {

constexpr std::size_t kFirstChunk = std::size_t{64} * 1024;

}  // namespace

int ReadUpTo(int fd, std::size_t limit, std::string& out) {
    out.clear();
    if (limit == 0) return 0;

    // A regular file tells its size, so one buffer (and one read past the
    // end to see end of file) is enough; pipes and terminals grow the buffer
    // by doubling.
    std::size_t size = kFirstChunk;
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        size = static_cast<std::size_t>(info.st_size) + 1;
    }
    out.resize(std::min(size, limit));

    std::size_t filled = 0;
    while (filled < limit) {
        if (filled == out.size()) out.resize(std::min(out.size() * 2, limit));
        const ssize_t got = read(fd, out.data() + filled, out.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            out.clear();
            return error;
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    out.resize(filled);
    return 0;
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
