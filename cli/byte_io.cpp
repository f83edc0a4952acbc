// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/byte_io.h"

#include <algorithm>
#include <cerrno>

namespace quillvane::cli {

namespace {

constexpr std::size_t kChunk = std::size_t{64} * 1024;

}  // namespace

int ReadUpTo(int fd, std::size_t limit, std::string& out) {
    out.clear();
    // A file that tells its size gets room for all of it (and the read past
    // the end that sees end of file) at once; pipes and terminals let the
    // string grow as it goes. Each read lands in a chunk that is never
    // cleared and is appended from there, so no byte is written twice before
    // it is read.
    if (const std::size_t size = KnownSize(fd); size > 0) out.reserve(std::min(size + 1, limit));
    char chunk[kChunk];
    while (out.size() < limit) {
        const long got = ReadSome(fd, chunk, std::min(kChunk, limit - out.size()));
        if (got < 0) {
            const int error = errno;
            out.clear();
            return error;
        }
        if (got == 0) break;
        out.append(chunk, static_cast<std::size_t>(got));
    }
    return 0;
}

}  // namespace quillvane::cli
