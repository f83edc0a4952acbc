// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-buffer reads and writes on file descriptors: raw bytes, no stdio
// buffering, no translation. One implementation per system:
// cli/posix/byte_io.cpp, cli/win32/byte_io.cpp.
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

// Writes all of `bytes` to `fd`, retrying short and interrupted writes.
// Returns 0, or the errno of the failed write.
int WriteAll(int fd, std::string_view bytes);

}  // namespace quillvane::cli
