// SPDX-License-Identifier: GPL-3.0-or-later
// The reverse fuzzer's large sources, made from a few bytes of fuzz input:
// long chains of one binary operator, many continuation lines, nesting of
// parentheses, blocks and calls near and past the counted bounds, and pages
// whose includes are many, deep or big. Each comes with the bytes it writes
// as the generator itself works them out, and whether the reader must give
// exactly those (sizes a page may have) or may refuse in words instead
// (past a bound).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reverse/reverse_includes.h"
#include "tests/fuzz/fuzz_report.h"

namespace quillvane::fuzz {

// The choices the generator reads, one byte at a time (0 once they run out).
class Choices {
public:
    explicit Choices(std::string_view bytes) : bytes_(bytes) {}
    NO_COVERAGE unsigned Next(unsigned n) {
        if (n == 0 || at_ >= bytes_.size()) return 0;
        return static_cast<unsigned char>(bytes_[at_++]) % n;
    }
    // A number from 0 to `most` (at most 2^24 - 1), from three bytes.
    NO_COVERAGE std::size_t Upto(std::size_t most) {
        const std::size_t value = (std::size_t{Next(256)} << 16) | (std::size_t{Next(256)} << 8) | Next(256);
        return most == 0 ? 0 : value % (most + 1);
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

struct LargeSource {
    std::string kind;  // for the report
    std::string source;
    std::map<std::string, std::string> files;  // the includes, by name
    std::string writes;
    bool exact = true;  // false: a refusal in words is as good
};

// The size QUILLVANE_FUZZ_LARGE_LIMIT clamps the chains, the continuation
// lines and the generated page's bytes to (unset: the full sizes).
NO_COVERAGE inline std::size_t LargeLimit(std::size_t full) {
    const char* limit = std::getenv("QUILLVANE_FUZZ_LARGE_LIMIT");
    if (limit == nullptr || *limit == '\0') return full;
    return std::min(full, static_cast<std::size_t>(std::strtoull(limit, nullptr, 10)));
}

// How many: small, at a size pages reach, or the most.
NO_COVERAGE inline std::size_t Count(Choices& c, std::size_t most) {
    switch (c.Next(4)) {
        case 0: return 1 + c.Next(20);
        case 1: return 1 + c.Upto(most - 1);
        default: return most;
    }
}

// The statement a page of the tool's own output had in front of it when the
// reader crashed on it; it makes the page one the whole language reads.
inline constexpr std::string_view kIfInFront = "<% If 1 Then y = 1 %>";

// Wraps one statement as a page (maybe with the If in front) or bare code.
NO_COVERAGE inline std::string AsPageOrCode(Choices& c, const std::string& statement) {
    switch (c.Next(3)) {
        case 0: return statement;
        case 1: return "<% " + statement + " %>";
        default: return std::string(kIfInFront) + "<% " + statement + " %>";
    }
}

NO_COVERAGE inline LargeSource OperatorChain(Choices& c) {
    LargeSource s;
    const std::size_t n = Count(c, LargeLimit(100000));
    const std::string blank = c.Next(2) == 0 ? " " : "";
    std::string expression;
    switch (c.Next(4)) {
        case 0: {  // & of short literals
            s.kind = "a chain of &";
            static constexpr std::string_view kLiterals[] = {"a", "bc", "", "d\"\"e", "<p>"};
            static constexpr std::string_view kWritten[] = {"a", "bc", "", "d\"e", "<p>"};
            const unsigned step = 1 + c.Next(4);
            for (std::size_t i = 0; i < n; ++i) {
                const std::size_t k = (i * step) % std::size(kLiterals);
                if (i > 0) expression += blank + "&" + blank;
                expression += "\"" + std::string(kLiterals[k]) + "\"";
                s.writes += kWritten[k];
            }
            break;
        }
        case 1: {  // + of small whole numbers
            s.kind = "a chain of +";
            long sum = 0;
            for (std::size_t i = 0; i < n; ++i) {
                const int v = static_cast<int>(i % 7);
                if (i > 0) expression += blank + "+" + blank;
                expression += std::to_string(v);
                sum += v;
            }
            s.writes = std::to_string(sum);
            break;
        }
        case 2: {  // And or Or of True and False
            const bool is_and = c.Next(2) == 0;
            s.kind = is_and ? "a chain of And" : "a chain of Or";
            const std::size_t odd_one = c.Next(3) == 0 ? n : c.Upto(n - 1);  // n: none
            bool value = is_and;
            for (std::size_t i = 0; i < n; ++i) {
                const bool v = (i == odd_one) != is_and;
                if (i > 0) expression += is_and ? " And " : " Or ";
                expression += v ? "True" : "False";
                value = is_and ? (value && v) : (value || v);
            }
            s.writes = value ? "True" : "False";
            break;
        }
        default: {  // a comparison, then = of Booleans
            s.kind = "a chain of comparisons";
            expression = "1" + blank + "<" + blank + "2";
            bool value = true;
            for (std::size_t i = 1; i < n; ++i) {
                const bool v = (i % 3) != 0;
                expression += blank + "=" + blank + (v ? "True" : "False");
                value = value == v;
            }
            s.writes = value ? "True" : "False";
            break;
        }
    }
    s.source = AsPageOrCode(c, "Response.Write " + expression);
    return s;
}

NO_COVERAGE inline LargeSource ContinuationLines(Choices& c) {
    LargeSource s;
    s.kind = "continuation lines";
    const std::size_t n = Count(c, LargeLimit(50000));
    const std::string end = c.Next(2) == 0 ? "\r\n" : "\n";
    std::string statement = "Response.Write \"a\" & _" + end;
    for (std::size_t i = 0; i < n; ++i) statement += (i % 2 == 0 ? "\"b\" & _" : "\t\"b\" &  _") + end;
    statement += "\"c\"";
    s.source = AsPageOrCode(c, statement);
    s.writes = "a" + std::string(n, 'b') + "c";
    return s;
}

NO_COVERAGE inline std::string Repeat(std::string_view piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

NO_COVERAGE inline LargeSource Nesting(Choices& c) {
    static constexpr std::size_t kDepths[] = {99, 100, 101, 150, 199, 200, 201, 399, 400, 401, 1000, 5000};
    const std::size_t depth = c.Next(2) == 0 ? 1 + c.Next(20) : kDepths[c.Next(std::size(kDepths))];
    LargeSource s;
    s.writes = "a";
    // As deep as hand-written pages go, the reader must read it; deeper, it
    // may refuse at its bound.
    s.exact = depth <= 20;
    switch (c.Next(5)) {
        case 0:
            s.kind = "nested parentheses";
            s.source = "Response.Write " + Repeat("(", depth) + "\"a\"" + Repeat(")", depth);
            break;
        case 1:
            s.kind = "nested If blocks";
            s.source = Repeat("If 1 Then\r\n", depth) + "Response.Write \"a\"\r\n" + Repeat("End If\r\n", depth);
            break;
        case 2:
            s.kind = "nested For blocks";
            for (std::size_t i = 0; i < depth; ++i) s.source += "For i" + std::to_string(i) + " = 1 To 1\r\n";
            s.source += "Response.Write \"a\"\r\n" + Repeat("Next\r\n", depth);
            break;
        case 3:
            s.kind = "nested calls";
            s.source = "Function F(s) : F = s : End Function\r\nResponse.Write " + Repeat("F(", depth) + "\"a\"" +
                       Repeat(")", depth);
            break;
        default:
            s.kind = "recursion";
            s.source = "Function R(n)\r\nIf n = 0 Then R = \"a\" Else R = R(n - 1)\r\nEnd Function\r\nResponse.Write R(" +
                       std::to_string(depth) + ")";
            break;
    }
    if (c.Next(2) == 0) s.source = std::string(kIfInFront) + "<%\r\n" + s.source + "\r\n%>";
    return s;
}

// A reader of the files a generated page includes, by the name in the directive.
class GeneratedIncludes : public IncludeReader {
public:
    explicit GeneratedIncludes(const std::map<std::string, std::string>& files) : files_(files) {}
    NO_COVERAGE IncludedFile Read(std::string_view, bool, std::string_view path) override {
        IncludedFile file;
        const auto it = files_.find(std::string(path));
        if (it == files_.end()) {
            file.error = "no such file";
            return file;
        }
        file.ok = true;
        file.name = it->first;
        file.key = it->first;
        file.bytes = it->second;
        return file;
    }

private:
    const std::map<std::string, std::string>& files_;
};

NO_COVERAGE inline std::string IncludeOf(const std::string& name) { return "<!--#include file=\"" + name + "\"-->"; }

NO_COVERAGE inline LargeSource Includes(Choices& c) {
    LargeSource s;
    switch (c.Next(3)) {
        case 0: {  // a chain of files, each including the next
            s.kind = "nested includes";
            const std::size_t depth = 1 + c.Next(40);
            for (std::size_t k = 1; k <= depth; ++k) {
                s.files["f" + std::to_string(k)] = k == depth ? std::string("x") : IncludeOf("f" + std::to_string(k + 1));
            }
            s.source = IncludeOf("f1");
            s.writes = "x";
            s.exact = depth <= 32;
            break;
        }
        case 1: {  // one file included many times
            s.kind = "many includes";
            const std::size_t n = 1 + c.Upto(1100);
            s.files["a"] = "a";
            s.source = Repeat(IncludeOf("a") + "\n", n);
            s.writes = Repeat("a\n", n);
            s.exact = n <= 1000;
            break;
        }
        default: {  // big files: statements that write nothing, or text
            s.kind = "big includes";
            const std::size_t count = 1 + c.Next(9);
            const bool text = c.Next(2) == 0;
            std::size_t total = 0;
            std::size_t written = 0;
            for (std::size_t k = 0; k < count; ++k) {
                const std::size_t size = 16 + c.Upto(3000000);
                const std::string name = "big" + std::to_string(k);
                s.files[name] = text ? std::string(size, 't') : "<% s = \"" + std::string(size - 12, 'a') + "\" %>";
                s.source += IncludeOf(name);
                if (text) s.writes += s.files[name];
                total += size;
                written += text ? size : 0;
            }
            s.source += "<%= \"ok\" %>";
            s.writes += "ok";
            s.exact = total <= (std::size_t{16} << 20) && written + 2 <= 2000000;
            break;
        }
    }
    return s;
}

}  // namespace quillvane::fuzz
