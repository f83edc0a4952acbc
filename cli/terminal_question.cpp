// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/terminal_question.h"

#include "cli/byte_io.h"
#include "cli/system.h"

namespace quillvane::cli {

namespace {

// Writes a prompt to standard error, collects a line from the terminal byte by byte, trims and
// lowercases it, and asks again until the reply reads as yes or no. Input that ends or fails
// before a line feed counts as No, even after a typed y. Spaces and tabs are the blanks trimmed at
// both ends.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Reads one line from the terminal. False at end of file or on an error.
bool ReadLine(int fd, std::string& line) {
    line.clear();
    constexpr std::size_t kMaxKept = 256;  // longer replies are unclear anyway
    for (;;) {
        char c;
        if (ReadSome(fd, &c, 1) <= 0) return false;
        if (c == '\n') return true;
        // Past the cap, bytes are still read but dropped, so the tail of a long line is not taken
        // for the next reply.
        if (line.size() < kMaxKept) line.push_back(c);
    }
}

}  // namespace

Reply ParseReply(std::string_view line) {
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    while (!line.empty() && (IsBlank(line.back()) || line.back() == '\r')) line.remove_suffix(1);
    if (line.size() > 3) return Reply::kUnclear;
    std::string lower(line);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (lower.empty() || lower == "y" || lower == "yes") return Reply::kYes;
    if (lower == "n" || lower == "no") return Reply::kNo;
    return Reply::kUnclear;
}

bool AskOnTerminal(int tty, std::string_view prompt) {
    WriteAll(kStandardError, std::string(prompt) + " [Y/n] ");
    std::string line;
    for (;;) {
        if (!ReadLine(tty, line)) {
            WriteAll(kStandardError, "\n");  // end the prompt's line
            return false;
        }
        const Reply reply = ParseReply(line);
        if (reply != Reply::kUnclear) return reply == Reply::kYes;
        WriteAll(kStandardError, "quillvane-cli: please answer y or n [Y/n] ");
    }
}

}  // namespace quillvane::cli
