// SPDX-License-Identifier: GPL-3.0-or-later
// quillvane-cli --reverse: what ASP or VBScript source writes (or the chosen
// string variable's value), byte for byte, or the one line that says why it
// cannot be read. Reading the input and writing the output are main's, as
// for a conversion.
#pragma once

#include <cstddef>
#include <string>

#include "cli/options.h"
#include "engine/common/conversion_limits.h"

namespace quillvane::cli {

// The largest input --reverse takes: the HTML box's own limit.
inline constexpr std::size_t kReverseInputLimit = kHtmlBoxLimit;

struct ReverseReply {
    bool ok = false;
    std::string bytes;    // to write, when ok
    std::string message;  // the reason, one line without the program name
    // When ok: a line for standard error when the bytes are a variable's
    // final value rather than what the code writes; else empty.
    std::string note;
};

// Reverses `source` (at most kReverseInputLimit + 1 bytes, as read). A page
// read from FILE has its includes read from disk (see
// reverse_include_reader.h); from standard input an include is refused.
ReverseReply ReverseCommand(const std::string& source, const CliOptions& options);

}  // namespace quillvane::cli
