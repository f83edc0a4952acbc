// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-buffer reads and writes on file descriptors: raw bytes, no stdio
// buffering, no translation. ReadUpTo is the same everywhere
// (cli/byte_io.cpp); what it reads with is the system's: cli/posix/byte_io.cpp,
// cli/win32/byte_io.cpp.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillvane::cli {

// Reads from `fd` until end of file or until `limit` bytes are in `out`,
// whichever comes first. Returns 0, or the errno of the failed read.
int ReadUpTo(int fd, std::size_t limit, std::string& out);

// One read of at most `size` bytes, retried when interrupted: the count
// read, 0 at end of file, or -1 on an error.
long ReadSome(int fd, char* buffer, std::size_t size);

// The size of the file behind `fd` when it is a regular file (or disk file)
// that tells it, else 0: a pipe or a terminal.
std::size_t KnownSize(int fd);

// Writes all of `bytes` to `fd`, retrying short and interrupted writes.
// Returns 0, or the errno of the failed write.
int WriteAll(int fd, std::string_view bytes);

}  // namespace quillvane::cli
