// Runs the built quillvane-cli as a child process with its standard streams
// on pipes (or its input and error stream on a pseudo-terminal) and collects
// what it wrote and how it ended.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillvane::cli_test {

struct ProcessResult {
    int exit_code = -1;    // -1 unless the process exited normally
    int term_signal = 0;   // the signal that ended it, if one did
    bool timed_out = false;
    std::string out;       // standard output, byte for byte
    std::string err;       // standard error (on a terminal: what the terminal showed)
};

struct RunOptions {
    // Close the reading end of the output pipe before the child writes.
    bool close_stdout = false;
};

// Runs the tool with `args` (without the program name), feeding `input` on
// standard input and closing it afterwards.
ProcessResult RunCli(const std::vector<std::string>& args, std::string_view input,
                     RunOptions options = {});

// True when this system can open a pseudo-terminal.
bool HavePseudoTerminal();

// Runs the tool with standard input on a pseudo-terminal that is its
// controlling terminal, and standard error on the same terminal when
// `stderr_on_terminal` (else on a pipe). Each time the terminal shows a new
// "[Y/n] " prompt the next of `replies` is typed. Standard output is a pipe.
ProcessResult RunCliOnTerminal(const std::vector<std::string>& args,
                               const std::vector<std::string>& replies,
                               bool stderr_on_terminal = true);

}  // namespace quillvane::cli_test
