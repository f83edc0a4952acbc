// SPDX-License-Identifier: GPL-3.0-or-later
// The way back from ASP to HTML: the bytes that a piece of VBScript, or a
// whole classic ASP page, writes. Strict: only the statements and expressions
// that pages of this kind are written in are understood, and anything else is
// refused with the line and column where it was found; nothing is guessed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillvane {

struct ReverseResult {
    bool ok = false;
    std::string bytes;    // what the code writes; set when ok
    int line = 0;         // where the refusal was found: 1-based, lines end at LF
    int column = 0;       // 1-based, counted in bytes
    std::string message;  // why; set when not ok
};

// Reverses `source`. A source whose first byte after blanks (space, tab, CR,
// LF, and a UTF-8 byte order mark) is '<' is read as an ASP page, anything
// else as bare VBScript code. The result is everything the code writes
// (Response.Write, <%= %>, the page's text) in order; code that writes
// nothing but assigns exactly one string variable gives that variable's
// final value. `variable_name` (any case) picks a variable's final value
// instead.
ReverseResult ReverseAsp(std::string_view source,
                         std::optional<std::string_view> variable_name = {});

}  // namespace quillvane
