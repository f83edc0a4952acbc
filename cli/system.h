// SPDX-License-Identifier: GPL-3.0-or-later
// What quillvane-cli needs of the system beyond reading and writing bytes
// (cli/byte_io.h): the standard streams made ready, files opened by their
// UTF-8 names, and the terminal that the size question is asked on. One
// implementation per system: cli/posix/system.cpp, cli/win32/system.cpp.
#pragma once

#include <string>
#include <string_view>

namespace quillvane::cli {

// The standard streams as descriptors.
inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;
inline constexpr int kStandardError = 2;

// Makes the standard streams carry raw bytes (no line-end translation, no
// end at a Ctrl+Z byte) and lets a write to a reader that has gone fail with
// EPIPE instead of ending the process.
void PrepareStandardStreams();

// Opens the file named `path` (UTF-8) for reading: a descriptor, or -1 with
// the errno value in `error`.
int OpenForReading(const std::string& path, int& error);

void CloseDescriptor(int fd);

// Closes standard output: 0, or the errno value of a failure that the
// system reports only at close.
int CloseStandardOutput();

// True when standard error is a terminal (a console on Windows): the size
// question is then asked there.
bool StandardErrorIsTerminal();

// The terminal to read the answer from, opened for reading whatever the
// standard streams are (/dev/tty, CONIN$), or -1 when there is none.
int OpenAnswerTerminal();

// The line end of the system's text files: CR LF on Windows, LF elsewhere.
std::string_view TextLineEnd();

// True where '\\' separates folders in a path as '/' does (Windows).
bool BackslashSeparatesFolders();

// The system's text for an errno value.
std::string ErrorText(int error);

}  // namespace quillvane::cli
