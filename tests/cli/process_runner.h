// SPDX-License-Identifier: GPL-3.0-or-later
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
    // Standard output is a pipe whose reading end is closed before the
    // child starts, so that its first write finds the reader gone.
    bool close_stdout = false;
    // Standard input is a pipe that is neither written to nor closed until
    // the child has ended: a child that reads it waits for ever (and is
    // ended by the run's guard, with `timed_out` set).
    bool stdin_left_open = false;
    // When set, standard output is this file (opened for writing) instead of
    // a pipe; `out` stays empty.
    std::string stdout_path;
};

// Runs the tool with `args` (without the program name), feeding `input` on
// standard input and closing it afterwards.
ProcessResult RunCli(const std::vector<std::string>& args, std::string_view input,
                     RunOptions options = {});

// True when this system can give the tool a terminal: a pseudo-terminal, or
// on Windows a console of the test's own.
bool HavePseudoTerminal();

// Where a run on a pseudo-terminal connects the tool.
struct TerminalSetup {
    // Standard input: the terminal, or a pipe fed with `input` and closed.
    bool stdin_on_terminal = true;
    std::string input = {};
    // Standard error: the terminal, or a pipe.
    bool stderr_on_terminal = true;
    // The terminal is the child's controlling terminal, so /dev/tty opens it;
    // when false the child has no controlling terminal at all.
    bool controlling = true;
};

// Runs the tool in a new session with a pseudo-terminal set up as told.
// Standard output is a pipe. Each time the terminal shows a new "[Y/n] "
// prompt the next of `replies` is typed. `err` is what the terminal showed
// (LF line ends) when standard error is on it, else what the pipe carried.
ProcessResult RunCliOnTerminal(const std::vector<std::string>& args,
                               const std::vector<std::string>& replies,
                               const TerminalSetup& setup = {});

}  // namespace quillvane::cli_test
