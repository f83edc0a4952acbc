// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/conversion_case.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace quillvane::testing {

namespace {

// Printable ASCII runs from space to '~'. The parameter is unsigned so that a byte such as 0xC3
// compares as 195 and not as a negative number.
bool IsPlain(unsigned char c) { return c >= 0x20 && c < 0x7F; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Decoded bytes are appended to `out`, which is not cleared first, so a text of several lines can
// be built up call by call. On a failure `out` keeps what was decoded before the fault.
bool UnescapeCaseLine(std::string_view line, std::string& out, std::string& error) {
    // This looks at the raw line, before decoding, because a space passes IsPlain below and would
    // go through unseen at the end of a line. A line that ends in a written \x20 is fine: its last
    // raw character is '0'.
    if (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
        error = "a space or tab ends the line; write it \\x20 or \\t";
        return false;
    }
    for (std::size_t i = 0; i < line.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        // A tab inside the line and a CR before the line end are refused here too, so a text line
        // saved with CRLF ends does not read.
        if (!IsPlain(c)) {
            error = "a raw byte outside printable ASCII; write it \\xNN";
            return false;
        }
        if (c != '\\') {
            out += static_cast<char>(c);
            continue;
        }
        if (i + 1 >= line.size()) {
            error = "a backslash ends the line";
            return false;
        }
        // The loop index moves onto the escape letter here; the loop's own increment then steps
        // past it.
        const char e = line[++i];
        switch (e) {
            case 'r': out += '\r'; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case '\\': out += '\\'; break;
            case 'x': {
                // `i` is on the 'x', so the digits are at i + 1 and i + 2. A line that ends too
                // early gives -1, the same as a character that is no digit, and both reach one
                // error.
                const int hi = i + 1 < line.size() ? HexDigit(line[i + 1]) : -1;
                const int lo = i + 2 < line.size() ? HexDigit(line[i + 2]) : -1;
                if (hi < 0 || lo < 0) {
                    error = "\\x needs two hexadecimal digits";
                    return false;
                }
                // For \xC3, hi is 12 and lo is 3, which gives 12 * 16 + 3 = 195. Moving `i` by two
                // leaves it on the second digit.
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                break;
            }
            default:
                error = std::string("unknown escape \\") + e;
                return false;
        }
    }
    return true;
}

namespace {

bool Unescape(std::string_view line, std::string& out, std::string& error) {
    return UnescapeCaseLine(line, out, error);
}

// The whole text must be the number: "12a" fails because reading stops before the end, and empty
// or too large text fails through `ec`. A leading '-' is accepted and a leading '+' is not, so
// callers check ranges themselves.
bool ParseInt(std::string_view text, int32_t& value) {
    const char* const end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// substr cuts the count to what is there, so a text shorter than the prefix compares unequal and
// is not read past its end.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// A text line that begins with one of these would be read as the key.
bool StartsWithCaseKey(std::string_view text) {
    // "output:" and "status:" need no entry: inside a text ParseCase looks for a `with:` line
    // only, so those words are plain text there.
    for (const std::string_view key : {"with:", "include:", "writes:", "refused:"}) {
        if (StartsWith(text, key)) return true;
    }
    return false;
}

// A `with:` line: "with:" alone, or "with: " and words.
bool IsWithLine(std::string_view line) { return line == "with:" || StartsWith(line, "with: "); }

}  // namespace

bool CaseValueAfterColon(std::string_view line, std::size_t colon, std::string& value,
                         std::string& error) {
    // `colon` is an index into `line`: for "exit: 1" it is 4, leaving " 1" and then "1". Just one
    // space is removed, so a second one becomes part of the value. The value is appended, so
    // callers pass an empty string.
    std::string_view raw = line.substr(colon + 1);
    if (!raw.empty()) {
        if (raw[0] != ' ') {
            error = "expected one space after ':'";
            return false;
        }
        raw.remove_prefix(1);
    }
    return Unescape(raw, value, error);
}

bool ForEachCaseWord(std::string_view words, std::string& error,
                     const std::function<std::string(const std::string& key)>& kind,
                     const std::function<bool(const std::string& key,
                                              const std::optional<std::string>& value)>& take) {
    // Holds the folded keys, not the words as written.
    std::vector<std::string> seen;
    std::size_t at = 0;
    // `<=` makes a trailing space a fault: after "write " `at` equals the size, 6, and one more
    // pass finds an empty word. Without the space `at` is 6 for a size of 5 and the loop ends.
    // Empty `words` is valid and gives no word at all.
    while (!words.empty() && at <= words.size()) {
        std::size_t end = words.find(' ', at);
        if (end == std::string_view::npos) end = words.size();
        const std::string_view word = words.substr(at, end - at);
        at = end + 1;
        if (word.empty()) {
            error = "one space between words";
            return false;
        }
        // The first '=' splits the word, so "name=a=b" has the key "name" and the value "a=b".
        // Without '=' the key is the whole word. A space inside a value has to be written \x20,
        // since words are cut at spaces before they are decoded.
        const std::size_t equals = word.find('=');
        const std::string key(word.substr(0, equals));
        std::optional<std::string> value;
        if (equals != std::string_view::npos) {
            value.emplace();
            if (!Unescape(word.substr(equals + 1), *value, error)) return false;
        }
        // The clash is looked for before `take` sees the word, so a repeated key is reported as
        // given twice even if `take` would refuse it.
        const std::string folded = kind(key);
        if (std::find(seen.begin(), seen.end(), folded) != seen.end()) {
            error = "'" + folded + "' given twice";
            return false;
        }
        seen.push_back(folded);
        if (!take(key, value)) return false;
    }
    return true;
}

namespace {

bool ValueAfterColon(std::string_view line, std::size_t colon, std::string& value,
                     std::string& error) {
    return CaseValueAfterColon(line, colon, value, error);
}

// Reads the words of a `with:` line into `run`.
bool ParseWords(std::string_view words, CaseRun& run, std::string& error) {
    // Kept in escaped form, so FormatCase can write the words back unchanged.
    run.words = std::string(words);
    ConversionOptions& o = run.options;
    bool has_name = false, has_ignored_name = false, has_width = false, has_ignored_width = false;
    bool strip = false, ignored_strip = false;
    // "string" and "write" both set the method, so folding them to one key makes "string write"
    // fail as 'method' given twice.
    const auto kind = [](const std::string& key) {
        return key == "string" || key == "write" ? std::string("method") : key;
    };
    const auto take = [&](const std::string& key, const std::optional<std::string>& given) {
        const bool wants_value = key == "name" || key == "width" || key == "ignored-name" ||
                                 key == "ignored-width";
        // One comparison catches both faults: "width" without a value and "strip=1" with one. An
        // unknown word that has a value also stops here. "name=" passes, with an empty name.
        if (wants_value != given.has_value()) {
            error = wants_value ? "'" + key + "' needs '=' and a value"
                                : "'" + key + "' takes no value";
            return false;
        }
        const std::string value = given.value_or("");
        int32_t number = 0;
        // Only the form of the number is checked: zero and negative widths go through to the
        // options, so cases can cover them.
        if ((key == "width" || key == "ignored-width") && !ParseInt(value, number)) {
            error = "'" + key + "' needs a whole number";
            return false;
        }
        if (key == "string") {
            o.method = Method::kAspString;
        } else if (key == "write") {
            o.method = Method::kResponseWrite;
        } else if (key == "name") {
            has_name = true;
            o.use_default_name = false;
            o.string_name = value;
        } else if (key == "ignored-name") {
            // `use_default_name` is left alone, so the name is stored while the default name stays
            // in use. The other ignored words work the same way with the line breaks.
            has_ignored_name = true;
            o.string_name = value;
        } else if (key == "width") {
            has_width = true;
            o.preserve_line_breaks = false;
            o.chars_per_line = number;
        } else if (key == "ignored-width") {
            has_ignored_width = true;
            o.chars_per_line = number;
        } else if (key == "strip") {
            strip = true;
            o.strip_whitespace = true;
        } else if (key == "ignored-strip") {
            ignored_strip = true;
            o.strip_whitespace = true;
        } else if (key == "no-delimiters") {
            o.add_delimiters = false;
        } else {
            error = "unknown word '" + key + "'";
            return false;
        }
        return true;
    };
    if (!ForEachCaseWord(words, error, kind, take)) return false;
    // Checked once all words are read, so their order does not matter: "strip width=5" is as good
    // as "width=5 strip". Giving both "strip" and "ignored-strip" fails with or without a width,
    // by one of the last two rules.
    if (has_name && has_ignored_name) error = "'name' and 'ignored-name' both given";
    else if (has_width && has_ignored_width) error = "'width' and 'ignored-width' both given";
    else if (strip && !has_width) error = "'strip' goes with 'width'";
    else if (ignored_strip && has_width) error = "'ignored-strip' goes with kept line breaks";
    // This relies on `error` being empty on entry; ParseCase passes a fresh string for each line.
    if (!error.empty()) return false;
    run.engine_only = has_ignored_name || has_ignored_width || ignored_strip;
    return true;
}

void AppendText(std::string& out, std::string_view bytes) {
    // An empty text is written as no line at all, which reads back as an empty text.
    if (bytes.empty()) return;
    out += EscapeCaseText(bytes);
    out += '\n';
}

void AppendResult(std::string& out, const CaseResult& r) {
    if (r.output) {
        out += "output:\n";
        AppendText(out, *r.output);
        return;
    }
    // An empty status is written without the space after the colon, so that no line of the file
    // ends in a space.
    out += r.stop_status.empty() ? "status:\n" : "status: " + EscapeCaseText(r.stop_status) + "\n";
    out += "exit: " + std::to_string(r.exit_status) + "\n";
}

}  // namespace

// Only what differs from the defaults becomes an argument: "write width=5 strip" gives
// --method=write, --width=5 and --strip. Stripping is passed only together with a width, so the
// values set by ignored words do not show up; runs with `engine_only` set are not fully described
// by these arguments.
std::vector<std::string> CaseRun::CommandLine() const {
    std::vector<std::string> args;
    if (options.method != Method::kAspString) args.push_back("--method=write");
    if (!options.use_default_name) args.push_back("--name=" + options.string_name);
    if (!options.preserve_line_breaks) {
        args.push_back("--width=" + std::to_string(options.chars_per_line));
        if (options.strip_whitespace) args.push_back("--strip");
    }
    if (!options.add_delimiters) args.push_back("--no-delimiters");
    return args;
}

// "write width=5" becomes "write_width_5".
std::string CaseRun::Label() const {
    if (words.empty()) return "defaults";
    std::string label;
    for (char c : words) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        label += plain ? c : '_';
    }
    return label;
}

// Reads line by line as a state machine: `part` decides what a line may be, and a `with:` line
// ends a text or a stop. Runs are collected as their lines come, and get their expected result
// only when their group ends.
std::optional<ConversionCase> ParseCase(std::string_view text, std::string name,
                                        std::string& error) {
    ConversionCase c;
    c.name = std::move(name);
    // Where the reader is: the header, the input, the `with:` lines of a
    // group, its output, or its stop.
    enum class Part { kHeader, kInput, kWith, kOutput, kStop } part = Part::kHeader;
    CaseResult result;  // of the group being read
    bool has_exit = false;
    int group = 0;
    int line_number = 0;
    auto fail = [&](const std::string& why) {
        error = c.name + ":" + std::to_string(line_number) + ": " + why;
        return std::nullopt;
    };
    // Gives the group's result to its runs.
    auto end_group = [&] {
        // The result comes after the `with:` lines it belongs to, so it is copied back to the runs
        // with the current group number. Resetting `result` and `has_exit` keeps one group's
        // values out of the next.
        for (CaseRun& run : c.runs) {
            if (run.group == group) run.expected = result;
        }
        result = CaseResult{};
        has_exit = false;
        ++group;
    };
    std::size_t at = 0;
    // A final newline does not count as one more empty line: for "a\n" `at` becomes 2, the size,
    // and the loop ends. A last line without a newline is still read.
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++line_number;
        std::string why;
        if (part == Part::kHeader) {
            if (line == "input:") {
                part = Part::kInput;
            } else if (line.empty() || line[0] == '#') {
                c.comments.emplace_back(line);
            } else {
                return fail("expected a '#' comment or 'input:'");
            }
        } else if (IsWithLine(line)) {
            if (part == Part::kStop && !has_exit) return fail("'status:' needs an 'exit:' line");
            // A `with:` line straight after another joins the same group; only one that follows a
            // result starts a new group.
            if (part == Part::kOutput || part == Part::kStop) end_group();
            CaseRun run;
            run.group = group;
            // Drops "with:" or "with: ", five or six characters; the bare form leaves no words and
            // so the default options.
            if (!ParseWords(line.substr(line == "with:" ? 5 : 6), run, why)) return fail(why);
            for (const CaseRun& other : c.runs) {
                // Options are compared, not words, and across all groups, so two spellings of one
                // option set clash as well.
                if (other.options == run.options) return fail("the same options as 'with: " + other.words + "'");
            }
            c.runs.push_back(std::move(run));
            part = Part::kWith;
        } else if (part == Part::kInput || part == Part::kOutput) {
            // Lines are joined with nothing between them; a newline in the text comes only from a
            // written \n. Blank lines therefore add nothing. `result.output` already holds a
            // string whenever `part` is kOutput.
            std::string& into = part == Part::kInput ? c.input : *result.output;
            if (!Unescape(line, into, why)) return fail(why);
        } else if (part == Part::kWith) {
            if (line == "output:") {
                // Set before any text is read, so an output without lines counts as an empty
                // result and not as a stop.
                result.output.emplace();
                part = Part::kOutput;
            } else if (StartsWith(line, "status:")) {
                if (!ValueAfterColon(line, 6, result.stop_status, why)) return fail(why);
                part = Part::kStop;
            } else {
                return fail("after 'with:' lines, 'output:' or 'status:'");
            }
        } else {  // Part::kStop
            if (line.empty()) continue;
            std::string value;
            int32_t number = 0;
            if (!StartsWith(line, "exit:") || has_exit) return fail("expected 'exit:' or 'with:'");
            if (!ValueAfterColon(line, 4, value, why)) return fail(why);
            // Zero is refused, which leaves an `exit_status` of 0 to the runs that finish.
            if (!ParseInt(value, number) || number == 0) return fail("'exit:' needs a non-zero number");
            result.exit_status = number;
            has_exit = true;
        }
    }
    // Faults found at the end of the file are reported one line past the last.
    ++line_number;
    if (part == Part::kHeader) return fail("no 'input:' line");
    if (part == Part::kInput) return fail("no 'with:' line");
    if (part == Part::kWith) return fail("'with:' lines without 'output:' or 'status:'");
    if (part == Part::kStop && !has_exit) return fail("'status:' needs an 'exit:' line");
    // No `with:` line follows the last group, so it is closed here.
    end_group();
    return c;
}

// `results` runs parallel to `c.runs`, so it needs an entry for each run. Runs of a group must
// stand next to each other, as ParseCase leaves them.
std::string FormatCase(const ConversionCase& c, const std::vector<CaseResult>& results) {
    std::string out;
    for (const std::string& line : c.comments) out += line + "\n";
    out += "input:\n";
    AppendText(out, c.input);
    for (std::size_t first = 0; first < c.runs.size();) {
        std::size_t last = first + 1;
        while (last < c.runs.size() && c.runs[last].group == c.runs[first].group) ++last;
        // If one result in the group differs, each run is written with its own result, even those
        // that still agree. Read back, the group has then become several groups of one run.
        const bool shared = std::all_of(results.begin() + static_cast<std::ptrdiff_t>(first),
                                        results.begin() + static_cast<std::ptrdiff_t>(last),
                                        [&](const CaseResult& r) { return r == results[first]; });
        for (std::size_t i = first; i < last; ++i) {
            const std::string& words = c.runs[i].words;
            out += words.empty() ? "with:\n" : "with: " + words + "\n";
            if (!shared) AppendResult(out, results[i]);
        }
        if (shared) AppendResult(out, results[first]);
        first = last;
    }
    return out;
}

std::vector<ConversionCase> LoadCases(const std::string& root, std::vector<std::string>& errors) {
    namespace fs = std::filesystem;
    std::vector<fs::path> paths;
    std::error_code ec;
    // The error_code forms report a folder that cannot be read through `ec` instead of throwing.
    // The loop then ends, and the files found so far are still read.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        // Only a folder directly below the root is skipped; one of the same name deeper down is
        // searched like the others.
        if (it->is_directory() && it.depth() == 0 && it->path().filename() == kReverseCasesFolder) {
            it.disable_recursion_pending();  // the way back's cases, read by their own reader
        } else if (it->is_regular_file() && it->path().extension() == ".case") {
            paths.push_back(it->path());
        }
    }
    if (ec) errors.push_back(root + ": " + ec.message());
    // Directory iteration has no fixed order; sorting gives the same case order on each run.
    std::sort(paths.begin(), paths.end());
    std::vector<ConversionCase> cases;
    for (const fs::path& path : paths) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        // A file at sub/one.case below the root gets the name "sub/one", with '/' on each
        // platform, which CasePath can turn back into the path.
        std::string name = fs::relative(path, root).replace_extension().generic_string();
        std::string error;
        if (auto c = ParseCase(text.str(), std::move(name), error)) {
            cases.push_back(std::move(*c));
        } else {
            // A malformed file costs only its own case; the rest are still loaded.
            errors.push_back(error);
        }
    }
    return cases;
}

std::string EscapeCaseText(std::string_view bytes) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    bool line_start = true;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        // True for the last byte of the whole text only. A space before a newline needs no escape,
        // because the written \n follows it on the line.
        const bool ends_line = i + 1 == bytes.size();
        // Worked out before `line_start` is updated, since it asks about the byte before this one.
        // The text "with: x" is written \x77ith: x, which no longer matches the key but decodes to
        // the same bytes.
        const bool starts_with_line = line_start && StartsWithCaseKey(bytes.substr(i));
        line_start = c == '\n';
        if (starts_with_line) {  // else read as the next key
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
        else if (c == '\r') out += "\\r";
        else if (c == '\n') out += (i + 1 == bytes.size() ? "\\n" : "\\n\n");
        else if (c == '\t') out += "\\t";
        else if (c == '\\') out += "\\\\";
        else if (c == ' ' && ends_line) out += "\\x20";  // else invisible
        else if (IsPlain(c)) out += static_cast<char>(c);
        else {
            // High four bits first, then the low four: 0xE9 gives \xE9. Two digits are written
            // even for small values, as UnescapeCaseLine requires.
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string CasesFolder() { return QUILLVANE_CASES_DIR; }

std::string CasePath(const ConversionCase& c, std::string_view suffix) {
    // The suffix goes after ".case", so a file kept with a suffix like ".new" has another
    // extension and LoadCases does not pick it up as a case.
    return CasesFolder() + "/" + c.name + ".case" + std::string(suffix);
}

std::string KeepActual(const ConversionCase& c, std::string_view suffix, bool write,
                       const std::string& text) {
    return KeepActualAt(CasePath(c, suffix), write, text);
}

std::string KeepActualAt(const std::string& path, bool write, const std::string& text) {
    if (!write) {
        // The error is dropped on purpose of the call: usually there is no file to remove, and
        // that is no failure.
        std::error_code ec;
        std::filesystem::remove(path, ec);
        return {};
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing before the stream is tested makes a failure while flushing the last bytes count as
    // well.
    file.close();
    return file ? "what this run gave is in " + path : "cannot write " + path;
}

std::vector<std::pair<std::string, std::string>> MalformedCaseFiles(std::string_view kind) {
    std::ifstream file(CasesFolder() + "/malformed_files.txt", std::ios::binary);
    std::vector<std::pair<std::string, std::string>> found;
    std::string line;
    std::string error;
    // The colon is part of the prefix, so a kind that merely begins another word does not match.
    const std::string lead = std::string(kind) + ":";
    // True between a text of the wanted kind and its "error:" line, so the errors that belong to
    // other kinds are passed over.
    bool taken = false;
    while (std::getline(file, line)) {
        if (line.starts_with(lead)) {
            found.emplace_back();
            // The colon is the last character of `lead`, hence the index size() - 1.
            taken = CaseValueAfterColon(line, lead.size() - 1, found.back().first, error);
        } else if (line.starts_with("error:") && taken) {
            taken = CaseValueAfterColon(line, 5, found.back().second, error);
            taken = false;
        }
    }
    return found;
}

const CaseSet& AllCases() {
    // A function-local static is initialised once, even with several threads calling, and lives
    // until the program ends, so callers may keep references to its cases.
    static const CaseSet set = [] {
        CaseSet s;
        s.cases = LoadCases(CasesFolder(), s.errors);
        return s;
    }();
    return set;
}

std::string TestNameOf(const ConversionCase& c) {
    std::string name = c.name;
    // Replaced because a GoogleTest parameter name may hold only letters, digits and underscores.
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

}  // namespace quillvane::testing
