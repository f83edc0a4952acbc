// libFuzzer target on the conversion engine. Random bytes pick the options and
// the markup; OnConvert runs through a host with no controls that answers Yes,
// and the result is checked byte for byte:
//   - the guards stop with their status and an empty preview;
//   - the output is the frame around a body: prologue, the method's header,
//     body, closing quote, ")" for Response.Write, " \r\n", "%>";
//   - the input and the options are left exactly as they were;
//   - a body that keeps the line breaks parses back, literal by literal, to
//     the trimmed input with each line break written as CR LF;
//   - a re-wrapped body without its line joins is the escaped, trimmed input
//     without CR and LF (and, with strip, without tabs and without the runs of
//     1 to 100 spaces between '>' and '<'), and its joins fall where the
//     width rule puts them;
//   - converting again gives the same output.
// The references below are deliberately naive, one step at a time, and share
// no code with the engine. Any failure prints what differs and aborts.
//
// Input layout:
//   byte 0   bit 0 Response.Write method, bit 1 keep line breaks, bit 2 strip,
//            bit 3 delimiters, bit 4 default name, bit 5 name made of letters
//            and '_' (else raw bytes), bits 6-7 width class
//   byte 1-2 width: class 0 gives 1..4, 1 gives 1..16, 2 gives 1..128,
//            3 gives 1..1000; with line breaks kept any 16-bit value
//   byte 3   name length (0..15), then the name's bytes
//   rest     the HTML, at most kMaxHtml bytes
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/conversion_engine.h"
#include "tests/support/windowless_host.h"

// The reference functions carry no coverage instrumentation: the fuzzer is
// steered by the engine's code, and the reference's 100 strip passes stay
// cheap.
#define NO_COVERAGE __attribute__((no_sanitize("coverage")))

namespace {

using quillvane::CConversionEngine;

constexpr std::size_t kMaxHtml = 4096;

constexpr std::string_view kAspStringJoin = "\" & vbcrlf & _ \r\n\"";
constexpr std::string_view kResponseWriteJoin = "\" & vbcrlf) \r\nResponse.Write(\"";
// What follows the '%' of an escaped "%>".
constexpr std::string_view kSplitPercentTail = "\" & \">";

constexpr std::string_view kNoInputStatus = "Error - You must first paste some HTML code";
constexpr std::string_view kBadNameStatus = "Error - Invalid or empty ASP string name";
constexpr std::string_view kDoneStatus = "Done. Click Copy Code to copy the code to the clipboard";

// The tests' windowless host, without controls: the members set before
// OnConvert are what the engine reads; every question is answered Yes.
using SilentHost = quillvane::testing::WindowlessHost;

struct Case {
    int32_t method = 0;
    BOOL preserve = FALSE;
    BOOL strip = FALSE;
    BOOL delimiters = FALSE;
    BOOL default_name = FALSE;
    int32_t width = 0;
    std::string name;
    std::string html;
};

Case ReadCase(const uint8_t* data, std::size_t size) {
    auto at = [&](std::size_t i) -> uint8_t { return i < size ? data[i] : 0; };
    const uint8_t flags = at(0);
    Case c;
    c.method = flags & 1;
    c.preserve = (flags >> 1) & 1;
    c.strip = (flags >> 2) & 1;
    c.delimiters = (flags >> 3) & 1;
    c.default_name = (flags >> 4) & 1;
    const bool letters_only = (flags >> 5) & 1;
    const unsigned wide = (unsigned{at(1)} << 8) | at(2);
    if (c.preserve == 1) {
        c.width = static_cast<int16_t>(wide);  // not looked at; any value passes
    } else {
        switch (flags >> 6) {
            case 0: c.width = 1 + at(1) % 4; break;
            case 1: c.width = 1 + at(1) % 16; break;
            case 2: c.width = 1 + at(1) % 128; break;
            default: c.width = 1 + static_cast<int32_t>(wide % 1000); break;
        }
    }
    static constexpr std::string_view kNameBytes =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_";
    const std::size_t name_length = at(3) % 16;
    std::size_t pos = 4;
    for (std::size_t k = 0; k < name_length && pos < size; ++k, ++pos) {
        c.name += letters_only ? kNameBytes[data[pos] % kNameBytes.size()]
                               : static_cast<char>(data[pos]);
    }
    if (pos < size) {
        const std::size_t n = size - pos < kMaxHtml ? size - pos : kMaxHtml;
        c.html.assign(reinterpret_cast<const char*>(data + pos), n);
    }
    return c;
}

// ---- Reporting -------------------------------------------------------------

NO_COVERAGE std::string Visible(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == '\r') out += "\\r";
        else if (b == '\n') out += "\\n";
        else if (b == '\t') out += "\\t";
        else if (b == '\\') out += "\\\\";
        else if (b < 32 || b >= 127) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", b);
            out += hex;
        } else {
            out += ch;
        }
    }
    return out;
}

[[noreturn]] void Fail(const Case& c, const char* what, std::string_view expected = {},
                       std::string_view actual = {}) {
    std::fprintf(stderr,
                 "\nENGINE PROPERTY FAILED: %s\n"
                 "  method=%d preserve=%d strip=%d delimiters=%d default_name=%d width=%d\n"
                 "  name=\"%s\"\n  html (%zu bytes)=\"%s\"\n",
                 what, c.method, c.preserve, c.strip, c.delimiters, c.default_name, c.width,
                 Visible(c.name).c_str(), c.html.size(), Visible(c.html).c_str());
    if (!expected.empty() || !actual.empty()) {
        std::size_t d = 0;
        while (d < expected.size() && d < actual.size() && expected[d] == actual[d]) ++d;
        const std::size_t from = d > 60 ? d - 60 : 0;
        std::fprintf(stderr,
                     "  first difference at byte %zu (expected %zu bytes, got %zu)\n"
                     "  expected ...\"%s\"\n  actual   ...\"%s\"\n",
                     d, expected.size(), actual.size(),
                     Visible(expected.substr(from, 160)).c_str(),
                     Visible(actual.substr(from, 160)).c_str());
    }
    std::abort();
}

void ExpectEqual(const Case& c, const char* what, std::string_view expected,
                 std::string_view actual) {
    if (expected != actual) Fail(c, what, expected, actual);
}

// ---- Naive references ------------------------------------------------------

NO_COVERAGE bool MatchesAt(std::string_view text, std::size_t i, std::string_view what) {
    if (text.size() - i < what.size()) return false;
    const char* const at = text.data() + i;
    for (std::size_t k = 0; k < what.size(); ++k) {
        if (at[k] != what.data()[k]) return false;
    }
    return true;
}

// Scan from the start; at each occurrence of `from`, write `to` and resume
// after the occurrence; copy every other byte as it is.
NO_COVERAGE std::string ReplaceAllRef(std::string_view text, std::string_view from,
                                      std::string_view to) {
    std::string out;
    std::size_t copied = 0;  // bytes of `text` before this are in `out`
    std::size_t i = 0;
    while (i < text.size()) {
        if (MatchesAt(text, i, from)) {
            out.append(text.data() + copied, i - copied);
            out.append(to.data(), to.size());
            i += from.size();
            copied = i;
        } else {
            ++i;
        }
    }
    out.append(text.data() + copied, text.size() - copied);
    return out;
}

NO_COVERAGE std::string RemoveAllRef(std::string_view text, char byte) {
    std::string out;
    for (const char ch : text) {
        if (ch != byte) out += ch;
    }
    return out;
}

NO_COVERAGE bool IsTrimByteRef(char ch) {
    return ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r' || ch == ' ';
}

NO_COVERAGE std::string TrimRef(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size() && IsTrimByteRef(text[begin])) ++begin;
    std::size_t end = text.size();
    while (end > begin && IsTrimByteRef(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

NO_COVERAGE std::string EscapeRef(std::string_view text) {
    return ReplaceAllRef(ReplaceAllRef(text, "\"", "\"\""), "%>", "%\" & \">");
}

NO_COVERAGE bool IsValidNameRef(std::string_view name) {
    if (name.empty()) return false;
    for (const char ch : name) {
        const bool letter = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
        if (!letter && ch != '_') return false;
    }
    return true;
}

// The markup a page writes for a body that keeps the line breaks: each line
// break (an LF, the CR right before it, and every CR and LF right after it)
// becomes one CR LF; every other byte stays.
NO_COVERAGE std::string LineBreaksAsCrLf(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const bool cr_before_lf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        if (text[i] == '\n' || cr_before_lf) {
            i += cr_before_lf ? 2 : 1;
            while (i < text.size() && (text[i] == '\r' || text[i] == '\n')) ++i;
            out += "\r\n";
        } else {
            out += text[i];
            ++i;
        }
    }
    return out;
}

// Reads a body as the VBScript string literals it is made of and gives the
// markup they write: "" is one quote, %" & "> is %>, a line join is CR LF.
// Fails on anything a literal cannot hold: a lone quote, a line break that is
// not part of a join, or a bare %> (which would end the ASP block).
NO_COVERAGE bool ParseBody(std::string_view body, std::string_view join, std::string* markup,
               std::string* why) {
    std::size_t i = 0;
    while (i < body.size()) {
        const std::string_view rest = body.substr(i);
        const char ch = body[i];
        if (ch == '"') {
            if (rest.size() >= 2 && rest[1] == '"') {
                *markup += '"';
                i += 2;
            } else if (i > 0 && body[i - 1] == '%' && rest.starts_with(kSplitPercentTail)) {
                *markup += '>';
                i += kSplitPercentTail.size();
            } else if (rest.starts_with(join)) {
                *markup += "\r\n";
                i += join.size();
            } else {
                *why = "lone quote at byte " + std::to_string(i);
                return false;
            }
        } else if (ch == '\n') {
            *why = "line feed inside a literal at byte " + std::to_string(i);
            return false;
        } else if (ch == '>' && i > 0 && body[i - 1] == '%') {
            *why = "bare %> at byte " + std::to_string(i - 1);
            return false;
        } else {
            *markup += ch;
            ++i;
        }
    }
    return true;
}

// The re-wrapped working copy after the line breaks (and, with strip, the
// tabs and the short runs of spaces between tags) are gone, with any "%>"
// that the removals form split again.
NO_COVERAGE std::string RewrapSourceRef(std::string_view working_copy, bool strip) {
    std::string t = RemoveAllRef(RemoveAllRef(working_copy, '\r'), '\n');
    if (strip) t = RemoveAllRef(t, '\t');
    // A "%>" brought together by the removals is split like any other.
    t = ReplaceAllRef(t, "%>", "%\" & \">");
    if (strip) {
        std::string probe;
        for (int k = 1; k <= 100; ++k) {
            probe += ' ';
            t = ReplaceAllRef(t, ">" + probe + "<", "><");
        }
    }
    return t;
}

// The wrapping rule, one byte at a time: a counter of the bytes on the line;
// once it is a multiple of the width (never at the first byte), copy through
// the next '>' or '}' and put a join after it, or end the body if none is
// left; the counter restarts at 1 after a join.
NO_COVERAGE std::string WrapRef(std::string_view t, int32_t width, std::string_view join) {
    std::string body;
    int32_t counter = 0;
    std::size_t i = 0;
    while (i < t.size()) {
        if (i >= 1 && counter % width == 0) {
            std::size_t j = i;
            while (j < t.size() && t[j] != '>' && t[j] != '}') body += t[j++];
            if (j == t.size()) return body;
            body += t[j];
            body += join;
            counter = 1;
            i = j + 1;
        } else {
            body += t[i];
            ++counter;
            ++i;
        }
    }
    return body;
}

// ---- The checks ------------------------------------------------------------

void CheckUnchanged(const Case& c, const SilentHost& host) {
    ExpectEqual(c, "input restored after OnConvert", c.html, host.m_strHtml);
    ExpectEqual(c, "string name left alone", c.name, host.m_strStringName);
    if (host.m_nMethod != c.method || host.m_bPreserveLineBreaks != c.preserve ||
        host.m_bStripWhitespace != c.strip || host.m_bAddDelimiters != c.delimiters ||
        host.m_bUseDefaultName != c.default_name || host.m_nCharsPerLine != c.width) {
        Fail(c, "options changed by OnConvert");
    }
}

// Checks one conversion and returns its output.
std::string ConvertAndCheck(const Case& c, SilentHost& host) {
    host.m_strHtml = c.html;
    host.m_strAspCode = "left from before";
    host.m_strStringName = c.name;
    host.m_strStatus = "status before";
    host.m_nCharsPerLine = c.width;
    host.m_bPreserveLineBreaks = c.preserve;
    host.m_bUseDefaultName = c.default_name;
    host.m_bStripWhitespace = c.strip;
    host.m_nMethod = c.method;
    host.m_bAddDelimiters = c.delimiters;
    host.statuses.clear();
    host.boxes = 0;

    host.OnConvert();

    CheckUnchanged(c, host);
    if (host.boxes != 0) Fail(c, "message box for an input under 100,000 bytes");

    const std::string& out = host.m_strAspCode;
    if (c.html.empty() || (c.default_name == 0 && !IsValidNameRef(c.name))) {
        const std::string_view status = c.html.empty() ? kNoInputStatus : kBadNameStatus;
        if (host.statuses.size() != 1) Fail(c, "guard: not exactly one status");
        ExpectEqual(c, "guard status", status, host.statuses[0]);
        ExpectEqual(c, "guard leaves the preview empty", "", out);
        return out;
    }
    if (host.statuses.size() != 2) Fail(c, "conversion: not exactly two statuses");
    ExpectEqual(c, "processing status",
                "Processing... (" + std::to_string(c.html.size()) +
                    " characaters in HTML code)",
                host.statuses[0]);
    ExpectEqual(c, "done status", kDoneStatus, host.statuses[1]);
    ExpectEqual(c, "status member", kDoneStatus, host.m_strStatus);

    // The frame.
    std::string head = c.delimiters == 1 ? "<% \r\n" : " \r\n";
    if (c.method == 1) {
        head += "Response.Write(\"";
    } else {
        const std::string n = (c.default_name == 1 || c.name.empty()) ? "sHTML" : c.name;
        head += "Dim " + n + " : " + n + " = \"\" \r\n " + n + " = \" ";
    }
    std::string tail = "\"";
    if (c.method == 1) tail += ")";
    tail += " \r\n";
    if (c.delimiters == 1) tail += "%>";
    if (out.size() < head.size() + tail.size()) {
        Fail(c, "output shorter than its frame", head + tail, out);
    }
    ExpectEqual(c, "prologue and header", head, std::string_view(out).substr(0, head.size()));
    ExpectEqual(c, "closing pieces", tail, std::string_view(out).substr(out.size() - tail.size()));
    const std::string_view body =
        std::string_view(out).substr(head.size(), out.size() - head.size() - tail.size());

    const std::string_view join = c.method == 1 ? kResponseWriteJoin : kAspStringJoin;
    if (c.preserve == 1) {
        std::string markup;
        std::string why;
        if (!ParseBody(body, join, &markup, &why)) {
            Fail(c, ("body does not parse: " + why).c_str(), "", body);
        }
        ExpectEqual(c, "line-preserving body writes the trimmed input",
                    LineBreaksAsCrLf(TrimRef(c.html)), markup);
    } else {
        const std::string source = RewrapSourceRef(TrimRef(EscapeRef(c.html)), c.strip == 1);
        ExpectEqual(c, "re-wrapped body without its joins", source, ReplaceAllRef(body, join, ""));
        ExpectEqual(c, "re-wrapped body's joins", WrapRef(source, c.width, join), body);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const Case c = ReadCase(data, size);
    SilentHost host;
    const std::string first = ConvertAndCheck(c, host);
    // The same object again: nothing of the first run may leak into the second.
    const std::string second = ConvertAndCheck(c, host);
    ExpectEqual(c, "second conversion gives the same output", first, second);
    return 0;
}
