// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target on the conversion engine. Random bytes pick the options,
// the answers to the size questions and the markup, which may be padded or
// repeated past the size thresholds; the engine's Convert runs with the
// answers drawn, and the result is checked byte for byte:
//   - the guards stop with their status, their outcome and an empty preview:
//     no input, a bad name, a width outside 1..1000 (out-of-range widths are
//     drawn on purpose);
//   - input over 100,000 and over 250,000 bytes is asked about once, with
//     the right text; a No stops with an emptied status line and preview; input
//     over 500,000 bytes is refused with one box and no question;
//   - the output is the frame around a body: prologue, the method's header,
//     body, closing quote, ")" for Response.Write, " \r\n", "%>";
//   - a body (but one of a repeated HTML) that keeps the line breaks parses
//     back, literal by literal, to the trimmed input with each run of CR and
//     LF bytes (a lone CR too) written as CR LF;
//   - a re-wrapped body without its line joins is the escaped, trimmed input
//     without CR and LF (and, with strip, without tabs and without the runs of
//     1 to 100 spaces between '>' and '<'), and its joins fall where the
//     width rule puts them;
//   - the body is the same whichever way the pass finds its bytes: the
//     word scan (the portable path) and, where built, the vector scan, side
//     by side with what Convert gave;
//   - converting again, with the same or (for a large
//     input, only) the other answer, gives what a first conversion would.
// The references below are deliberately naive, one step at a time, and share
// no code with the engine. Any failure prints what differs and aborts.
//
// Input layout:
//   byte 0   bit 0 Response.Write method, bit 1 keep line breaks, bit 2 strip,
//            bit 3 delimiters, bit 4 default name, bit 5 name made of letters
//            and '_' (else raw bytes), bits 6-7 width class
//   byte 1-2 width: class 0 gives 1..16, 1 gives 1..1000, 2 any 16-bit signed
//            value (0, negative and over 1000 included), 3 one of the edge
//            values in kEdgeWidths picked by byte 1
//   byte 3   name length (0..15, low 4 bits)
//   byte 4   bit 0 the first conversion answers No; bit 1 the second answers
//            the other way; bits 2-4 the blank that pads (' ', TAB, CR, LF,
//            VT, FF by the value mod 6); bit 5 the padding goes before the
//            HTML, else after it; bit 6 repeat the HTML instead of padding;
//            bit 7 adds 2 to a grown length
//   byte 5   the size: the HTML as given, unless the top five bits are
//            10100 (0xA0..0xA7; large inputs are slow under the
//            instrumentation, so they stay rare): then bits 0-1 pick a
//            target of 100,000, 250,000 or 500,000 bytes (3 is 500,000 too),
//            and the length is one below it, plus bit 2, plus 2 for byte 4's
//            bit 7: from one below the target to two above.
//            Padded, the HTML takes the blank before or after it up to that
//            length: the size guards and questions see the whole length,
//            while the conversion, after trimming, works on the short HTML,
//            so the whole output is still checked. Repeated, the HTML is
//            converted at full length and checked but for its body.
//   then     the name's bytes, then the HTML, at most kMaxHtml bytes
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/forward/body_pass.h"
#include "engine/forward/convert.h"
#include "engine/forward/conversion_status_texts.h"
#include "tests/fuzz/fuzz_report.h"

// The reference functions are NO_COVERAGE (fuzz_report.h): the fuzzer is
// steered by the engine's code, and the reference's 100 strip passes stay
// cheap.

namespace {

using quillvane::fuzz::Visible;

using quillvane::ConversionOutcome;

constexpr std::size_t kMaxHtml = 4096;
constexpr std::size_t kHeaderSize = 6;

constexpr int32_t kEdgeWidths[] = {
    std::numeric_limits<int32_t>::min(), -1000, -1, 0, 1, 2, 999, 1000, 1001, 65536,
    std::numeric_limits<int32_t>::max(),
};
constexpr std::size_t kSizeTargets[] = {100000, 250000, 500000, 500000};
constexpr char kBlanks[] = {' ', '\t', '\r', '\n', '\v', '\f'};

constexpr std::string_view kAspStringJoin = "\" & vbcrlf & _ \r\n\"";
constexpr std::string_view kResponseWriteJoin = "\" & vbcrlf) \r\nResponse.Write(\"";
// What follows the '%' of an escaped "%>", and the "<!--" of an escaped
// "<!--#" (a server-side directive's opening).
constexpr std::string_view kSplitPercentTail = "\" & \">";
constexpr std::string_view kSplitDirectiveTail = "\" & \"#";

// The status texts are the engine's own definitions; the references check
// when each is set.
using quillvane::kBadNameStatus;
using quillvane::kBadWidthStatus;
using quillvane::kDoneStatus;
using quillvane::kNoInputStatus;
using quillvane::kSizeStopStatus;

// The texts of the size boxes are the engine's own definitions too; their
// wording is pinned by the unit tests (tests/engine/convert_test.cpp).
using quillvane::AskAgainText;
using quillvane::AskText;
using quillvane::TooBigText;

struct Case {
    int32_t method = 0;
    bool preserve = false;
    bool strip = false;
    bool delimiters = false;
    bool default_name = false;
    int32_t width = 0;
    std::string name;
    std::string html;
    bool first_answer_no = false;
    bool second_answer_flips = false;
    bool large = false;  // padded or repeated to a size threshold
    bool grown = false;  // repeated: the body goes unchecked
};

// The HTML repeated to `length` bytes (a cut copy last); empty stays empty.
std::string Repeated(const std::string& html, std::size_t length) {
    if (html.empty()) return html;
    std::string grown;
    grown.reserve(length);
    while (grown.size() < length) {
        grown.append(html, 0, std::min(html.size(), length - grown.size()));
    }
    return grown;
}

// The HTML with `blank` before or after it, `length` bytes in all. An empty
// HTML stays empty, so that the no-input guard keeps its meaning.
std::string Padded(const std::string& html, std::size_t length, char blank, bool before) {
    if (html.empty() || html.size() >= length) return html;
    std::string padded;
    padded.reserve(length);
    if (!before) padded += html;
    padded.append(length - html.size(), blank);
    if (before) padded += html;
    return padded;
}

Case ReadCase(const uint8_t* data, std::size_t size) {
    auto at = [&](std::size_t i) -> uint8_t { return i < size ? data[i] : 0; };
    const uint8_t flags = at(0);
    Case c;
    c.method = flags & 1;
    c.preserve = ((flags >> 1) & 1) != 0;
    c.strip = ((flags >> 2) & 1) != 0;
    c.delimiters = ((flags >> 3) & 1) != 0;
    c.default_name = ((flags >> 4) & 1) != 0;
    const bool letters_only = (flags >> 5) & 1;
    const unsigned wide = (unsigned{at(1)} << 8) | at(2);
    switch (flags >> 6) {
        case 0: c.width = 1 + at(1) % 16; break;
        case 1: c.width = 1 + static_cast<int32_t>(wide % 1000); break;
        case 2: c.width = static_cast<int16_t>(wide); break;
        default: c.width = kEdgeWidths[at(1) % std::size(kEdgeWidths)]; break;
    }
    static constexpr std::string_view kNameBytes =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_";
    const std::size_t name_length = at(3) % 16;
    const uint8_t growth = at(4);
    c.first_answer_no = growth & 1;
    c.second_answer_flips = (growth >> 1) & 1;
    std::size_t pos = kHeaderSize;
    for (std::size_t k = 0; k < name_length && pos < size; ++k, ++pos) {
        c.name += letters_only ? kNameBytes[data[pos] % kNameBytes.size()]
                               : static_cast<char>(data[pos]);
    }
    if (pos < size) {
        const std::size_t n = size - pos < kMaxHtml ? size - pos : kMaxHtml;
        c.html.assign(reinterpret_cast<const char*>(data + pos), n);
    }
    if (const uint8_t sizes = at(5); (sizes & 0xF8) == 0xA0) {
        c.large = true;
        const std::size_t length =
            kSizeTargets[sizes & 3] - 1 + ((sizes >> 2) & 1) + 2 * ((growth >> 7) & 1);
        const char blank = kBlanks[((growth >> 2) & 7) % std::size(kBlanks)];
        if ((growth >> 6) & 1) {
            c.html = Repeated(c.html, length);
            c.grown = true;
        } else {
            c.html = Padded(c.html, length, blank, (growth >> 5) & 1);
        }
    }
    return c;
}

// ---- Reporting -------------------------------------------------------------

[[noreturn]] void Fail(const Case& c, const char* what, std::string_view expected = {},
                       std::string_view actual = {}) {
    std::fprintf(stderr,
                 "\nENGINE PROPERTY FAILED: %s\n"
                 "  method=%d preserve=%d strip=%d delimiters=%d default_name=%d width=%d\n"
                 "  first answer %s, second %s\n"
                 "  name=\"%s\"\n  html (%zu bytes)=\"%s\"\n",
                 what, c.method, c.preserve, c.strip, c.delimiters, c.default_name, c.width,
                 c.first_answer_no ? "No" : "Yes",
                 c.first_answer_no != c.second_answer_flips ? "No" : "Yes",
                 Visible(c.name).c_str(), c.html.size(),
                 Visible(std::string_view(c.html).substr(0, 4096)).c_str());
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

// Scan from the start; at each occurrence of `from`, write `to` and resume
// after the occurrence; copy every other byte as it is.
NO_COVERAGE std::string ReplaceAllRef(std::string_view text, std::string_view from,
                                      std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;  // bytes of `text` before this are in `out`
    for (std::size_t at = text.find(from); at != std::string_view::npos;
         at = text.find(from, copied)) {
        out.append(text.data() + copied, at - copied);
        out.append(to.data(), to.size());
        copied = at + from.size();
    }
    out.append(text.data() + copied, text.size() - copied);
    return out;
}

NO_COVERAGE std::string RemoveAllRef(std::string_view text, char byte) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        if (ch != byte) out += ch;
    }
    return out;
}

NO_COVERAGE bool IsTrimByteRef(char ch) {
    return ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r' || ch == ' ';
}

NO_COVERAGE std::string_view TrimRef(std::string_view text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && IsTrimByteRef(*begin)) ++begin;
    while (end > begin && IsTrimByteRef(end[-1])) --end;
    return std::string_view(begin, static_cast<std::size_t>(end - begin));
}

// True when the '#' at `at` is a directive's: "<!--" and only blanks
// (spaces, tabs) before it.
NO_COVERAGE bool OpensDirectiveRef(std::string_view text, std::size_t at) {
    std::size_t k = at;
    while (k > 0 && (text[k - 1] == ' ' || text[k - 1] == '\t')) --k;
    return k >= 4 && text.substr(k - 4, 4) == "<!--";
}

// Every directive's '#' with the split before it.
NO_COVERAGE std::string SplitDirectivesRef(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '#' && OpensDirectiveRef(text, i)) out += "\" & \"";
        out += text[i];
    }
    return out;
}

NO_COVERAGE std::string EscapeRef(std::string_view text) {
    return SplitDirectivesRef(ReplaceAllRef(ReplaceAllRef(text, "\"", "\"\""), "%>", "%\" & \">"));
}

// A name's shape: a letter, then letters and '_', at most 255 bytes. The
// words VBScript keeps for itself are checked by the unit tests against a
// table of their own; here a name of the right shape may still be refused,
// and such a refusal is checked for what marks a kept word (see
// CheckKeptWordRefusal), never against the engine's table.
NO_COVERAGE bool IsNameShapeRef(std::string_view name) {
    if (name.empty() || name.size() > 255) return false;
    for (const char ch : name) {
        const bool letter = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
        if (!letter && ch != '_') return false;
    }
    return name[0] != '_';
}

// The markup a page writes for a body that keeps the line breaks: each run of
// CR and LF bytes becomes one CR LF; every other byte stays.
NO_COVERAGE std::string LineBreaksAsCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\r' || text[i] == '\n') {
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
// markup they write: "" is one quote, %" & "> is %>, <!--" & "# is <!--#
// (blanks may stand before the '#'), a
// line join is CR LF. Fails on anything a literal cannot hold: a lone quote,
// a line break that is not part of a join, a bare %> (which would end the ASP
// block) or a bare <!--# (which the server would read as a directive).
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
            } else if (rest.starts_with(kSplitDirectiveTail) && OpensDirectiveRef(body, i)) {
                *markup += '#';
                i += kSplitDirectiveTail.size();
            } else if (rest.starts_with(join)) {
                *markup += "\r\n";
                i += join.size();
            } else {
                *why = "lone quote at byte " + std::to_string(i);
                return false;
            }
        } else if (ch == '\n' || ch == '\r') {
            *why = "line break byte inside a literal at byte " + std::to_string(i);
            return false;
        } else if (ch == '>' && i > 0 && body[i - 1] == '%') {
            *why = "bare %> at byte " + std::to_string(i - 1);
            return false;
        } else if (ch == '#' && OpensDirectiveRef(body, i)) {
            *why = "bare <!--# at byte " + std::to_string(i);
            return false;
        } else {
            *markup += ch;
            ++i;
        }
    }
    return true;
}

// The longest run of spaces with '>' right before it and '<' right after.
NO_COVERAGE std::size_t LongestRunBetweenTags(std::string_view t) {
    std::size_t longest = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '>') continue;
        std::size_t j = i + 1;
        while (j < t.size() && t[j] == ' ') ++j;
        if (j < t.size() && t[j] == '<') longest = std::max(longest, j - i - 1);
    }
    return longest;
}

// The re-wrapped working copy after the line breaks (and, with strip, the
// tabs and the short runs of spaces between tags) are gone, with any "%>"
// and "<!--#" that the removals form split again.
NO_COVERAGE std::string RewrapSourceRef(std::string_view working_copy, bool strip) {
    std::string t = RemoveAllRef(RemoveAllRef(working_copy, '\r'), '\n');
    if (strip) t = RemoveAllRef(t, '\t');
    // A "%>" or a "<!--#" brought together by the removals is split like
    // any other.
    t = SplitDirectivesRef(ReplaceAllRef(t, "%>", "%\" & \">"));
    if (strip) {
        // A pass only removes spaces, never lengthens a run or changes what
        // bounds one, so passes for runs longer than any there is find
        // nothing: skipping them keeps grown inputs cheap.
        const std::size_t passes = std::min<std::size_t>(100, LongestRunBetweenTags(t));
        std::string probe;
        for (std::size_t k = 1; k <= passes; ++k) {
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
    body.reserve(t.size() + t.size() / 2);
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

quillvane::ConversionOptions OptionsOf(const Case& c) {
    return {.method = c.method == 1 ? quillvane::Method::kResponseWrite : quillvane::Method::kAspString,
            .use_default_name = c.default_name,
            .string_name = c.name,
            .preserve_line_breaks = c.preserve,
            .chars_per_line = c.width,
            .strip_whitespace = c.strip,
            .add_delimiters = c.delimiters};
}

// The outcome a conversion must have, from the references alone.
ConversionOutcome ExpectedOutcome(const Case& c, bool answer) {
    if (c.html.empty()) return ConversionOutcome::kNoInput;
    if (!c.default_name && !IsNameShapeRef(c.name)) return ConversionOutcome::kBadName;
    if (!c.preserve && (c.width < 1 || c.width > 1000)) return ConversionOutcome::kBadWidth;
    if (c.html.size() > 500000) return ConversionOutcome::kTooBig;
    if (c.html.size() > 100000 && !answer) return ConversionOutcome::kDeclined;
    return ConversionOutcome::kDone;
}

// The one question a conversion that passes the guards must ask, if any, and
// the refusal's box.
void CheckBoxes(const Case& c, const quillvane::Conversion& result,
                const std::vector<std::string>& questions) {
    const std::size_t n = c.html.size();
    if (n > 500000) {
        if (!questions.empty()) Fail(c, "a question before the refusal");
        ExpectEqual(c, "refusal caption", "Input too big", result.refusal.caption);
        ExpectEqual(c, "refusal text", TooBigText(), result.refusal.text);
        return;
    }
    if (!result.refusal.text.empty()) Fail(c, "a refusal for an input of at most 500,000 bytes");
    if (n <= 100000) {
        if (!questions.empty()) Fail(c, "a question for an input of at most 100,000 bytes");
        return;
    }
    if (questions.size() != 1) Fail(c, "not exactly one question for a large input");
    ExpectEqual(c, "size question text", n > 250000 ? AskAgainText() : AskText(), questions[0]);
}

// A name of the right shape that the engine refused: it must be a word
// VBScript keeps, and such a word (none has a '_' and none is longer than 24
// bytes) is refused in any case and is no longer one with a '_' after it.
NO_COVERAGE void CheckKeptWordRefusal(const Case& c) {
    if (c.name.size() > 24 || c.name.find('_') != std::string::npos) {
        Fail(c, "a name of the right shape refused, though it cannot be a kept word");
    }
    std::string flipped = c.name;
    for (char& ch : flipped) ch = static_cast<char>(ch ^ 0x20);  // letters only here
    quillvane::ConversionOptions options = OptionsOf(c);
    options.string_name = flipped;
    if (quillvane::Convert("x", options).outcome != ConversionOutcome::kBadName) {
        Fail(c, "a name refused in one case and taken in another", c.name, flipped);
    }
    options.string_name = c.name + "_";
    if (quillvane::Convert("x", options).outcome == ConversionOutcome::kBadName) {
        Fail(c, "a name refused, and with a '_' after it refused too", c.name, options.string_name);
    }
}

// Checks one conversion, the questions answered with `answer`, and returns
// its output.
std::string ConvertAndCheck(const Case& c, bool answer) {
    std::vector<std::string> questions;
    const quillvane::Conversion result =
        quillvane::Convert(c.html, OptionsOf(c), [&](const quillvane::SizeMessage& q) {
            ExpectEqual(c, "size question caption", "Confirmation", q.caption);
            questions.emplace_back(q.text);
            return answer;
        });

    ConversionOutcome outcome = ExpectedOutcome(c, answer);
    if (outcome != ConversionOutcome::kBadName && !c.default_name &&
        result.outcome == ConversionOutcome::kBadName) {
        CheckKeptWordRefusal(c);
        outcome = ConversionOutcome::kBadName;
    }
    if (result.outcome != outcome) {
        Fail(c, ("outcome " + std::to_string(static_cast<int>(result.outcome)) + ", expected " +
                 std::to_string(static_cast<int>(outcome)))
                    .c_str());
    }

    const std::string& out = result.code;
    if (outcome == ConversionOutcome::kNoInput || outcome == ConversionOutcome::kBadName ||
        outcome == ConversionOutcome::kBadWidth) {
        const std::string status = outcome == ConversionOutcome::kNoInput  ? kNoInputStatus
                                   : outcome == ConversionOutcome::kBadName ? kBadNameStatus
                                                                            : kBadWidthStatus;
        if (!questions.empty()) Fail(c, "guard: a question");
        ExpectEqual(c, "guard status", status, result.status);
        ExpectEqual(c, "guard leaves the code empty", "", out);
        return out;
    }
    CheckBoxes(c, result, questions);
    if (outcome != ConversionOutcome::kDone) {
        ExpectEqual(c, "refusal or No empties the status line", kSizeStopStatus, result.status);
        ExpectEqual(c, "refusal or No leaves the code empty", "", out);
        return out;
    }
    ExpectEqual(c, "done status", kDoneStatus, result.status);

    // The frame.
    std::string head = c.delimiters ? "<% \r\n" : " \r\n";
    if (c.method == 1) {
        head += "Response.Write(\"";
    } else {
        const std::string n = (c.default_name || c.name.empty()) ? "sHTML" : c.name;
        head += "Dim " + n + " : " + n + " = \"\" \r\n " + n + " = \" ";
    }
    std::string tail = "\"";
    if (c.method == 1) tail += ")";
    tail += " \r\n";
    if (c.delimiters) tail += "%>";
    if (out.size() < head.size() + tail.size()) {
        Fail(c, "output shorter than its frame", head + tail, out);
    }
    ExpectEqual(c, "prologue and header", head, std::string_view(out).substr(0, head.size()));
    ExpectEqual(c, "closing pieces", tail, std::string_view(out).substr(out.size() - tail.size()));
    const std::string_view body =
        std::string_view(out).substr(head.size(), out.size() - head.size() - tail.size());

    // The portable path and the vector path give the body Convert gave.
    const std::string_view trimmed = TrimRef(c.html);
    std::string word_body;
    quillvane::AppendBody<quillvane::WordScan>(trimmed, OptionsOf(c), word_body);
    ExpectEqual(c, "body by the word scan", body, word_body);
#if defined(QUILLVANE_VECTOR_SCAN)
    std::string vector_body;
    quillvane::AppendBody<quillvane::VectorScan>(trimmed, OptionsOf(c), vector_body);
    ExpectEqual(c, "body by the vector scan", body, vector_body);
#endif

    // A repeated HTML runs the same body code as the short one it repeats,
    // and that code runs here in full under the sanitizers; only the naive
    // references, far slower than the engine, are left out for it.
    if (c.grown) return out;

    const std::string_view join = c.method == 1 ? kResponseWriteJoin : kAspStringJoin;
    if (c.preserve) {
        std::string markup;
        std::string why;
        if (!ParseBody(body, join, &markup, &why)) {
            Fail(c, ("body does not parse: " + why).c_str(), "", body);
        }
        ExpectEqual(c, "line-preserving body writes the trimmed input",
                    LineBreaksAsCrLf(TrimRef(c.html)), markup);
    } else {
        const std::string source = RewrapSourceRef(TrimRef(EscapeRef(c.html)), c.strip);
        ExpectEqual(c, "re-wrapped body without its joins", source, ReplaceAllRef(body, join, ""));
        ExpectEqual(c, "re-wrapped body's joins", WrapRef(source, c.width, join), body);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const Case c = ReadCase(data, size);
    const bool first_answer = !c.first_answer_no;
    const bool second_answer = c.first_answer_no == c.second_answer_flips;
    const std::string first = ConvertAndCheck(c, first_answer);
    // A large input is slow under the instrumentation: it is converted again
    // only to try the other answer, and it is kept out of the corpus (-1),
    // where its loop counts would keep winning it a place and slow the whole
    // run down. Mutations keep making new ones from the short inputs.
    if (c.large && first_answer == second_answer) return -1;
    // Again with the same case: the call keeps nothing between conversions.
    const std::string second = ConvertAndCheck(c, second_answer);
    if (first_answer == second_answer) {
        ExpectEqual(c, "second conversion gives the same output", first, second);
    }
    return c.large ? -1 : 0;
}
