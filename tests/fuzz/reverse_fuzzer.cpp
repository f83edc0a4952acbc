// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target on the reverse engine, two ways:
//   - raw: the bytes are a source for ReverseAsp as they stand; it must not
//     crash, and a refusal must be well formed (no bytes, a message, a line
//     and column inside the source);
//   - round trip: the bytes pick options and markup, the forward conversion
//     makes its code, and ReverseAsp of that code must give exactly the bytes
//     the code writes, read off the code by a naive literal-by-literal parse
//     that shares nothing with the engine; or, where VBScript would not run
//     that code (a CR in a literal ends its line there; the server would put
//     a file in the place of an include directive inside a page's code),
//     refuse.
//   - program: the bytes pick a small page of VBScript's statements (For,
//     If/ElseIf/Else, Select Case, Do While, Sub calls defined after their
//     use, Exit For, integer arithmetic, page text inside blocks), written
//     together with the bytes it writes, worked out by the generator itself
//     as it goes; ReverseAsp of the page must give exactly those bytes.
//   - large: the bytes pick a large source (large_sources.h: the tool's own
//     output of a page at full size with statements before, inside and
//     after it; chains of one operator of up to 100,000 operands; up to
//     50,000 continuation lines; nesting near and past the bounds; many,
//     deep and big includes) together with the bytes it writes; ReverseAsp
//     must give exactly those, or, past a bound, refuse in words. The
//     environment variable QUILLVANE_FUZZ_LARGE_LIMIT clamps the chains,
//     the continuations and the generated page to that many operands, lines
//     and bytes.
// Any failure prints what differs and aborts.
//
// Input layout:
//   byte 0   bit 7 raw (the rest is the source; bit 6 then asks for the
//            variable "sHTML"); otherwise bit 6 program (the rest drives the
//            generator; with bit 5, the large sources' generator); otherwise bit 0 Response.Write method, bit 1
//            keep line breaks, bit 2 strip, bit 3 delimiters, bit 4 default
//            name (else "sPage"), bit 5 reverse by the variable's name
//   byte 1   width 1..256
//   rest     the markup (round trip) or the source (raw)
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reverse/reverse.h"
#include "tests/support/converted_code.h"
#include "tests/fuzz/fuzz_report.h"
#include "tests/fuzz/large_sources.h"


namespace {

using quillvane::fuzz::Visible;

// The most the way back reads (quillvane-cli --reverse, the window).
constexpr std::size_t kMaxBytes = 2000000;

constexpr std::string_view kAspStringJoin = "\" & vbcrlf & _ \r\n\"";
constexpr std::string_view kResponseWriteJoin = "\" & vbcrlf) \r\nResponse.Write(\"";
constexpr std::string_view kSplitPercentTail = "\" & \">";
// How the forward code splits a server-side directive's "<!--#" (blanks
// allowed before the '#'): the '#' opens the next literal.
constexpr std::string_view kSplitDirective = "\" & \"#";

[[noreturn]] void Fail(const char* what, std::string_view input, std::string_view expected = {},
                       std::string_view actual = {}) {
    std::fprintf(stderr, "\nREVERSE PROPERTY FAILED: %s\n  input (%zu bytes)=\"%s\"\n", what,
                 input.size(), Visible(input.substr(0, 4096)).c_str());
    if (!expected.empty() || !actual.empty()) {
        std::fprintf(stderr, "  expected \"%s\"\n  actual   \"%s\"\n", Visible(expected).c_str(),
                     Visible(actual).c_str());
    }
    std::abort();
}

// The markup a body of literals writes: "" is a quote, %" & "> is %>, a line
// join is CR LF; every other byte stands for itself. Sets `lone_cr` when a
// literal holds a CR.
NO_COVERAGE std::string ReadBody(std::string_view body, std::string_view join, std::string_view input,
                                 bool& lone_cr) {
    std::string markup;
    std::size_t i = 0;
    lone_cr = false;
    while (i < body.size()) {
        const std::string_view rest = body.substr(i);
        if (body[i] != '"') {
            lone_cr = lone_cr || body[i] == '\r';
            markup += body[i++];
        } else if (rest.starts_with("\"\"")) {
            markup += '"';
            i += 2;
        } else if (i > 0 && body[i - 1] == '%' && rest.starts_with(kSplitPercentTail)) {
            markup += '>';
            i += kSplitPercentTail.size();
        } else if (rest.starts_with(kSplitDirective)) {
            i += kSplitDirective.size() - 1;  // the '#' is read as markup next
        } else if (rest.starts_with(join)) {
            markup += "\r\n";
            i += join.size();
        } else {
            Fail("the forward code has a quote the naive reader does not know", input, "", body);
        }
    }
    return markup;
}

void CheckRaw(std::string_view source, bool by_name) {
    const quillvane::ReverseResult r =
        by_name ? quillvane::ReverseAsp(source, "sHTML") : quillvane::ReverseAsp(source);
    if (r.ok) {
        if (!r.message.empty() || r.line != 0 || r.column != 0) Fail("success with a position", source);
        return;
    }
    if (!r.bytes.empty()) Fail("a refusal with bytes", source);
    if (r.message.empty()) Fail("a refusal without a message", source);
    if (!r.file.empty()) Fail("a refusal in an included file without a reader", source);
    std::size_t lines = 1;
    for (std::size_t i = 0; i < source.size(); ++i) {
        lines += source[i] == '\n' || (source[i] == '\r' && (i + 1 == source.size() || source[i + 1] != '\n'));
    }
    if (r.line < 1 || static_cast<std::size_t>(r.line) > lines || r.column < 1 ||
        static_cast<std::size_t>(r.column) > source.size() + 1) {
        Fail(("a refusal outside the source: " + std::to_string(r.line) + ":" +
              std::to_string(r.column) + " " + r.message).c_str(),
             source);
    }
}

void CheckRoundTrip(uint8_t flags, int32_t width, std::string_view markup, std::string_view input) {
    quillvane::ConversionOptions options;
    options.method = (flags & 1) != 0 ? quillvane::Method::kResponseWrite : quillvane::Method::kAspString;
    options.preserve_line_breaks = (flags >> 1) & 1;
    options.strip_whitespace = (flags >> 2) & 1;
    options.add_delimiters = (flags >> 3) & 1;
    if (((flags >> 4) & 1) == 0) {
        options.use_default_name = false;
        options.string_name = "sPage";
    }
    options.chars_per_line = width;
    const std::string code = quillvane::testing::ConvertedCode(std::string(markup), options);
    if (code.empty()) return;  // no markup: the forward conversion stopped

    // The frame is checked by the engine fuzzer; here it is only cut off.
    const bool write = options.method == quillvane::Method::kResponseWrite;
    const std::string name = options.use_default_name ? "sHTML" : options.string_name;
    const std::string head = std::string(options.add_delimiters ? "<% \r\n" : " \r\n") +
                             (write ? "Response.Write(\""
                                    : "Dim " + name + " : " + name + " = \"\" \r\n " + name + " = \"");
    const std::string tail = std::string(write ? "\")" : "\"") + " \r\n" +
                             (options.add_delimiters ? "%>" : "");
    if (code.size() < head.size() + tail.size() || code.compare(0, head.size(), head) != 0 ||
        code.compare(code.size() - tail.size(), tail.size(), tail) != 0) {
        Fail("the forward code's frame", input, head + "..." + tail, code);
    }
    bool lone_cr = false;
    const std::string expected = ReadBody(
        std::string_view(code).substr(head.size(), code.size() - head.size() - tail.size()),
        write ? kResponseWriteJoin : kAspStringJoin, input, lone_cr);

    const bool by_name = !write && ((flags >> 5) & 1);
    const quillvane::ReverseResult r =
        by_name ? quillvane::ReverseAsp(code, name) : quillvane::ReverseAsp(code);
    // The code splits every include directive of the markup, so only a
    // lone CR (which ends a line of code inside a literal) is refused.
    if (lone_cr) {
        if (r.ok) Fail("reverse read code that VBScript would not run", input, "a refusal", r.bytes);
        return;
    }
    if (!r.ok) {
        Fail(("reverse refused the forward code: line " + std::to_string(r.line) + ", column " +
              std::to_string(r.column) + ": " + r.message).c_str(),
             input, "", code);
    }
    if (r.bytes != expected) Fail("reverse(forward(x)) is not what the code writes", input, expected, r.bytes);
}

// The program generator: reads its choices from the input, writes a page and,
// alongside, what that page writes.
class ProgramMaker {
public:
    explicit ProgramMaker(std::string_view choices) : choices_(choices) {}

    void Make(std::string& page, std::string& expected) {
        std::string body;
        Block(0, body, expected, 3);
        // Something other than blanks is written, so the result is what is written.
        page = "<% Option Explicit\r\nDim i0, i1, i2, j0, j1, j2, j3\r\n%>" + body + ".";
        expected += ".";
        for (const std::string& sub : subs_) page += sub;
    }

private:
    int Next(int n) {
        if (pos_ >= choices_.size()) return 0;
        return static_cast<unsigned char>(choices_[pos_++]) % n;
    }

    std::string Text() {
        static constexpr char kLetters[] = "ab x\n/\"=";
        std::string t;
        const int n = 1 + Next(4);
        for (int k = 0; k < n; ++k) t += kLetters[Next(static_cast<int>(sizeof kLetters) - 1)];
        return t;
    }

    // Up to `count` statements inside `loops` For loops (whose counters are
    // i0 .. i<loops - 1>).
    void Block(int loops, std::string& page, std::string& out, int count) {
        const int n = Next(count + 1);
        for (int k = 0; k < n; ++k) Statement(loops, page, out);
    }

    // One statement; each begins and ends outside <% %>.
    void Statement(int loops, std::string& page, std::string& out) {
        if (++budget_ > 60) return;
        // Nested as deep as hand-written pages go.
        if (++nesting_ > 12) {
            --nesting_;
            return;
        }
        StatementAt(loops, page, out);
        --nesting_;
    }

    void StatementAt(int loops, std::string& page, std::string& out) {
        switch (Next(9)) {
            case 0: {  // page text
                const std::string t = Text();
                page += t;
                out += t;
                break;
            }
            case 1: {  // a literal written
                const std::string t = Text();
                std::string quoted;
                for (const char c : t) {
                    if (c == '\n') quoted += "\" & vbLf & \"";
                    else if (c == '"') quoted += "\"\"";
                    else quoted += c;
                }
                page += "<% Response.Write \"" + quoted + "\" %>";
                out += t;
                break;
            }
            case 2: {  // integer arithmetic
                const int a = Next(50) - 10;
                const int b = 1 + Next(9);
                static constexpr const char* kOps[] = {"+", "-", "*", "\\", "Mod"};
                const int op = Next(5);
                long r = 0;
                switch (op) {
                    case 0: r = a + b; break;
                    case 1: r = a - b; break;
                    case 2: r = static_cast<long>(a) * b; break;
                    case 3: r = a / b; break;
                    default: r = a % b; break;
                }
                page += "<%= (" + std::to_string(a) + ") " + kOps[op] + " " + std::to_string(b) + " %>";
                out += std::to_string(r);
                break;
            }
            case 3: {  // the counter of a loop around
                if (loops == 0) break;
                const int level = Next(loops);
                page += "<%= i" + std::to_string(level) + " %>";
                out += std::to_string(counters_[level]);
                break;
            }
            case 4: {  // For with a step, maybe left early
                if (loops >= 3) break;
                const int from = Next(4);
                const int step = Next(2) == 0 ? 1 : (Next(2) == 0 ? 2 : -1);
                const int to = step > 0 ? from + Next(4) : from - Next(3);
                const int exit_at = Next(3) == 0 ? from + step : 1000;
                const std::string var = "i" + std::to_string(loops);
                page += "<% For " + var + " = " + std::to_string(from) + " To " + std::to_string(to) +
                        (step != 1 ? " Step " + std::to_string(step) : std::string()) + " %>";
                if (exit_at != 1000) {
                    page += "<% If " + var + " = " + std::to_string(exit_at) +
                            " Then Response.Write \"X\" : Exit For %>";
                }
                // The body is made from the same choices on every pass, each
                // with that pass's counter.
                const std::size_t choices_start = pos_;
                const int budget_start = budget_;
                std::size_t choices_end = pos_;
                int budget_end = budget_;
                std::string body;
                bool made = false;
                ++in_loop_;
                for (int v = from; step > 0 ? v <= to : v >= to; v += step) {
                    counters_[loops] = v;
                    if (v == exit_at) {
                        out += "X";
                        break;
                    }
                    pos_ = choices_start;
                    budget_ = budget_start;
                    std::string pass;
                    Block(loops + 1, pass, out, 2);
                    if (!made) body = pass;
                    made = true;
                    choices_end = pos_;
                    budget_end = budget_;
                }
                if (!made) {
                    pos_ = choices_start;
                    budget_ = budget_start;
                    std::string unused;
                    Block(loops + 1, body, unused, 2);
                    choices_end = pos_;
                    budget_end = budget_;
                }
                --in_loop_;
                pos_ = choices_end;
                budget_ = budget_end;
                page += body + "<% Next %>";
                break;
            }
            case 5: {  // If / ElseIf / Else on integers
                const int a = Next(5);
                const int b = Next(5);
                const int c = Next(5);
                std::string then_page, elseif_page, else_page, then_out, elseif_out, else_out;
                Block(loops, then_page, then_out, 2);
                Block(loops, elseif_page, elseif_out, 2);
                Block(loops, else_page, else_out, 2);
                page += "<% If " + std::to_string(a) + " < " + std::to_string(b) + " Then %>" + then_page +
                        "<% ElseIf " + std::to_string(a) + " = " + std::to_string(c) + " Then %>" + elseif_page +
                        "<% Else %>" + else_page + "<% End If %>";
                out += a < b ? then_out : (a == c ? elseif_out : else_out);
                break;
            }
            case 6: {  // Select Case on an integer
                const int v = Next(6);
                const int low = Next(3);
                std::string one_page, two_page, else_page, one_out, two_out, else_out;
                Block(loops, one_page, one_out, 2);
                Block(loops, two_page, two_out, 2);
                Block(loops, else_page, else_out, 2);
                page += "<% Select Case " + std::to_string(v) + "\r\nCase 0, 5 %>" + one_page + "<% Case " +
                        std::to_string(low) + " To 3 %>" + two_page + "<% Case Else %>" + else_page +
                        "<% End Select %>";
                out += (v == 0 || v == 5) ? one_out : ((v >= low && v <= 3) ? two_out : else_out);
                break;
            }
            case 7: {  // Do While with its own counter
                if (do_depth_ >= 4) break;
                const int times = Next(3);
                const std::string var = "j" + std::to_string(do_depth_);
                std::string body, body_out;
                ++do_depth_;
                ++in_loop_;
                Block(loops, body, body_out, 1);
                --in_loop_;
                --do_depth_;
                page += "<% " + var + " = 0\r\nDo While " + var + " < " + std::to_string(times) + "\r\n" + var +
                        " = " + var + " + 1 %>" + body + "<% Loop %>";
                for (int t = 0; t < times; ++t) out += body_out;
                break;
            }
            default: {  // a Sub defined after the page, called here (not in a loop)
                if (subs_.size() >= 4 || in_loop_ > 0) break;
                std::string body, body_out;
                Block(0, body, body_out, 2);
                const std::string name = "S" + std::to_string(subs_.size());
                subs_.push_back("<% Sub " + name + "() %>" + body + "<% End Sub %>");
                page += "<% " + name + " %>";
                out += body_out;
                break;
            }
        }
    }

    std::string_view choices_;
    std::size_t pos_ = 0;
    int budget_ = 0;
    int in_loop_ = 0;
    int do_depth_ = 0;
    int nesting_ = 0;
    int counters_[3] = {};
    std::vector<std::string> subs_;
};

void CheckProgram(std::string_view choices, std::string_view input) {
    std::string page;
    std::string expected;
    ProgramMaker(choices).Make(page, expected);
    const quillvane::ReverseResult r = quillvane::ReverseAsp(page);
    if (!r.ok) {
        Fail(("reverse refused a generated page: line " + std::to_string(r.line) + ", column " +
              std::to_string(r.column) + ": " + r.message).c_str(),
             input, "", page);
    }
    if (r.bytes != expected) Fail(("the page writes otherwise: " + page).c_str(), input, expected, r.bytes);
}

// The markup of a page of about `size` bytes: the pieces the input picks,
// repeated. No lone CR and no include directive: the code the tool makes of
// it is code a server runs as it stands.
NO_COVERAGE std::string GeneratedMarkup(quillvane::fuzz::Choices& c, std::size_t size) {
    static constexpr std::string_view kPieces[] = {"<p class=\"a\">", "</p>", "word ", "%>", "<%", "\t", "\xC3\xA9",
                                                   "\r\n", "<td>", "}", "  ", "\"\"", "<b>x</b>", "\xFF"};
    std::string phrase;
    for (unsigned n = 1 + c.Next(12); n > 0; --n) phrase += kPieces[c.Next(std::size(kPieces))];
    std::string markup = "<html>";
    while (markup.size() + phrase.size() <= size) markup += phrase;
    return markup + "</html>";
}

// The tool's own code for a generated page, with a statement in front of it,
// one inside its block and one after it that writes what the code holds.
NO_COVERAGE quillvane::fuzz::LargeSource ToolsOwnOutput(quillvane::fuzz::Choices& c, std::string_view input) {
    static constexpr std::size_t kSizes[] = {490000, 499000, 100001, 250001};
    const std::size_t size = quillvane::fuzz::LargeLimit(
        c.Next(2) == 0 ? kSizes[c.Next(std::size(kSizes))] : 1 + c.Upto(499000));
    quillvane::ConversionOptions options;
    const unsigned flags = c.Next(64);
    options.method = (flags & 1) != 0 ? quillvane::Method::kResponseWrite : quillvane::Method::kAspString;
    options.preserve_line_breaks = (flags & 2) != 0;
    options.strip_whitespace = (flags & 4) != 0;
    options.add_delimiters = (flags & 8) != 0;
    if ((flags & 16) == 0) {
        options.use_default_name = false;
        options.string_name = "sPage";
    }
    options.chars_per_line = static_cast<int32_t>(1 + c.Upto(999));
    const std::string markup = GeneratedMarkup(c, size);
    const std::string code = quillvane::testing::ConvertedCode(markup, options);
    quillvane::fuzz::LargeSource s;
    s.kind = "the tool's own output";
    if (code.empty()) Fail("the forward conversion stopped on a generated page", input);

    const bool write = options.method == quillvane::Method::kResponseWrite;
    const std::string name = options.use_default_name ? "sHTML" : options.string_name;
    const std::string head = std::string(options.add_delimiters ? "<% \r\n" : " \r\n") +
                             (write ? "Response.Write(\"" : "Dim " + name + " : " + name + " = \"\" \r\n " + name + " = \"");
    const std::string tail = std::string(write ? "\")" : "\"") + " \r\n" + (options.add_delimiters ? "%>" : "");
    if (code.size() < head.size() + tail.size() || code.compare(0, head.size(), head) != 0 ||
        code.compare(code.size() - tail.size(), tail.size(), tail) != 0) {
        Fail("the forward code's frame", input, head + "..." + tail, code.substr(0, 200));
    }
    bool lone_cr = false;
    s.writes = ReadBody(std::string_view(code).substr(head.size(), code.size() - head.size() - tail.size()),
                        write ? kResponseWriteJoin : kAspStringJoin, input, lone_cr);
    s.writes += "!";
    const std::size_t first_line = code.find("\r\n") + 2;
    const std::string after = write ? "Response.Write \"!\"" : "Response.Write " + name + " & \"!\"";
    if (options.add_delimiters) {
        s.source = std::string(quillvane::fuzz::kIfInFront) + code.substr(0, first_line) + "y = 2\r\n" +
                   code.substr(first_line) + "<% " + after + " %>";
    } else {
        s.source = "If 1 Then y = 1\r\n" + code.substr(0, first_line) + "y = 2\r\n" + code.substr(first_line) + after;
    }
    return s;
}

NO_COVERAGE std::string Opening(std::string_view text) {
    return Visible(text.substr(0, 300)) + (text.size() > 300 ? "..." : "");
}

void CheckLarge(std::string_view choices, std::string_view input) {
    quillvane::fuzz::Choices c(choices);
    quillvane::fuzz::LargeSource s;
    switch (c.Next(5)) {
        case 0: s = ToolsOwnOutput(c, input); break;
        case 1: s = quillvane::fuzz::OperatorChain(c); break;
        case 2: s = quillvane::fuzz::ContinuationLines(c); break;
        case 3: s = quillvane::fuzz::Nesting(c); break;
        default: s = quillvane::fuzz::Includes(c); break;
    }
    quillvane::fuzz::GeneratedIncludes includes(s.files);
    quillvane::ReverseOptions options;
    if (!s.files.empty()) {
        options.includes = &includes;
        options.source_name = "page.asp";
        options.source_key = "page.asp";
    }
    const quillvane::ReverseResult r = quillvane::ReverseAsp(s.source, options);
    const std::string what = s.kind + " (" + std::to_string(s.source.size()) + " bytes): " + Opening(s.source);
    if (r.ok && r.bytes != s.writes) {
        Fail(("the large source writes otherwise: " + what).c_str(), input, Opening(s.writes), Opening(r.bytes));
    }
    if (!r.ok && (s.exact || r.message.empty() || !r.bytes.empty())) {
        Fail(("the large source was refused: " + r.file + " line " + std::to_string(r.line) + ", column " +
              std::to_string(r.column) + ": " + r.message + "; " + what).c_str(),
             input);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const uint8_t flags = data[0];
    if (flags & 0x80) {
        CheckRaw(input.substr(1, kMaxBytes), (flags & 0x40) != 0);
        return 0;
    }
    if ((flags & 0x60) == 0x60) {
        CheckLarge(input.substr(1, 64), input.substr(0, 65));
        return 0;
    }
    if (flags & 0x40) {
        CheckProgram(input.substr(1, kMaxBytes), input);
        return 0;
    }
    const int32_t width = 1 + (size > 1 ? data[1] : 0);
    CheckRoundTrip(flags, width, size > 2 ? input.substr(2, kMaxBytes) : std::string_view(), input);
    return 0;
}
