// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_host.h"

#include "cli/messages.h"
#include "cli/system.h"
#include "cli/terminal_question.h"

namespace quillvane::cli {

AnswerPolicy ChooseAnswerPolicy(const CliOptions& options) {
    if (options.yes) return AnswerPolicy::kYes;
    if (StandardErrorIsTerminal()) return AnswerPolicy::kAskTerminal;
    return AnswerPolicy::kNo;
}

void CCliHost::ApplyOptions(const CliOptions& options) {
    // What the command line leaves unsaid is the window's default.
    ConversionOptions conversion;
    conversion.method = options.method;
    if (options.has_name) {
        conversion.use_default_name = FALSE;
        conversion.string_name = options.name;
    }
    if (options.has_width) {
        conversion.preserve_line_breaks = FALSE;
        conversion.chars_per_line = options.width;
    }
    conversion.strip_whitespace = options.strip ? TRUE : FALSE;
    conversion.add_delimiters = options.delimiters ? TRUE : FALSE;
    SetOptions(conversion);
}

// The engine asks while m_strHtml still holds the input as read.
int CCliHost::Ask(const std::string& /*text*/, const std::string& /*caption*/) {
    const std::size_t size = m_strHtml.size();
    if (policy_ == AnswerPolicy::kYes) return IDYES;
    if (policy_ == AnswerPolicy::kAskTerminal) {
        const int tty = OpenAnswerTerminal();
        if (tty >= 0) {
            const bool yes = AskOnTerminal(tty, "quillvane-cli: " + SizeQuestion(size));
            CloseDescriptor(tty);
            return yes ? IDYES : IDNO;
        }
    }
    Say(NoTerminalMessage(size));
    return IDNO;
}

}  // namespace quillvane::cli
