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
// Any failure prints what differs and aborts.
//
// Input layout:
//   byte 0   bit 7 raw (the rest is the source; bit 6 then asks for the
//            variable "sHTML"); otherwise bit 0 Response.Write method, bit 1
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

#include "engine/reverse/reverse.h"
#include "tests/support/converted_code.h"
#include "tests/fuzz/fuzz_report.h"


namespace {

using quillvane::fuzz::Visible;

constexpr std::size_t kMaxBytes = 4096;

constexpr std::string_view kAspStringJoin = "\" & vbcrlf & _ \r\n\"";
constexpr std::string_view kResponseWriteJoin = "\" & vbcrlf) \r\nResponse.Write(\"";
constexpr std::string_view kSplitPercentTail = "\" & \">";

[[noreturn]] void Fail(const char* what, std::string_view input, std::string_view expected = {},
                       std::string_view actual = {}) {
    std::fprintf(stderr, "\nREVERSE PROPERTY FAILED: %s\n  input (%zu bytes)=\"%s\"\n", what,
                 input.size(), Visible(input).c_str());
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
        } else if (rest.starts_with(join)) {
            markup += "\r\n";
            i += join.size();
        } else {
            Fail("the forward code has a quote the naive reader does not know", input, "", body);
        }
    }
    return markup;
}

// True when the text holds "<!--", blanks and "#include" (any case).
NO_COVERAGE bool HoldsIncludeDirective(std::string_view text) {
    for (std::size_t at = text.find("<!--"); at != std::string_view::npos; at = text.find("<!--", at + 1)) {
        std::size_t k = at + 4;
        while (k < text.size() && (text[k] == ' ' || text[k] == '\t' || text[k] == '\r' || text[k] == '\n')) ++k;
        const std::string_view word = "#include";
        if (text.size() - k < word.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < word.size(); ++i) {
            const char c = text[k + i];
            same = same && (c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c) == word[i];
        }
        if (same) return true;
    }
    return false;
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
    options.method = flags & 1;
    options.preserve_line_breaks = (flags >> 1) & 1;
    options.strip_whitespace = (flags >> 2) & 1;
    options.add_delimiters = (flags >> 3) & 1;
    if (((flags >> 4) & 1) == 0) {
        options.use_default_name = FALSE;
        options.string_name = "sPage";
    }
    options.chars_per_line = width;
    const std::string code = quillvane::testing::ConvertedCode(std::string(markup), options);
    if (code.empty()) return;  // no markup: the forward conversion stopped

    // The frame is checked by the engine fuzzer; here it is only cut off.
    const bool write = options.method == 1;
    const std::string name = options.use_default_name == TRUE ? "sHTML" : options.string_name;
    const std::string head = std::string(options.add_delimiters == TRUE ? "<% \r\n" : " \r\n") +
                             (write ? "Response.Write(\""
                                    : "Dim " + name + " : " + name + " = \"\" \r\n " + name + " = \"");
    const std::string tail = std::string(write ? "\")" : "\"") + " \r\n" +
                             (options.add_delimiters == TRUE ? "%>" : "");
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
    // An include directive matters only inside a page's block: bare code is
    // no page.
    if (lone_cr || (options.add_delimiters == TRUE && HoldsIncludeDirective(expected))) {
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const uint8_t flags = data[0];
    if (flags & 0x80) {
        CheckRaw(input.substr(1, kMaxBytes), (flags & 0x40) != 0);
        return 0;
    }
    const int32_t width = 1 + (size > 1 ? data[1] : 0);
    CheckRoundTrip(flags, width, size > 2 ? input.substr(2, kMaxBytes) : std::string_view(), input);
    return 0;
}
