// SPDX-License-Identifier: GPL-3.0-or-later
// Command-line words and file names shown inside messages: quoted, with every
// byte that could act on a terminal written as an escape instead.
#pragma once

#include <string>
#include <string_view>

namespace quillvane::cli {

// `text` between single quotes, as every word and path the user gave is
// shown: a backslash stands as it was typed (a folder separator on Windows,
// a plain character elsewhere), a quote is written \'; TAB, LF and CR as
// \t, \n and \r; every other control byte (below 0x20, and 0x7F) as \xHH.
// Bytes of 0x80 and above stay as they are where they form valid UTF-8 for a
// character outside the C1 controls (U+0080..U+009F); any other such byte is
// written \xHH. The result holds no control byte and no C1 control, and is
// valid UTF-8.
std::string Quoted(std::string_view text);

}  // namespace quillvane::cli
