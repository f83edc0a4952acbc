// SPDX-License-Identifier: GPL-3.0-or-later
// How quillvane-cli answers the engine's questions about a large input: by
// --yes, on the terminal, or (with nobody to ask) No, said in one line. The
// refusal of an input too big is told from the outcome, in the command
// line's words.
#pragma once

#include <cstddef>

#include "cli/options.h"
#include "engine/forward/convert.h"

namespace quillvane::cli {

// How the questions about large input are answered.
enum class AnswerPolicy {
    kYes,           // --yes
    kNo,            // nobody to ask: one line says so, and the answer is No
    kAskTerminal,   // asked on standard error, answered on /dev/tty
};

// Picks the policy: --yes, else the terminal when standard error is one
// (whatever standard input is), else No.
AnswerPolicy ChooseAnswerPolicy(const CliOptions& options);

// The answerer for an input of `size` bytes.
SizeAnswer AnswerSizeQuestions(AnswerPolicy policy, std::size_t size);

// The conversion options the command line asks for; what it leaves unsaid
// is the window's default.
ConversionOptions ConversionOptionsOf(const CliOptions& options);

}  // namespace quillvane::cli
