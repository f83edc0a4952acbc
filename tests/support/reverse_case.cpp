// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/reverse_case.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "tests/support/conversion_case.h"

namespace quillvane::testing {

namespace {

// Turns the text of a reverse case into a structure, runs the engine on it and writes a case back
// as text. AllReverseCases reads the case files once and passes each to ParseReverseCase, which
// walks the lines as a small state machine. ReverseOfCase then feeds a parsed case to ReverseAsp,
// with CaseIncludeReader serving includes from memory, and CaseResultOf brings the answer into the
// shape of the expected result, so the two compare with ==. FormatReverseCase is the parser's
// counterpart and must keep to the same keys and order.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Stricter than IsKeyLine: "with:name=x", lacking the space, still ends a text, but is then
// refused as an unexpected line instead of being read as options.
bool IsWithLine(std::string_view line) { return line == "with:" || StartsWith(line, "with: "); }

// A line that begins with a key ends the text before it.
bool IsKeyLine(std::string_view line) {
    return StartsWith(line, "with:") || StartsWith(line, "include:") || StartsWith(line, "writes:") ||
           StartsWith(line, "refused:");
}

// A value on one line of the file: a line feed in it stays "\n".
std::string OneLine(std::string_view bytes) {
    std::string escaped = EscapeCaseText(bytes);
    std::string out;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        // Raw line feeds left by the escaping are dropped, since the value has to stay on the line
        // of its key.
        if (escaped[i] == '\n') continue;
        out += escaped[i];
    }
    return out;
}

bool ParsePositive(std::string_view text, int& value) {
    const char* const end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // An empty text fails in from_chars, so text[0] is not reached for it. The end check refuses
    // "2x", the sign check "-3" and the last one "007"; a number too large for int comes back as
    // an error code. The caller's value may have been changed even when this returns false.
    return ec == std::errc() && ptr == end && value > 0 && text[0] != '0';
}

bool ParseWords(std::string_view words, ReverseCase& c, std::string& error) {
    // Kept as written, because FormatReverseCase writes the line back from these words and not
    // from the parsed fields.
    c.words = std::string(words);
    const auto kind = [](const std::string& key) { return key; };
    const auto take = [&](const std::string& key, const std::optional<std::string>& value) {
        if (key != "name" && key != "parent-paths" && key != "from-file") {
            error = "unknown word '" + key + "'";
            return false;
        }
        const bool wants_value = key == "name";
        // Refuses both "name" without a value and "from-file=x". Past this check a "name" word is
        // known to have a value, so it can be dereferenced below.
        if (wants_value != value.has_value()) {
            error = wants_value ? "'" + key + "' needs '=' and a value" : "'" + key + "' takes no value";
            return false;
        }
        if (key == "name") {
            c.variable = *value;
        } else if (key == "parent-paths") {
            c.parent_paths = true;
        } else {
            c.from_file = true;
        }
        return true;
    };
    return ForEachCaseWord(words, error, kind, take);
}

// "L:C" or "L:C in NAME".
bool ParsePlace(std::string_view value, ReverseCaseResult& r, std::string& error) {
    const std::size_t space = value.find(' ');
    // With no space the position is npos and substr takes the whole value. For "2:5 in
    // inc/head.asp" the space is at 3, place is "2:5" and the rest begins with " in ".
    const std::string_view place = value.substr(0, space);
    const std::size_t colon = place.find(':');
    if (colon == std::string_view::npos || !ParsePositive(place.substr(0, colon), r.line) ||
        !ParsePositive(place.substr(colon + 1), r.column)) {
        error = "'refused:' needs LINE:COLUMN (whole numbers from 1)";
        return false;
    }
    if (space == std::string_view::npos) return true;
    const std::string_view rest = value.substr(space);
    // A length of 4 is " in " with no name after it.
    if (!StartsWith(rest, " in ") || rest.size() == 4) {
        error = "after LINE:COLUMN, ' in ' and the file's name";
        return false;
    }
    return UnescapeCaseLine(rest.substr(4), r.file, error);
}

}  // namespace

std::optional<ReverseCase> ParseReverseCase(std::string_view text, std::string name, std::string& error) {
    ReverseCase c;
    c.name = std::move(name);
    // The part the previous line left the parser in. It decides what the next line may be: header,
    // then source, any includes, an optional 'with:', and last either the written bytes or a
    // refusal with its message.
    enum class Part { kHeader, kSource, kInclude, kWith, kWrites, kRefused, kMessage } part = Part::kHeader;
    int line_number = 0;
    auto fail = [&](const std::string& why) {
        error = c.name + ":" + std::to_string(line_number) + ": " + why;
        return std::nullopt;
    };
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        // A last line without a line feed still counts. One that has it adds no empty line after
        // it, as at then equals the size and the loop ends.
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++line_number;
        std::string why;
        if (part == Part::kHeader) {
            if (line == "source:") part = Part::kSource;
            else if (line.empty() || line[0] == '#') c.comments.emplace_back(line);
            else return fail("expected a '#' comment or 'source:'");
            continue;
        }
        // Even an empty line after the message is refused.
        if (part == Part::kMessage) return fail("nothing follows the 'message:' line");
        if (part == Part::kRefused) {
            if (!StartsWith(line, "message:")) return fail("'refused:' needs a 'message:' line");
            // 7 is the index of the colon in "message:", and likewise in "include:" below.
            if (!CaseValueAfterColon(line, 7, c.expected.message, why)) return fail(why);
            part = Part::kMessage;
            continue;
        }
        const bool in_text = part == Part::kSource || part == Part::kInclude || part == Part::kWrites;
        // Text lines are taken before any key is looked at, so a text runs on, empty lines
        // included, until a line starts with a key.
        if (in_text && !IsKeyLine(line)) {
            std::string& into = part == Part::kSource    ? c.source
                                : part == Part::kInclude ? c.includes.back().second
                                                         : *c.expected.writes;
            if (!UnescapeCaseLine(line, into, why)) return fail(why);
            continue;
        }
        if (part == Part::kWrites) return fail("nothing follows the written bytes");
        if (StartsWith(line, "include:")) {
            if (part == Part::kWith) return fail("'include:' comes before 'with:'");
            std::string file;
            if (!CaseValueAfterColon(line, 7, file, why)) return fail(why);
            if (file.empty()) return fail("'include:' needs the file's name");
            // ReverseOfCase adds the source to the reader's files under this name. The reader
            // takes the first match, so an include with the same name would hide the page.
            if (file == kCasePageName) return fail("'" + file + "' is the source's own name");
            for (const auto& other : c.includes) {
                if (other.first == file) return fail("'" + file + "' given twice");
            }
            c.includes.emplace_back(file, std::string());
            part = Part::kInclude;
        } else if (IsWithLine(line)) {
            if (c.has_with) return fail("one 'with:' line");
            c.has_with = true;
            // Skips "with:" (5 characters) or "with: " (6), leaving the words alone.
            if (!ParseWords(line.substr(line == "with:" ? 5 : 6), c, why)) return fail(why);
            part = Part::kWith;
        } else if (line == "writes:") {
            // Engaged before any text arrives: the lines below are unescaped into it, and a case
            // that writes no bytes stays distinct from a refusal.
            c.expected.writes.emplace();
            part = Part::kWrites;
        } else if (StartsWith(line, "refused: ")) {
            if (!ParsePlace(line.substr(9), c.expected, why)) return fail(why);
            part = Part::kRefused;
        } else {
            return fail("expected 'include:', 'with:', 'writes:' or 'refused: LINE:COLUMN'");
        }
    }
    // Errors found at the end of the text are reported one line past the last.
    ++line_number;
    if (part == Part::kHeader) return fail("no 'source:' line");
    if (part == Part::kRefused) return fail("'refused:' needs a 'message:' line");
    if (part != Part::kWrites && part != Part::kMessage) return fail("no 'writes:' or 'refused:' line");
    // Checked once everything is read, because "from-file" may stand after "parent-paths" on the
    // same line.
    if (c.parent_paths && !c.ReadsFiles()) return fail("'parent-paths' goes with a page read from a file");
    return c;
}

std::string FormatReverseCase(const ReverseCase& c, const ReverseCaseResult& result) {
    std::string out;
    const auto text = [&](std::string_view bytes) {
        // An empty text gets no line at all, which the parser reads back as empty.
        if (bytes.empty()) return;
        out += EscapeCaseText(bytes);
        out += '\n';
    };
    for (const std::string& line : c.comments) out += line + "\n";
    out += "source:\n";
    text(c.source);
    for (const auto& [name, bytes] : c.includes) {
        out += "include: " + OneLine(name) + "\n";
        text(bytes);
    }
    if (c.has_with) out += c.words.empty() ? "with:\n" : "with: " + c.words + "\n";
    // The given result decides the ending; c.expected is not consulted.
    if (result.writes) {
        out += "writes:\n";
        text(*result.writes);
    } else {
        out += "refused: " + std::to_string(result.line) + ":" + std::to_string(result.column) +
               (result.file.empty() ? "" : " in " + OneLine(result.file)) + "\n";
        out += result.message.empty() ? "message:\n" : "message: " + OneLine(result.message) + "\n";
    }
    return out;
}

IncludedFile CaseIncludeReader::Read(std::string_view including, bool virtual_path, std::string_view path) {
    std::string relative(path);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    IncludedFile file;
    std::string name;
    if (virtual_path && relative.starts_with('/')) {
        // Strips all leading slashes, so "/inc/a.asp" becomes "inc/a.asp". For a path of slashes
        // alone the search gives npos, and min turns that into an empty name.
        name = relative.substr(std::min(relative.find_first_not_of('/'), relative.size()));
    } else if (relative.starts_with('/')) {
        file.error = "file= takes a path relative to the including file, not '" + relative + "'";
        return file;
    } else {
        // The including file's folder keeps its slash. From "inc/head.asp", the path "../foot.asp"
        // gives the name "inc/../foot.asp" and, normalized below, the key "foot.asp".
        const std::size_t slash = including.rfind('/');
        name = (slash == std::string_view::npos ? std::string() : std::string(including.substr(0, slash + 1))) +
               relative;
    }
    const std::string key = std::filesystem::path(name).lexically_normal().generic_string();
    // The key is matched exactly, upper and lower case included, so a case must list its includes
    // in normalized form with forward slashes.
    const auto it = std::find_if(files_.begin(), files_.end(), [&](const auto& f) { return f.first == key; });
    if (it == files_.end()) {
        file.error = "'" + name + "': No such file or directory";
        return file;
    }
    file.ok = true;
    // The name keeps the route taken, while the key is the same for every route to one file.
    file.name = name;
    file.key = key;
    file.bytes = it->second;
    return file;
}

ReverseResult ReverseOfCase(const ReverseCase& c) {
    ReverseOptions options;
    if (c.variable) options.variable_name = *c.variable;
    options.parent_paths_option = "--parent-paths";
    // The page itself is a file of the site too: an include may name it.
    std::vector<std::pair<std::string, std::string>> files = c.includes;
    files.emplace_back(std::string(kCasePageName), c.source);
    // The reader holds a reference to files, so the list must outlive it; both live until the
    // engine returns.
    CaseIncludeReader reader(files);
    if (c.ReadsFiles()) {
        options.includes = &reader;
        options.source_name = kCasePageName;
        options.source_key = kCasePageName;
        options.allow_parent_paths = c.parent_paths;
    }
    return ReverseAsp(c.source, options);
}

ReverseCaseResult CaseResultOf(const ReverseResult& r) {
    ReverseCaseResult result;
    // Only one side is filled. The other keeps its defaults, as it does in a parsed expectation,
    // which the memberwise comparison relies on.
    if (r.ok) {
        result.writes = r.bytes;
    } else {
        result.file = r.file;
        result.line = r.line;
        result.column = r.column;
        result.message = r.message;
    }
    return result;
}

const ReverseCaseSet& AllReverseCases() {
    static const ReverseCaseSet set = [] {
        namespace fs = std::filesystem;
        ReverseCaseSet s;
        const std::string root = CasesFolder() + "/" + kReverseCasesFolder;
        std::vector<fs::path> paths;
        std::error_code ec;
        // A missing folder or a failed step sets ec, which ends the walk and is recorded below, so
        // it does not pass for an empty set of cases.
        for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->is_regular_file() && it->path().extension() == ".case") paths.push_back(it->path());
        }
        if (ec) s.errors.push_back(root + ": " + ec.message());
        // Directory iteration has no specified order; sorting makes the order of the cases
        // repeatable.
        std::sort(paths.begin(), paths.end());
        for (const fs::path& path : paths) {
            // Binary mode keeps carriage returns from being translated on Windows.
            std::ifstream file(path, std::ios::binary);
            std::ostringstream text;
            text << file.rdbuf();
            std::string name = fs::relative(path, CasesFolder()).replace_extension().generic_string();
            std::string error;
            if (auto c = ParseReverseCase(text.str(), std::move(name), error)) {
                s.cases.push_back(std::move(*c));
            } else {
                // A case that fails to parse is noted and the rest are still read.
                s.errors.push_back(error);
            }
        }
        return s;
    }();
    return set;
}

std::string ReverseCasePath(const ReverseCase& c, std::string_view suffix) {
    // Undoes the naming in AllReverseCases, which took the path relative to the cases folder and
    // removed ".case".
    return CasesFolder() + "/" + c.name + ".case" + std::string(suffix);
}

std::string TestNameOf(const ReverseCase& c) {
    // Drops the leading folder and its slash, so "reverse/inc/a" ends as "inc_a". The name must
    // begin with that folder; substr throws on one that is shorter.
    std::string name = c.name.substr(std::string_view(kReverseCasesFolder).size() + 1);
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

}  // namespace quillvane::testing
