// SPDX-License-Identifier: GPL-3.0-or-later
// How the reverse engine's parts refuse their input: a byte position in the
// source and a message, thrown to ReverseAsp, which turns the position into a
// line and a column.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace quillvane {

struct ReverseError {
    std::size_t position;  // byte offset in the whole source
    std::string message;
};

[[noreturn]] inline void RefuseAt(std::size_t position, std::string message) {
    throw ReverseError{position, std::move(message)};
}

struct LineColumn {
    int line;
    int column;
};

// 1-based line (lines end at LF) and column (in bytes) of `position`.
LineColumn LineColumnAt(std::string_view source, std::size_t position);

}  // namespace quillvane
