// SPDX-License-Identifier: GPL-3.0-or-later
// Starting without a display: the toolkit would abort with its own fatal
// message; the program ends instead with one line that says what is wrong
// and how to get a display, and exit status 1.
#pragma once

#include <functional>
#include <memory>
#include <string>

class QApplication;

namespace afx {

// The one line (without a newline) for a program named `program` that found
// no display; `why` says what was tried.
std::string NoDisplayMessage(const std::string& program, const std::string& why);

// Why no display can be reached with the window system the toolkit will
// pick, judged before the toolkit starts; empty when one may be there (the
// toolkit then has the last word, see below).
std::string MissingDisplay(int argc, char** argv);

// Constructs the application; where the toolkit cannot connect to a display
// after all, prints the one line and ends the process with status 1. The
// toolkit's messages during start-up are held back and passed on only when
// it starts.
std::unique_ptr<QApplication> StartApplicationOrExit(int& argc, char** argv, const std::string& program);

}  // namespace afx
