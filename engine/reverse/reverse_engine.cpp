// SPDX-License-Identifier: GPL-3.0-or-later
// ReverseAsp: reads the source as a page or as bare code, whichever reads,
// runs it (with the files a page includes), and picks the result: what is
// written, or a string variable's final value.
#include "engine/reverse/reverse.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/reverse/asp_page.h"
#include "engine/reverse/reverse_error.h"
#include "engine/reverse/reverse_includes.h"
#include "engine/reverse/reverse_limits.h"
#include "engine/reverse/vbscript_interpreter.h"
#include "engine/common/vbscript_words.h"

namespace quillvane {

namespace {

// The most variable names listed in the message that asks for one.
constexpr std::size_t kListedNames = 5;
// One file of the page as error reporting and the cycle check see it. The text is a view, so its
// bytes must outlive the run: the caller holds those of the source, contents_ those of the
// includes.
struct SourceFile {
    std::string name;  // empty for the source itself
    std::string key;
    std::string_view text;
};

// A name from the page or a file system for a message: control bytes and
// DEL written as \xNN, so that no message can drive a terminal.
std::string Printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Bytes from 0x80 up pass through unchanged, so UTF-8 names stay readable, while an escape
    // byte comes out as the four characters \x1B.
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) {
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else {
            out += c;
        }
    }
    return out;
}

// True when a path names a parent folder: a ".." between separators ('/' or '\\').
bool HasParentSegment(std::string_view path) {
    std::size_t start = 0;
    // The loop runs one step past the last byte, so that the final segment is checked too.
    // "a/../b" and "a\.." match; "a..b" and "..." do not, because the whole segment must equal
    // "..".
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/' || path[i] == '\\') {
            if (path.substr(start, i - start) == "..") return true;
            start = i + 1;
        }
    }
    return false;
}

// The first call wins. While an error passes outward through nested includes, each level calls
// this, and the position has a meaning only in the innermost file's text, so later calls must
// leave it alone.
void Locate(ReverseError& error, const SourceFile& file) {
    if (error.located) return;
    const LineColumn where = LineColumnAt(file.text, error.position);
    error.located = true;
    error.file = file.name;
    error.line = where.line;
    error.column = where.column;
}

// The one reading of the source: the pieces of the page and its includes (or
// the bare code) handed to the interpreter, which reads them all and runs them.
class Run {
public:
    // The source is always file 0. An index into files_ is also the number the interpreter knows
    // the file by, so both must be told of files in the same order.
    Run(std::string_view source, const ReverseOptions& options) : options_(options) {
        files_.push_back(SourceFile{"", std::string(options.source_key), source});
        interpreter_.AddFile(0, "", source);
    }

    void AsCode() {
        interpreter_.AddCode(0, 0, files_[0].text.size(), false);
        interpreter_.Run();
    }

    // The stack holds the indexes of the files now open, the source first. Nothing runs until each
    // piece, included ones too, has been added, so a refused include stops the page before its
    // first statement.
    void AsPage() {
        std::vector<std::size_t> stack{0};
        RunPage(0, stack);
        interpreter_.Run();
    }

    // Call it once, after AsCode or AsPage: it moves the answer out of the interpreter.
    std::string Result();
    const SourceFile& Source() const { return files_[0]; }
    // The variable whose final value is the answer, when it is; else empty.
    const std::string& AnsweredBy() const { return answered_by_; }

private:
    void RunPage(std::size_t file, std::vector<std::size_t>& stack);
    void Include(std::size_t including, const AspPiece& piece, std::vector<std::size_t>& stack);
    void CheckLanguage(std::string_view text, const AspPiece& piece);

    VbVariable* Find(std::string_view name) {
        for (VbVariable& variable : interpreter_.Variables()) {
            if (EqualNoCase(variable.name, name)) return &variable;
        }
        return nullptr;
    }

    const ReverseOptions& options_;
    VbInterpreter interpreter_;
    // This vector may reallocate while includes are read, so code that calls Include or RunPage
    // must keep indexes or copied views, not references to its elements.
    std::vector<SourceFile> files_;
    // A deque because push_back leaves the earlier strings where they are. In a vector they would
    // move, and the views into short strings, which hold their bytes inside themselves, would
    // dangle.
    std::deque<std::string> contents_;  // the included files' bytes, kept for the whole run
    std::size_t included_bytes_ = 0;
    bool page_started_ = false;  // something but blank text has come before
    std::string answered_by_;
};

void Run::RunPage(std::size_t file, std::vector<std::size_t>& stack) {
    // The view is copied by value because an include met below adds to files_.
    const std::string_view text = files_[file].text;
    AspPageReader page(text);
    AspPiece piece;
    while (page.Next(piece)) {
        // A UTF-8 byte order mark that starts the page is written, but is
        // not content before a directive.
        const std::size_t text_begin =
            piece.begin == 0 && file == 0 && text.starts_with("\xEF\xBB\xBF") ? 3 : piece.begin;
        // For a source of a byte order mark, CR LF and then a directive, the text piece is 0 to 5
        // and bytes 3 and 4 are looked at: blank, so the page has not started. The std::min keeps
        // the length from wrapping below zero.
        if (piece.kind != AspPieceKind::kText ||
            text.substr(text_begin, piece.end - std::min(piece.end, text_begin)).find_first_not_of(" \t\r\n") !=
                std::string_view::npos) {
            // Anything but blank text before a directive puts it out of place.
            if (piece.kind != AspPieceKind::kDirective) page_started_ = true;
        }
        switch (piece.kind) {
            case AspPieceKind::kText:
                interpreter_.AddText(file, piece.begin, piece.end);
                break;
            case AspPieceKind::kCode:
                interpreter_.AddCode(file, piece.begin, piece.end, true);
                break;
            case AspPieceKind::kExpression:
                interpreter_.AddExpression(file, piece.begin, piece.end);
                break;
            case AspPieceKind::kDirective:
                // A directive does not set page_started_, so several may follow one another with
                // blanks between them. An included file may hold none, wherever it stands.
                if (file != 0 || page_started_) {
                    RefuseAt(piece.at, "a '<%@' directive must come first in the page");
                }
                CheckLanguage(text, piece);
                break;
            case AspPieceKind::kScript:
                interpreter_.AddScript(file, piece.begin, piece.end, piece.at);
                break;
            case AspPieceKind::kInclude:
                // The recursion adds the included file's pieces between those before and after the
                // include, which keeps the page's output in order.
                Include(file, piece, stack);
                            break;
        }
    }
}

void Run::CheckLanguage(std::string_view text, const AspPiece& piece) {
    std::size_t value_at = 0;
    const std::string_view language = DirectiveLanguage(text, piece.begin, piece.end, value_at);
    // A directive that names no language passes. A refusal points at the attribute's value, not at
    // the start of the directive.
    if (!language.empty() && !EqualNoCase(language, "VBScript")) {
        RefuseAt(value_at, "the page is written in " + std::string(language) + ", not VBScript");
    }
}

// The checks that need no file content come before Read, so a refused path never reaches the
// reader. After it come the cycle and size checks, and only then is the file added and read as a
// page in its turn.
void Run::Include(std::size_t including, const AspPiece& piece, std::vector<std::size_t>& stack) {
    const std::string_view path = files_[including].text.substr(piece.begin, piece.end - piece.begin);
    const std::string shown = std::string(piece.virtual_path ? "virtual" : "file") + "=\"" +
                              Printable(path) + "\"";
    if (options_.includes == nullptr) {
        RefuseAt(piece.at, "server-side include " + shown +
                               " cannot be read here: only a page read from a file can include one");
    }
    // This concerns file= paths alone; a virtual= path with ".." goes on to the reader.
    if (!piece.virtual_path && !options_.allow_parent_paths && HasParentSegment(path)) {
        RefuseAt(piece.at, "the include " + shown +
                               " names a parent folder ('..'), which a server refuses unless the site allows "
                               "parent paths" +
                               (options_.parent_paths_option.empty()
                                    ? std::string()
                                    : " (" + std::string(options_.parent_paths_option) + " allows them here)"));
    }
    // The stack counts the source too, so with a bound of 32 the source and 32 open includes make
    // 33 entries, and the next include is refused.
    if (stack.size() > kMaxIncludeDepth) {
        RefuseAt(piece.at, "includes nested more than " + std::to_string(kMaxIncludeDepth) + " deep");
    }
    // files_ also counts the source, so exactly kMaxIncludes files can be included. A file
    // included twice counts twice.
    if (files_.size() > kMaxIncludes) {
        RefuseAt(piece.at, "the page includes more than " + std::to_string(kMaxIncludes) + " files");
    }
    // The source's entry in files_ has an empty name, which is how errors mark it, so the reader
    // gets the real name from the options.
    const std::string including_name =
        including == 0 ? std::string(options_.source_name) : files_[including].name;
    IncludedFile read = options_.includes->Read(including_name, piece.virtual_path, path);
    if (!read.ok) RefuseAt(piece.at, "cannot read the include " + shown + ": " + read.error);
    // Only the files now open are compared, so a page may include one file twice side by side. A
    // reader that gives an empty key opts out of this check, and a cycle then ends at the depth
    // bound.
    for (const std::size_t open : stack) {
        if (!read.key.empty() && files_[open].key == read.key) {
            RefuseAt(piece.at, "the include " + shown + " includes '" + Printable(read.name) +
                                   "' inside itself (a cycle)");
        }
    }
    included_bytes_ += read.bytes.size();
    if (included_bytes_ > kMaxIncludedBytes) {
        RefuseAt(piece.at, "the included files hold more than " + std::to_string(kMaxIncludedBytes) +
                               " bytes");
    }
    // The bytes must be in contents_ before the view of them is taken.
    contents_.push_back(std::move(read.bytes));
    files_.push_back(SourceFile{std::move(read.name), std::move(read.key), contents_.back()});
    const std::size_t file = files_.size() - 1;
    interpreter_.AddFile(file, files_[file].name, files_[file].text);
    stack.push_back(file);
    // Positions thrown from RunPage are offsets in this file, so they are placed here, before an
    // outer level could read them against its own text. On a throw the stack keeps its entry, as
    // the whole run is given up.
    try {
        RunPage(file, stack);
    } catch (ReverseError& error) {
        Locate(error, files_[file]);
        throw;
    }
    stack.pop_back();
}

std::string Run::Result() {
    // Refusals about the code as a whole have no statement to point at, so they are placed at the
    // end of the source.
    const std::size_t end = files_[0].text.size();
    if (options_.variable_name.has_value()) {
        // A name that was asked for goes before written output, even when the page writes
        // something. A variable that is known but not assigned counts as missing.
        VbVariable* variable = Find(*options_.variable_name);
        if (variable == nullptr || !variable->assigned) {
            RefuseAt(end, "no string variable named '" + std::string(*options_.variable_name) +
                              "' is assigned");
        }
        return std::move(variable->value);
    }
    if (interpreter_.Wrote()) return std::move(interpreter_.Written());

    std::vector<VbVariable*> assigned;
    for (VbVariable& variable : interpreter_.Variables()) {
        if (variable.assigned) assigned.push_back(&variable);
    }
    if (assigned.empty()) RefuseAt(end, "the code writes nothing and assigns no string variable");
    if (assigned.size() > 1) {
        std::string names;
        for (std::size_t i = 0; i < assigned.size() && i < kListedNames; ++i) {
            names += (i == 0 ? "" : ", ") + assigned[i]->name;
        }
        if (assigned.size() > kListedNames) names += ", ...";
        // The error points at the second variable's first assignment, the place where the answer
        // stops being unique. With seven variables the message lists five names and then ", ...".
        ReverseError error(assigned[1]->first_assignment,
                           "the code writes nothing and assigns " + std::to_string(assigned.size()) +
                               " string variables (" + names + "); name the one to recover");
        // That assignment may stand in an included file, so the error is placed here; Attempt
        // would take the position for one in the source.
        Locate(error, files_[assigned[1]->first_file]);
        throw error;
    }
    answered_by_ = assigned[0]->name;
    return std::move(assigned[0]->value);
}

// One reading to the end: the bytes, or the refusal placed in its file.
struct Reading {
    std::optional<std::string> bytes;
    std::string answered_by;
    ReverseError error;
};

// The run is made outside the try block so that the handler can still use its source text.
// Whatever reaches the handler without a place is taken as a position in the source.
template <typename Read>
Reading Attempt(std::string_view source, const ReverseOptions& options, Read read) {
    Reading reading;
    Run run(source, options);
    try {
        read(run);
        reading.bytes = run.Result();
        reading.answered_by = run.AnsweredBy();
    } catch (ReverseError& error) {
        Locate(error, run.Source());
        reading.error = std::move(error);
    }
    return reading;
}

}  // namespace

LineColumn LineColumnAt(std::string_view text, std::size_t position) {
    // A position at the end of the text is valid, and one beyond it is brought back to the end.
    if (position > text.size()) position = text.size();
    const auto* const s = reinterpret_cast<const unsigned char*>(text.data());
    int line = 1;
    std::size_t line_start = 0;
    if (text.starts_with("\xEF\xBB\xBF") && position >= 3) line_start = 3;
    for (std::size_t i = line_start; i < position; ++i) {
        // A CR before an LF is passed over and the LF ends the line, so CR LF counts once; a CR
        // with anything else after it, or at the end of the text, ends a line itself.
        if (s[i] == '\n' || (s[i] == '\r' && (i + 1 >= text.size() || s[i + 1] != '\n'))) {
            ++line;
            line_start = i + 1;
        }
    }
    // Characters from the line's start: a valid UTF-8 sequence is one, and so
    // is every byte that begins none.
    int column = 1;
    std::size_t i = line_start;
    while (i < position) {
        const unsigned char b = s[i];
        std::size_t length = 1;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        // The lead byte gives the length, and for some lead bytes a narrower range for the second
        // byte, which shuts out overlong forms, surrogates and values above U+10FFFF.
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            if (b == 0xE0) low = 0xA0;
            if (b == 0xED) high = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0) low = 0x90;
            if (b == 0xF4) high = 0x8F;
        }
        // A sequence that would run past the position is not taken whole. This also keeps the
        // reads below inside the text.
        bool valid = i + length <= position;
        for (std::size_t k = 1; valid && k < length; ++k) {
            const unsigned char c = s[i + k];
            const unsigned char lo = k == 1 ? low : 0x80;
            const unsigned char hi = k == 1 ? high : 0xBF;
            valid = c >= lo && c <= hi;
        }
        i += valid ? length : 1;
        ++column;
    }
    return LineColumn{line, column};
}

ReverseResult ReverseAsp(std::string_view source, const ReverseOptions& options) {
    // The choice is made once: a page that is refused is not tried again as bare code, so the
    // message belongs to the reading that was chosen.
    const bool page = IsPage(source);
    Reading reading = page ? Attempt(source, options, [](Run& run) { run.AsPage(); })
                           : Attempt(source, options, [](Run& run) { run.AsCode(); });
    ReverseResult result;
    if (reading.bytes.has_value()) {
        result.ok = true;
        result.bytes = std::move(*reading.bytes);
        result.answered_by_variable = std::move(reading.answered_by);
    } else {
        result.file = std::move(reading.error.file);
        result.line = reading.error.line;
        result.column = reading.error.column;
        result.message = std::move(reading.error.message);
    }
    return result;
}

}  // namespace quillvane
