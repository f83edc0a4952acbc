// SPDX-License-Identifier: GPL-3.0-or-later
// Command-line words and file names shown inside messages: quoted, with every
// byte that could act on a terminal written as an escape instead.
#pragma once

#include <string>
#include <string_view>

namespace quillvane::cli {

// `text` between single quotes. Backslash and quote are written \\ and \';
// TAB, LF and CR as \t, \n and \r; every other control byte (below 0x20, and
// 0x7F) as \xHH. Bytes of 0x80 and above stay as they are where they form
// valid UTF-8 for a character outside the C1 controls (U+0080..U+009F); any
// other such byte is written \xHH. The result holds no control byte and no
// C1 control, is valid UTF-8, and gives back `text` when the escapes are read.
std::string Quoted(std::string_view text);

// A path as Quoted writes it, but where '\\' separates folders (Windows) a
// backslash stands as it is, as the user typed it and the system shows it.
std::string QuotedPath(std::string_view path);

}  // namespace quillvane::cli
