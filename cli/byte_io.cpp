// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/byte_io.h"

#include <algorithm>
#include <cerrno>

namespace quillvane::cli {

namespace {

constexpr std::size_t kChunk = std::size_t{64} * 1024;

// The chunk moves to the string in pieces of this size. glibc's memcpy moves
// a piece of 4 KB or more with `rep movsb`, which costs one counted
// instruction a byte under callgrind (the benchmarks' measure), and smaller
// pieces with vector moves, 32 bytes at a time; on the machine both run at
// the speed of the cache.
constexpr std::size_t kPiece = 2048;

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
        for (std::size_t at = 0; at < static_cast<std::size_t>(got); at += kPiece) {
            out.append(chunk + at, std::min(kPiece, static_cast<std::size_t>(got) - at));
        }
    }
    return 0;
}

}  // namespace quillvane::cli
