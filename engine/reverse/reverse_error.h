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
    // How far the reading got before it refused, when that is past
    // `position` (a string literal is refused at its quote, having read to
    // its line's end).
    std::size_t reached = 0;
    // Refused for a word or form the one-pass evaluator does not read (an
    // If, a number, a function): the interpreter may read the page.
    bool beyond = false;
    // Set once the position has been placed in its file.
    bool located = false;
    std::string file;      // empty for the source itself
    int line = 0;
    int column = 0;
};

[[noreturn]] inline void RefuseAt(std::size_t position, std::string message) {
    throw ReverseError(position, std::move(message));
}

[[noreturn]] inline void RefuseAt(std::size_t position, std::size_t reached, std::string message) {
    ReverseError error(position, std::move(message));
    error.reached = reached;
    throw error;
}

// A refusal of what the one-pass evaluator does not read (see `beyond`).
[[noreturn]] inline void RefuseBeyond(std::size_t position, std::string message) {
    ReverseError error(position, std::move(message));
    error.beyond = true;
    throw error;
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
