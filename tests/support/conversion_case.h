// SPDX-License-Identifier: GPL-3.0-or-later
// Conversion cases kept as text files under tests/cases: one input, and for
// each option set the case names, the exact output or, where the conversion
// stops, the status line and quillvane-cli's exit status. The format is
// described in tests/cases/README.md; in short:
//
//   # why the case exists
//   input:
//   <text>
//   with: write width=5 strip      an option set (several may share a result)
//   output:
//   <text>
//   with: name=1x
//   status: TEXT                   the conversion stops with this status ...
//   exit: 1                        ... and quillvane-cli with this exit status
//
// The words of a `with:` line: `string` (the default) or `write`;
// `name=NAME` (a custom name, default name off); `width=N` (re-wrap at N,
// line breaks not kept); `strip` (with width=); `no-delimiters`; and, for the
// engine only, what the window's controls hold unread: `ignored-name=NAME`
// (default name on), `ignored-width=N` and `ignored-strip` (line breaks kept).
// With no word, the window's defaults.
//
// In a text, the file's own line ends carry no bytes; CR, LF and TAB are
// written \r, \n and \t, a backslash \\, and any other byte outside printable
// ASCII (and a space or tab ending a line of the file) \xNN. A text line
// that would begin with a key ("with:", "include:", "writes:", "refused:")
// starts with its first letter as \xNN instead.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/forward/convert.h"

namespace quillvane::testing {

// What one option set gives: the code, or the status of the stop and the
// command line's exit status.
struct CaseResult {
    std::optional<std::string> output;  // set when the conversion runs to the end
    std::string stop_status;
    int exit_status = 0;

    bool Stops() const { return !output.has_value(); }
    bool operator==(const CaseResult&) const = default;
};

// One option set of a case and what it is expected to give.
struct CaseRun {
    std::string words;  // the `with:` line's words as written
    ConversionOptions options;
    // Uses a word the command line has no option for (an ignored-... word).
    bool engine_only = false;
    int group = 0;  // runs of one group share their result in the file
    CaseResult expected;

    // quillvane-cli's arguments for the run's options.
    std::vector<std::string> CommandLine() const;
    // The words as a part of a test name: letters and digits, '_' else.
    std::string Label() const;
};

struct ConversionCase {
    std::string name;                   // the file's path below tests/cases, without ".case"
    std::vector<std::string> comments;  // the header's lines, as written
    std::string input;
    std::vector<CaseRun> runs;  // in file order
};

// The folder below tests/cases that holds the way back's cases
// (tests/support/reverse_case.h); the conversion cases are all the others.
inline constexpr const char* kReverseCasesFolder = "reverse";

// Decodes one line of a case file's escaped text onto `out`; false (with
// `error`) on a bad escape or a byte that should have been escaped.
bool UnescapeCaseLine(std::string_view line, std::string& out, std::string& error);

// The value after "key:" at `colon` on a line: nothing, or one space and the
// escaped text.
bool CaseValueAfterColon(std::string_view line, std::size_t colon, std::string& value,
                         std::string& error);

// Gives each word of a `with:` line's `words` to `take` as its key and
// its escaped value (nullopt for a word without '='), in order. Stops at
// the first fault, with `error` set: two spaces in a row, a key given twice
// (keys first folded by `kind`, so that two words of one kind clash), a bad
// escape, or what `take` refuses (it sets `error` and returns false).
bool ForEachCaseWord(std::string_view words, std::string& error,
                     const std::function<std::string(const std::string& key)>& kind,
                     const std::function<bool(const std::string& key,
                                              const std::optional<std::string>& value)>& take);

// Reads one case file; on a malformed file sets `error` (with the line) and
// returns nullopt.
std::optional<ConversionCase> ParseCase(std::string_view text, std::string name,
                                        std::string& error);

// The case file of `c` with `results` (one per run) in place of the expected
// ones: runs of one group that got the same result stay together.
std::string FormatCase(const ConversionCase& c, const std::vector<CaseResult>& results);

// Every "*.case" file below `root`, in path order. Malformed files are
// reported in `errors`.
std::vector<ConversionCase> LoadCases(const std::string& root, std::vector<std::string>& errors);

// The escaped form of a text as a case file writes it: a line of the file
// after each \n.
std::string EscapeCaseText(std::string_view bytes);

// The folder holding the cases in the source tree (set by the build).
std::string CasesFolder();

// The path of the case's file, and of the file a driver writes beside it
// when the case does not hold: `<case>.case` + `suffix`.
std::string CasePath(const ConversionCase& c, std::string_view suffix = {});

// Writes `text` to the case's file with `suffix` when `write` is true, else
// removes that file if a run before left it; returns a line telling what was
// written, or empty.
std::string KeepActual(const ConversionCase& c, std::string_view suffix, bool write,
                       const std::string& text);
std::string KeepActualAt(const std::string& path, bool write, const std::string& text);

struct CaseSet {
    std::vector<ConversionCase> cases;
    std::vector<std::string> errors;  // the files that did not read
};

// The malformed case files of tests/cases/malformed_files.txt whose kind
// is `kind` ("forward" or "reverse"): each text, and the error its reader
// gives when the file is named "t".
std::vector<std::pair<std::string, std::string>> MalformedCaseFiles(std::string_view kind);

// Every case in CasesFolder(), read on the first call.
const CaseSet& AllCases();

// The case's name as a test name: '/' becomes '_'.
std::string TestNameOf(const ConversionCase& c);

}  // namespace quillvane::testing
