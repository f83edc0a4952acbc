// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target on quillvane-cli's own parsing: the command line, the
// width, the typed reply, and the quoting and texts of its messages. The
// input is split at NUL bytes into the words of a command line (a real
// argument cannot hold a NUL). Checked for every input:
//   - ParseCommandLine gives the same result twice; a usage error is one
//     line holding no control byte and no C1 control, as valid UTF-8;
//   - an accepted command line is rebuilt in a canonical form from the
//     options it set, and that form parses to the same options; --strip
//     never stands without --width, nor --root without --reverse; no name
//     or width that the engine refuses is accepted;
//   - "--version" first always wins; a line with no "--" in it that
//     converts asks for help once "--help" is added at its end;
//   - ParseWidth accepts exactly an optional '-' and one or more digits, and
//     gives the value saturated to the int32 range (checked against a
//     reference that compares digit strings, not numbers);
//   - ParseReply ignores blanks around the reply, CRs after it and case, and
//     says Yes or No only for "", "y", "yes", "n" and "no";
//   - Quoted gives a quoted, escaped text that reads back to the word but
//     for its backslashes, which it shows as typed; with no control byte and
//     no C1 control, as valid UTF-8; the messages built
//     from a word keep to one such line;
//   - GroupThousands gives the digits with a comma between groups of three.
// Any failure prints what differs and aborts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "cli/messages.h"
#include "engine/forward/convert.h"
#include "cli/options.h"
#include "cli/quoting.h"
#include "cli/terminal_question.h"
#include "tests/fuzz/fuzz_report.h"


namespace {

using quillvane::fuzz::Visible;

using namespace quillvane::cli;

constexpr std::size_t kMaxWords = 64;

[[noreturn]] NO_COVERAGE void Fail(const std::vector<std::string>& words, const char* what,
                                   std::string_view detail = {}) {
    std::fprintf(stderr, "\nCLI PARSING PROPERTY FAILED: %s\n  words:", what);
    for (const std::string& w : words) std::fprintf(stderr, " [%s]", Visible(w).c_str());
    std::fprintf(stderr, "\n  detail: %s\n", Visible(detail).c_str());
    std::abort();
}

ParseResult Parse(const std::vector<std::string>& words) {
    std::vector<std::string_view> views(words.begin(), words.end());
    return ParseCommandLine(views);
}

bool SameOptions(const CliOptions& a, const CliOptions& b) {
    return a.method == b.method && a.has_name == b.has_name && a.name == b.name &&
           a.has_width == b.has_width && a.width == b.width && a.strip == b.strip &&
           a.delimiters == b.delimiters && a.yes == b.yes && a.has_file == b.has_file &&
           a.file == b.file && a.reverse == b.reverse && a.has_root == b.has_root &&
           a.root == b.root && a.parent_paths == b.parent_paths;
}

bool SameResult(const ParseResult& a, const ParseResult& b) {
    if (a.outcome != b.outcome || a.error != b.error) return false;
    return a.outcome != ParseOutcome::kConvert || SameOptions(a.options, b.options);
}

// ---- References ------------------------------------------------------------

// True when `text` is valid UTF-8 with no C0 control, no DEL and no C1
// control: safe to send to a terminal.
NO_COVERAGE bool SafeForTerminal(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x20 || b == 0x7F) return false;
        if (b < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        uint32_t code = 0;
        if ((b & 0xE0) == 0xC0) length = 2, code = b & 0x1F;
        else if ((b & 0xF0) == 0xE0) length = 3, code = b & 0x0F;
        else if ((b & 0xF8) == 0xF0) length = 4, code = b & 0x07;
        else return false;
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            code = (code << 6) | (c & 0x3F);
        }
        const uint32_t lowest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        if (code <= 0x9F) return false;  // C1 control
        i += length;
    }
    return true;
}

NO_COVERAGE int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reads a quoted text back: false when it is not of the form Quoted makes.
NO_COVERAGE bool Unquote(std::string_view quoted, std::string* text) {
    if (quoted.size() < 2 || quoted.front() != '\'' || quoted.back() != '\'') return false;
    const std::string_view body = quoted.substr(1, quoted.size() - 2);
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '\'') return false;  // a bare quote inside
        if (body[i] != '\\') {
            *text += body[i];
            continue;
        }
        if (++i == body.size()) return false;
        switch (body[i]) {
            case '\\': *text += '\\'; break;
            case '\'': *text += '\''; break;
            case 't': *text += '\t'; break;
            case 'n': *text += '\n'; break;
            case 'r': *text += '\r'; break;
            case 'x': {
                if (i + 2 >= body.size()) return false;
                const int hi = HexValue(body[i + 1]);
                const int lo = HexValue(body[i + 2]);
                if (hi < 0 || lo < 0) return false;
                *text += static_cast<char>(hi * 16 + lo);
                i += 2;
                break;
            }
            default:
                return false;
        }
    }
    return true;
}

// The width ParseWidth must give for `text`, by comparing digit strings.
NO_COVERAGE bool WidthRef(std::string_view text, int32_t* width) {
    const bool negative = !text.empty() && text[0] == '-';
    std::string_view digits = negative ? text.substr(1) : text;
    if (digits.empty()) return false;
    for (const char c : digits) {
        if (c < '0' || c > '9') return false;
    }
    while (digits.size() > 1 && digits[0] == '0') digits.remove_prefix(1);
    const std::string limit = negative ? "2147483648" : "2147483647";
    const bool beyond = digits.size() > limit.size() ||
                        (digits.size() == limit.size() && digits > std::string_view(limit));
    if (beyond) {
        *width = negative ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
        return true;
    }
    int64_t value = 0;
    for (const char c : digits) value = value * 10 + (c - '0');
    *width = static_cast<int32_t>(negative ? -value : value);
    return true;
}

NO_COVERAGE Reply ReplyRef(std::string_view line) {
    std::size_t begin = 0;
    while (begin < line.size() && (line[begin] == ' ' || line[begin] == '\t')) ++begin;
    std::size_t end = line.size();
    while (end > begin && (line[end - 1] == ' ' || line[end - 1] == '\t' || line[end - 1] == '\r')) {
        --end;
    }
    std::string word;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = line[i];
        word += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
    }
    if (word.empty() || word == "y" || word == "yes") return Reply::kYes;
    if (word == "n" || word == "no") return Reply::kNo;
    return Reply::kUnclear;
}

// ---- The checks ------------------------------------------------------------

void CheckCommandLine(const std::vector<std::string>& words) {
    const ParseResult result = Parse(words);
    if (!SameResult(result, Parse(words))) Fail(words, "parsing twice differs");

    std::vector<std::string> version_first = {"--version"};
    version_first.insert(version_first.end(), words.begin(), words.end());
    if (Parse(version_first).outcome != ParseOutcome::kVersion) {
        Fail(words, "--version first does not win");
    }

    switch (result.outcome) {
        case ParseOutcome::kUsageError:
            if (result.error.empty()) Fail(words, "usage error without a reason");
            if (!SafeForTerminal(result.error)) Fail(words, "usage error unsafe for a terminal", result.error);
            return;
        case ParseOutcome::kHelp:
        case ParseOutcome::kVersion:
            if (!result.error.empty()) Fail(words, "help or version with an error", result.error);
            return;
        case ParseOutcome::kConvert:
            break;
    }

    const CliOptions& o = result.options;
    if (o.strip && !o.has_width) Fail(words, "--strip accepted without --width");
    if (o.has_root && !o.reverse) Fail(words, "--root accepted without --reverse");
    // A conversion never reaches the engine with a name or width it refuses.
    if (!o.reverse && o.has_name && quillvane::CheckStringName(o.name) != quillvane::StringNameFault::kFine) Fail(words, "bad name accepted", o.name);
    if (o.has_width && !quillvane::IsCharsPerLineInRange(o.width)) Fail(words, "bad width accepted");
    if (o.method != quillvane::Method::kAspString && o.method != quillvane::Method::kResponseWrite) {
        Fail(words, "method out of range");
    }

    // The canonical form of the same options.
    std::vector<std::string> canonical;
    if (o.method == quillvane::Method::kResponseWrite) canonical.push_back("--method=write");
    if (o.has_name) canonical.push_back("--name=" + o.name);
    if (o.has_width) canonical.push_back("--width=" + std::to_string(o.width));
    if (o.strip) canonical.push_back("-s");
    if (!o.delimiters) canonical.push_back("--no-delimiters");
    if (o.yes) canonical.push_back("--yes");
    if (o.reverse) canonical.push_back("--reverse");
    if (o.has_root) canonical.push_back("--root=" + o.root);
    if (o.parent_paths) canonical.push_back("--parent-paths");
    if (o.has_file) {
        canonical.push_back("--");
        canonical.push_back(o.file);
    }
    const ParseResult again = Parse(canonical);
    if (again.outcome != ParseOutcome::kConvert || !SameOptions(o, again.options)) {
        Fail(words, "canonical form parses differently", again.error);
    }

    bool has_end_of_options = false;
    for (const std::string& w : words) has_end_of_options |= w == "--";
    if (!has_end_of_options) {
        std::vector<std::string> with_help = words;
        with_help.push_back("--help");
        if (Parse(with_help).outcome != ParseOutcome::kHelp) Fail(words, "--help at the end ignored");
    }
}

void CheckWord(const std::vector<std::string>& words, const std::string& word) {
    int32_t width = 12345;
    int32_t expected = 0;
    const bool accepted = ParseWidth(word, width);
    if (accepted != WidthRef(word, &expected)) Fail(words, "ParseWidth accepts wrongly", word);
    if (accepted && width != expected) {
        Fail(words, "ParseWidth value", std::to_string(width) + " != " + std::to_string(expected));
    }

    if (ParseReply(word) != ReplyRef(word)) Fail(words, "ParseReply", word);

    // A backslash is shown as typed, so a quoted word is the quoting of the
    // pieces between its backslashes joined by backslashes, and each piece
    // reads back.
    const std::string quoted = Quoted(word);
    std::string joined = "'";
    for (std::size_t start = 0;;) {
        const std::size_t slash = word.find('\\', start);
        const std::string piece = word.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const std::string piece_quoted = Quoted(piece);
        std::string back;
        if (!Unquote(piece_quoted, &back) || back != piece) Fail(words, "Quoted does not read back", piece_quoted);
        joined += piece_quoted.substr(1, piece_quoted.size() - 2);
        if (slash == std::string::npos) break;
        joined += '\\';
        start = slash + 1;
    }
    joined += "'";
    if (quoted != joined) Fail(words, "Quoted shows a backslash otherwise than as typed", quoted);
    if (!SafeForTerminal(quoted)) Fail(words, "Quoted unsafe for a terminal", quoted);

    CliOptions options;
    options.name = word;
    const std::string message = StopMessage(quillvane::ConversionOutcome::kBadName, options);
    if (!SafeForTerminal(message)) Fail(words, "name message unsafe for a terminal", message);
}

void CheckGrouping(const std::vector<std::string>& words, std::size_t n) {
    const std::string grouped = GroupThousands(n);
    std::string digits;
    std::size_t since_comma = 0;
    bool seen_comma = false;
    for (const char c : grouped) {
        if (c == ',') {
            if ((seen_comma && since_comma != 3) || since_comma == 0 || since_comma > 3) {
                Fail(words, "GroupThousands groups", grouped);
            }
            seen_comma = true;
            since_comma = 0;
        } else {
            digits += c;
            ++since_comma;
        }
    }
    if ((seen_comma && since_comma != 3) || (!seen_comma && digits.size() > 3) ||
        digits != std::to_string(n)) {
        Fail(words, "GroupThousands", grouped);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::vector<std::string> words(1);
    for (std::size_t i = 0; i < size && words.size() <= kMaxWords; ++i) {
        if (data[i] == 0) {
            words.emplace_back();
        } else {
            words.back() += static_cast<char>(data[i]);
        }
    }
    if (size == 0) words.clear();
    if (words.size() > kMaxWords) words.pop_back();

    CheckCommandLine(words);
    for (const std::string& word : words) CheckWord(words, word);

    std::size_t n = 0;
    for (std::size_t i = 0; i < size && i < sizeof n; ++i) n = (n << 8) | data[i];
    CheckGrouping(words, n);
    return 0;
}
