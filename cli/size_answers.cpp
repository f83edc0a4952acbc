// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/size_answers.h"

#include "cli/messages.h"
#include "cli/system.h"
#include "cli/terminal_question.h"

namespace quillvane::cli {

// Turns the parsed options into what the conversion engine takes: a policy for its size questions,
// a callback that answers by that policy, and the engine's own options. The policy is settled
// before the callback is built, but the answer terminal is opened only when a question is asked,
// and closed again after each answer.
AnswerPolicy ChooseAnswerPolicy(const CliOptions& options) {
    if (options.yes) return AnswerPolicy::kYes;
    if (StandardErrorIsTerminal()) return AnswerPolicy::kAskTerminal;
    return AnswerPolicy::kNo;
}

SizeAnswer AnswerSizeQuestions(AnswerPolicy policy, std::size_t size) {
    return [policy, size](const SizeMessage&) {
        if (policy == AnswerPolicy::kYes) return true;
        if (policy == AnswerPolicy::kAskTerminal) {
            const int tty = OpenAnswerTerminal();
            if (tty >= 0) {
                const bool yes = AskOnTerminal(tty, "quillvane-cli: " + SizeQuestion(size));
                CloseDescriptor(tty);
                return yes;
            }
        }
        // Reached under kNo, and also under kAskTerminal when the terminal cannot be opened, so a
        // question nobody can answer counts as No.
        Say(NoTerminalMessage(size));
        return false;
    };
}

ConversionOptions ConversionOptionsOf(const CliOptions& options) {
    ConversionOptions conversion;
    conversion.method = options.method;
    if (options.has_name) {
        conversion.use_default_name = false;
        conversion.string_name = options.name;
    }
    if (options.has_width) {
        conversion.preserve_line_breaks = false;
        conversion.chars_per_line = options.width;
    }
    conversion.strip_whitespace = options.strip;
    conversion.add_delimiters = options.delimiters;
    return conversion;
}

}  // namespace quillvane::cli
