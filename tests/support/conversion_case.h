// SPDX-License-Identifier: GPL-3.0-or-later
// Conversion cases kept as text files under tests/cases: the options, the
// input, and either the exact output or, where the conversion stops, the
// status line and quillvane-cli's exit status. The format is described in
// tests/cases/README.md; in short:
//
//   # what the case shows
//   method: write          string (the default) or write
//   name: sPage            a custom name; without it the default name
//   width: 5               re-wrap at 5; without it the line breaks are kept
//   strip: yes             with width: strip tabs and spaces between tags
//   delimiters: no         leave out <% and %> (default yes)
//   ignored name: x y      (engine only) in the name box, default name on
//   ignored width: 0       (engine only) in the width box, line breaks kept
//   ignored strip: yes     (engine only) strip ticked, line breaks kept
//   status: TEXT           the conversion stops with this status ...
//   exit: 1                ... and quillvane-cli with this exit status
//   input:
//   <text>
//   output:                (only for a conversion that runs to the end)
//   <text>
//
// In a text, the file's own line ends carry no bytes; CR, LF and TAB are
// written \r, \n and \t, a backslash \\, and any other byte outside printable
// ASCII (and a space or tab ending a line of the file) \xNN.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillvane::testing {

struct ConversionCase {
    std::string name;  // the file's path below tests/cases, without ".case"
    int32_t method = 0;
    std::optional<std::string> custom_name;
    std::optional<int32_t> width;
    bool strip = false;
    bool delimiters = true;
    std::optional<std::string> ignored_name;
    std::optional<int32_t> ignored_width;
    bool ignored_strip = false;
    std::string input;
    // Set when the conversion runs to the end.
    std::optional<std::string> output;
    // Set when the conversion stops.
    std::string stop_status;
    int exit_status = 0;

    bool Stops() const { return !output.has_value(); }
    // True when quillvane-cli has words for every option of the case.
    bool HasCommandLine() const { return !ignored_name && !ignored_width && !ignored_strip; }
    // quillvane-cli's arguments for the case's options.
    std::vector<std::string> CommandLine() const;
};

// Reads one case file; on a malformed file sets `error` (with the line) and
// returns nullopt.
std::optional<ConversionCase> ParseCase(std::string_view text, std::string name,
                                        std::string& error);

// Every "*.case" file below `root`, in path order. Malformed files are
// reported in `errors`.
std::vector<ConversionCase> LoadCases(const std::string& root, std::vector<std::string>& errors);

// The escaped form of a text as a case file writes it: a line of the file
// after each \n.
std::string EscapeCaseText(std::string_view bytes);

// The folder holding the cases in the source tree (set by the build).
std::string CasesFolder();

struct CaseSet {
    std::vector<ConversionCase> cases;
    std::vector<std::string> errors;  // the files that did not read
};

// Every case in CasesFolder(), read on the first call.
const CaseSet& AllCases();

// The case's name as a test name: '/' becomes '_'.
std::string TestNameOf(const ConversionCase& c);

}  // namespace quillvane::testing
