// quillvane-cli --reverse: reads ASP or VBScript from FILE or standard input
// and writes the HTML that it writes (or the chosen string variable's value)
// to standard output, byte for byte.
#pragma once

#include <cstddef>

#include "cli/options.h"

namespace quillvane::cli {

// The largest input --reverse takes: the HTML box's own limit.
inline constexpr std::size_t kReverseInputLimit = 2000000;

// Runs the command; returns the exit status: 0 written, 1 refused (an error
// in the code, input too big, output not written), 2 input not readable.
int RunReverse(const CliOptions& options);

}  // namespace quillvane::cli
