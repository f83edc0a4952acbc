// SPDX-License-Identifier: GPL-3.0-or-later
// How the reverse engine's parts refuse their input: a byte position in the
// file being read and a message, thrown to the reader of that file, which
// turns the position into a line and a column and names the file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace quillvane {

struct ReverseError {
    ReverseError() = default;
    ReverseError(std::size_t at, std::string why) : position(at), message(std::move(why)) {}

    std::size_t position = 0;  // byte offset in the file being read
    std::string message;
    // Set once the position has been placed in its file.
    bool located = false;
    std::string file;      // empty for the source itself
    int line = 0;
    int column = 0;
};

[[noreturn]] inline void RefuseAt(std::size_t position, std::string message) {
    throw ReverseError(position, std::move(message));
}

struct LineColumn {
    int line;
    int column;
};

// The 1-based line and column of `position` as an editor shows them: lines
// end at CR LF, LF or a lone CR; columns count UTF-8 characters (a byte that
// begins no valid character counts as one), and a byte order mark at the
// start of the text is not one.
LineColumn LineColumnAt(std::string_view text, std::size_t position);

}  // namespace quillvane
