// SPDX-License-Identifier: GPL-3.0-or-later
// A yes/no question typed at the terminal: the reply's parsing, and the
// exchange itself (prompt on standard error, answer read from the terminal).
#pragma once

#include <string>
#include <string_view>

namespace quillvane::cli {

enum class Reply { kYes, kNo, kUnclear };

// One typed line (without its LF): blanks before it and blanks and CRs after
// it are ignored, case does not matter; "", "y" and "yes" are Yes (Yes is the
// default), "n" and "no" No, anything else unclear.
Reply ParseReply(std::string_view line);

// Writes `prompt` and " [Y/n] " to standard error and reads lines from the
// terminal (`tty`, open for reading) until one is clear, asking again after
// each unclear one. End of file or a read error is No.
bool AskOnTerminal(int tty, std::string_view prompt);

}  // namespace quillvane::cli
