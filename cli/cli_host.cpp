// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_host.h"

#include "cli/byte_io.h"
#include "cli/messages.h"
#include "cli/system.h"
#include "cli/terminal_question.h"

namespace quillvane::cli {

namespace {

// Lets the conversion engine run with a terminal, or nobody, in place of its window. Parsed
// options are copied into the engine's own members, and its questions about large input are
// answered by the policy chosen beforehand. The input has to be in m_strHtml by the time a
// question comes, because its size is quoted from there.
void Say(const std::string& line) { WriteAll(kStandardError, "quillvane-cli: " + line + "\n"); }

}  // namespace

AnswerPolicy ChooseAnswerPolicy(const CliOptions& options) {
    if (options.yes) return AnswerPolicy::kYes;
    if (StandardErrorIsTerminal()) return AnswerPolicy::kAskTerminal;
    return AnswerPolicy::kNo;
}

void CCliHost::ApplyOptions(const CliOptions& options) {
    m_nMethod = options.method;
    m_bUseDefaultName = options.has_name ? FALSE : TRUE;
    m_strStringName = options.has_name ? options.name : std::string();
    m_bPreserveLineBreaks = options.has_width ? FALSE : TRUE;
    m_nCharsPerLine = options.has_width ? options.width : 75;
    m_bStripWhitespace = options.strip ? TRUE : FALSE;
    m_bAddDelimiters = options.delimiters ? TRUE : FALSE;
}

// The engine asks while m_strHtml still holds the input as read.
int CCliHost::Ask(const std::string& /*text*/, const std::string& /*caption*/) {
    const std::size_t size = m_strHtml.size();
    if (m_policy == AnswerPolicy::kYes) return IDYES;
    if (m_policy == AnswerPolicy::kAskTerminal) {
        const int tty = OpenAnswerTerminal();
        if (tty >= 0) {
            const bool yes = AskOnTerminal(tty, "quillvane-cli: " + SizeQuestion(size));
            CloseDescriptor(tty);
            return yes ? IDYES : IDNO;
        }
    }
    // Reached under kNo, and also under kAskTerminal when no terminal could be opened, so a failed
    // open counts as No.
    Say(NoTerminalMessage(size));
    return IDNO;
}

}  // namespace quillvane::cli
