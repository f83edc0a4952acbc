#include "cli/cli_host.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "cli/byte_io.h"

namespace quillvane::cli {

namespace {

void ToStderr(std::string_view text) { WriteAll(STDERR_FILENO, text); }

enum class Reply { kYes, kNo, kUnclear };

Reply ParseReply(std::string_view line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    std::string lower(line);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (lower.empty() || lower == "y" || lower == "yes") return Reply::kYes;  // Yes is the default
    if (lower == "n" || lower == "no") return Reply::kNo;
    return Reply::kUnclear;
}

// Reads one line from the terminal. False at end of file or on an error.
bool ReadLine(int fd, std::string& line) {
    line.clear();
    constexpr std::size_t kMaxKept = 256;  // longer replies are unclear anyway
    for (;;) {
        char c;
        const ssize_t got = read(fd, &c, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        if (c == '\n') return true;
        if (line.size() < kMaxKept) line.push_back(c);
    }
}

// Prints the question on standard error and waits for y or n on the
// terminal; an empty line is Yes, end of file No.
bool AskOnTerminal(const std::string& text) {
    ToStderr(text);
    ToStderr(" [Y/n] ");
    const int tty = open("/dev/tty", O_RDONLY | O_CLOEXEC);
    if (tty < 0) {
        ToStderr("\n");
        return false;
    }
    bool yes = false;
    std::string line;
    for (;;) {
        if (!ReadLine(tty, line)) {
            ToStderr("\n");
            break;
        }
        const Reply reply = ParseReply(line);
        if (reply != Reply::kUnclear) {
            yes = reply == Reply::kYes;
            break;
        }
        ToStderr("Please answer y or n. [Y/n] ");
    }
    close(tty);
    return yes;
}

}  // namespace

AnswerPolicy ChooseAnswerPolicy(const CliOptions& options) {
    if (options.yes) return AnswerPolicy::kYes;
    if (isatty(STDIN_FILENO) == 1 && isatty(STDERR_FILENO) == 1) return AnswerPolicy::kAskTerminal;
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

void CCliHost::Warn(const std::string& text, const std::string& /*caption*/) {
    ToStderr(text);
    ToStderr("\n");
    m_bReportedStop = true;
}

int CCliHost::Ask(const std::string& text, const std::string& /*caption*/) {
    switch (m_policy) {
        case AnswerPolicy::kYes:
            return IDYES;
        case AnswerPolicy::kAskTerminal:
            if (AskOnTerminal(text)) return IDYES;
            break;
        case AnswerPolicy::kNo:
            ToStderr(text);
            ToStderr("\nquillvane-cli: no terminal to answer on, so the answer is No; use --yes to convert\n");
            break;
    }
    m_bReportedStop = true;
    return IDNO;
}

}  // namespace quillvane::cli
