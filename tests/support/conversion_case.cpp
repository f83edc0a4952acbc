// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/conversion_case.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace quillvane::testing {

namespace {

bool IsPlain(unsigned char c) { return c >= 0x20 && c < 0x7F; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes one line of escaped text; false (with `error`) on a bad escape or
// a byte that should have been escaped.
bool Unescape(std::string_view line, std::string& out, std::string& error) {
    if (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
        error = "a space or tab ends the line; write it \\x20 or \\t";
        return false;
    }
    for (std::size_t i = 0; i < line.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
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
        const char e = line[++i];
        switch (e) {
            case 'r': out += '\r'; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case '\\': out += '\\'; break;
            case 'x': {
                const int hi = i + 1 < line.size() ? HexDigit(line[i + 1]) : -1;
                const int lo = i + 2 < line.size() ? HexDigit(line[i + 2]) : -1;
                if (hi < 0 || lo < 0) {
                    error = "\\x needs two hexadecimal digits";
                    return false;
                }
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

bool ParseInt(std::string_view text, int32_t& value) {
    const char* const end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

bool ParseYesNo(std::string_view text, bool& value) {
    if (text == "yes") value = true;
    else if (text == "no") value = false;
    else return false;
    return true;
}

}  // namespace

std::vector<std::string> ConversionCase::CommandLine() const {
    std::vector<std::string> args;
    if (method == 1) args.push_back("--method=write");
    if (custom_name) args.push_back("--name=" + *custom_name);
    if (width) args.push_back("--width=" + std::to_string(*width));
    if (strip) args.push_back("--strip");
    if (!delimiters) args.push_back("--no-delimiters");
    return args;
}

std::optional<ConversionCase> ParseCase(std::string_view text, std::string name,
                                        std::string& error) {
    ConversionCase c;
    c.name = std::move(name);
    enum class Part { kHeader, kInput, kOutput } part = Part::kHeader;
    bool has_status = false;
    bool has_exit = false;
    bool has_input = false;
    std::string output;
    int line_number = 0;
    auto fail = [&](const std::string& why) {
        error = c.name + ":" + std::to_string(line_number) + ": " + why;
        return std::nullopt;
    };
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++line_number;
        if (part != Part::kHeader || line != "input:") {
            if (part == Part::kInput && line == "output:") {
                part = Part::kOutput;
                continue;
            }
            if (part != Part::kHeader) {
                std::string why;
                if (!Unescape(line, part == Part::kInput ? c.input : output, why)) return fail(why);
                continue;
            }
        } else {
            part = Part::kInput;
            has_input = true;
            continue;
        }
        // A header line: a comment, a blank line or "key: value".
        if (line.empty() || line[0] == '#') continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) return fail("expected 'key: value'");
        const std::string_view key = line.substr(0, colon);
        std::string_view raw = line.substr(colon + 1);
        if (!raw.empty()) {
            if (raw[0] != ' ') return fail("expected one space after ':'");
            raw.remove_prefix(1);
        }
        std::string value;
        std::string why;
        if (!Unescape(raw, value, why)) return fail(why);
        int32_t number = 0;
        bool flag = false;
        if (key == "method") {
            if (value == "string") c.method = 0;
            else if (value == "write") c.method = 1;
            else return fail("method is 'string' or 'write'");
        } else if (key == "name") {
            c.custom_name = value;
        } else if (key == "ignored name") {
            c.ignored_name = value;
        } else if (key == "width" || key == "ignored width") {
            if (!ParseInt(value, number)) return fail("expected a whole number");
            (key == "width" ? c.width : c.ignored_width) = number;
        } else if (key == "strip") {
            if (!ParseYesNo(value, flag)) return fail("expected yes or no");
            c.strip = flag;
        } else if (key == "ignored strip") {
            if (!ParseYesNo(value, flag)) return fail("expected yes or no");
            c.ignored_strip = flag;
        } else if (key == "delimiters") {
            if (!ParseYesNo(value, flag)) return fail("expected yes or no");
            c.delimiters = flag;
        } else if (key == "status") {
            c.stop_status = value;
            has_status = true;
        } else if (key == "exit") {
            if (!ParseInt(value, number)) return fail("expected a whole number");
            c.exit_status = number;
            has_exit = true;
        } else {
            return fail("unknown key '" + std::string(key) + "'");
        }
    }
    if (!has_input) return fail("no 'input:' line");
    if (c.strip && !c.width) return fail("'strip' goes with 'width'");
    if (c.ignored_name && c.custom_name) return fail("'name' and 'ignored name' both given");
    if (c.ignored_width && c.width) return fail("'width' and 'ignored width' both given");
    if (c.ignored_strip && c.width) return fail("'ignored strip' goes with kept line breaks");
    if (part == Part::kOutput) {
        if (has_status || has_exit) return fail("a case has an output or a status, not both");
        c.output = std::move(output);
    } else if (!has_status || !has_exit || c.exit_status == 0) {
        return fail("a case without 'output:' needs 'status:' and a non-zero 'exit:'");
    }
    return c;
}

std::vector<ConversionCase> LoadCases(const std::string& root, std::vector<std::string>& errors) {
    namespace fs = std::filesystem;
    std::vector<fs::path> paths;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".case") paths.push_back(it->path());
    }
    if (ec) errors.push_back(root + ": " + ec.message());
    std::sort(paths.begin(), paths.end());
    std::vector<ConversionCase> cases;
    for (const fs::path& path : paths) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        std::string name = fs::relative(path, root).replace_extension().generic_string();
        std::string error;
        if (auto c = ParseCase(text.str(), std::move(name), error)) {
            cases.push_back(std::move(*c));
        } else {
            errors.push_back(error);
        }
    }
    return cases;
}

std::string EscapeCaseText(std::string_view bytes) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        const bool ends_line = i + 1 == bytes.size();
        if (c == '\r') out += "\\r";
        else if (c == '\n') out += (i + 1 == bytes.size() ? "\\n" : "\\n\n");
        else if (c == '\t') out += "\\t";
        else if (c == '\\') out += "\\\\";
        else if (c == ' ' && ends_line) out += "\\x20";  // else invisible
        else if (IsPlain(c)) out += static_cast<char>(c);
        else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string CasesFolder() { return QUILLVANE_CASES_DIR; }

const CaseSet& AllCases() {
    static const CaseSet set = [] {
        CaseSet s;
        s.cases = LoadCases(CasesFolder(), s.errors);
        return s;
    }();
    return set;
}

std::string TestNameOf(const ConversionCase& c) {
    std::string name = c.name;
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

}  // namespace quillvane::testing
