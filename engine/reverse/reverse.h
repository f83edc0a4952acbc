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

class IncludeReader;

struct ReverseResult {
    bool ok = false;
    std::string bytes;    // what the code writes; set when ok
    std::string file;     // the included file the refusal was found in; empty for the source
    int line = 0;         // where the refusal was found: 1-based, lines end at CR LF, LF or CR
    int column = 0;       // 1-based, counted in UTF-8 characters
    std::string message;  // why; set when not ok
    // The variable whose final value the bytes are, when the code writes
    // nothing but blank text and assigns one string variable (and no name was
    // asked for); empty when the bytes are what the code writes.
    std::string answered_by_variable;
};

struct ReverseOptions {
    // Picks a string variable's final value (any case) instead of what is written.
    std::optional<std::string_view> variable_name;
    // Reads the files the page includes; without one, an include is refused.
    IncludeReader* includes = nullptr;
    // The source's own name and identity, for the reader and for a cycle
    // of includes back to it.
    std::string_view source_name;
    std::string_view source_key;
    // A server refuses '..' in an include's file= path unless the site allows
    // parent paths; so does the way back, unless this is set.
    bool allow_parent_paths = false;
    // How the caller's user allows them (an option's name, "--parent-paths"),
    // named in the refusal; empty: none is named.
    std::string_view parent_paths_option;
};

// Reverses `source`, read once as an ASP page or as bare VBScript code: a
// source that begins with '<' (after blanks and a UTF-8 byte order mark) is a
// page, and so is one holding an ASP block or a server-side directive outside
// code's string literals and comments; any other is bare code. The result is
// everything the code writes (Response.Write, <%= %>, the page's text) in
// order; code that writes nothing but assigns exactly one string variable
// gives that variable's final value.
ReverseResult ReverseAsp(std::string_view source, const ReverseOptions& options);

inline ReverseResult ReverseAsp(std::string_view source,
                                std::optional<std::string_view> variable_name = {}) {
    ReverseOptions options;
    options.variable_name = variable_name;
    return ReverseAsp(source, options);
}

}  // namespace quillvane
