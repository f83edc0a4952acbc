// SPDX-License-Identifier: GPL-3.0-or-later
// The way back's cases, kept as text files under tests/cases/reverse: a
// source (and the files it includes), the options it is read with, and the
// exact bytes it writes or the refusal with its file, line, column and
// message. The format is described in tests/cases/README.md; in short:
//
//   # why the case exists
//   source:
//   <text>
//   include: inc/head.asp          a file the page includes, by its name
//   <text>
//   with: name=sHTML parent-paths  the options (at most one line)
//   writes:
//   <text>
// or, in place of `writes:`,
//   refused: 2:5 in inc/head.asp   line:column, and the file when not the source
//   message: TEXT
//
// Texts are escaped as in the conversion cases (tests/support/conversion_case.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/reverse/reverse.h"
#include "engine/reverse/reverse_includes.h"

namespace quillvane::testing {

// What a source gives: the bytes, or the refusal.
struct ReverseCaseResult {
    std::optional<std::string> writes;
    std::string file;  // the include the refusal is in; empty: the source
    int line = 0;
    int column = 0;
    std::string message;

    bool operator==(const ReverseCaseResult&) const = default;
};

struct ReverseCase {
    std::string name;  // the file's path below tests/cases, without ".case"
    std::vector<std::string> comments;
    std::string source;
    // The files the page may include, by their names relative to the page's
    // folder (the site's root), in file order.
    std::vector<std::pair<std::string, std::string>> includes;
    bool has_with = false;
    std::string words;                    // the `with:` line's words as written
    std::optional<std::string> variable;  // name=NAME
    bool parent_paths = false;            // parent-paths
    bool from_file = false;               // from-file: read as a page file even with no include
    ReverseCaseResult expected;

    // Read as the page file `page.asp` in a site, with a reader of its
    // includes; else as text given alone, with none.
    bool ReadsFiles() const { return from_file || !includes.empty(); }
};

// The name the source is read under when it reads files.
inline constexpr std::string_view kCasePageName = "page.asp";

std::optional<ReverseCase> ParseReverseCase(std::string_view text, std::string name, std::string& error);

// The case file of `c` with `result` in place of the expected one.
std::string FormatReverseCase(const ReverseCase& c, const ReverseCaseResult& result);

// The includes of a case, read from memory as quillvane-cli reads them from
// a site's folder: file= from the including file's folder, virtual= from
// the root when it begins with '/', '\\' as '/'; a file missing is told in
// the system's words.
class CaseIncludeReader : public IncludeReader {
public:
    explicit CaseIncludeReader(const std::vector<std::pair<std::string, std::string>>& files) : files_(files) {}
    IncludedFile Read(std::string_view including, bool virtual_path, std::string_view path) override;

private:
    const std::vector<std::pair<std::string, std::string>>& files_;
};

// The engine's reading of the case, with the options the case names.
ReverseResult ReverseOfCase(const ReverseCase& c);

// The result as the case file says it.
ReverseCaseResult CaseResultOf(const ReverseResult& r);

struct ReverseCaseSet {
    std::vector<ReverseCase> cases;
    std::vector<std::string> errors;
};

// Every case below tests/cases/reverse, in path order, read on the first call.
const ReverseCaseSet& AllReverseCases();

// The path of the case's file, with `suffix` after ".case".
std::string ReverseCasePath(const ReverseCase& c, std::string_view suffix = {});

// The case's name as a test name: '/' becomes '_'.
std::string TestNameOf(const ReverseCase& c);

}  // namespace quillvane::testing
