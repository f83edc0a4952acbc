// SPDX-License-Identifier: GPL-3.0-or-later
// The lexer: the bytes of code become tokens, by a loop over the bytes (no
// recursion); string literals are found a block of bytes at a time and kept
// as spans.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "engine/common/vbscript_words.h"
#include "engine/reverse/vbscript_program.h"
#include "engine/common/block_scan.h"
#include "engine/forward/line_join.h"

namespace quillvane {

namespace {

// The first '"', CR or LF in s[from, end), or `end`.
std::size_t FindQuoteOrLineEnd(std::string_view s, std::size_t from, std::size_t end) {
    const char* const base = s.data();
    return static_cast<std::size_t>(FindFirst<FastestScan, '"', '\r', '\n'>(base + from, base + end) - base);
}

// What a byte may start, looked up once per token. The first three are
// the bytes of a name.
enum ByteClass : uint8_t {
    kLetter,
    kDigit,
    kUnderscore,
    kBlank,
    kLineEnd,
    kQuote,
    kApostrophe,
    kColon,
    kHash,
    kAngle,      // < >
    kAmpersand,  // a join, or &H and &O numbers
    kDot,        // a member's dot, or a number's start
    kOperator,   // a token of one byte: + - * / \\ ^ ( ) = ,
    kStray,
};

constexpr std::array<ByteClass, 256> kByteClasses = [] {
    std::array<ByteClass, 256> t{};
    for (int i = 0; i < 256; ++i) {
        const char c = static_cast<char>(i);
        t[static_cast<std::size_t>(i)] = IsAsciiLetter(c) ? kLetter : IsAsciiDigit(c) ? kDigit : kStray;
    }
    t['_'] = kUnderscore;
    t[' '] = kBlank;
    t['\t'] = kBlank;
    t['\r'] = kLineEnd;
    t['\n'] = kLineEnd;
    t['"'] = kQuote;
    t['\''] = kApostrophe;
    t[':'] = kColon;
    t['#'] = kHash;
    t['<'] = kAngle;
    t['>'] = kAngle;
    t['&'] = kAmpersand;
    t['.'] = kDot;
    for (const char c : std::string_view("+-*/\\^()=,")) t[static_cast<unsigned char>(c)] = kOperator;
    return t;
}();

// The first CR or LF in s[from, end), or `end`.
std::size_t FindLineEnd(std::string_view s, std::size_t from, std::size_t end) {
    const char* const base = s.data();
    return static_cast<std::size_t>(FindFirst<FastestScan, '\r', '\n'>(base + from, base + end) - base);
}

// The head of the text join that a token of joined literals ends with.
constexpr std::string_view kTextJoinHead = "\" & vbcrlf";

// Whether a statement of Response.Write ends plainly at the closing quote
// at `q`: '" & vbcrlf)' or '")', blanks, then the line's end or the code's.
bool PlainWriteEnd(std::string_view s, std::size_t q, std::size_t end) {
    std::size_t at = q + 1;
    constexpr std::string_view kLineBreak = " & vbcrlf)";
    if (end - at >= kLineBreak.size() && s.compare(at, kLineBreak.size(), kLineBreak) == 0) {
        at += kLineBreak.size();
    } else if (at < end && s[at] == ')') {
        ++at;
    } else {
        return false;
    }
    while (at < end && (s[at] == ' ' || s[at] == '\t')) ++at;
    return at == end || s[at] == '\r' || s[at] == '\n';
}

}  // namespace

// The closing quote of the literal that opens at `open`; sets `doubled` when
// it holds "". Refuses a literal that its line or the code ends.
std::size_t VbProgram::CloseLiteral(uint32_t file, std::size_t open, std::size_t end, bool in_block, bool& doubled) const {
    const std::string_view s = files[file].text;
    std::size_t j = open + 1;
    for (;;) {
        j = FindQuoteOrLineEnd(s, j, end);
        if (j >= end && in_block) Refuse(file, end, "'%>' ends the ASP block inside a string literal");
        if (j >= end) Refuse(file, open, "string literal not closed before the end of the input");
        if (s[j] != '"') Refuse(file, open, "string literal not closed before the end of its line");
        if (j + 1 < end && s[j + 1] == '"') {
            doubled = true;
            j += 2;
            continue;
        }
        return j;
    }
}

// Whether the literal being read may take text joins: not after an operator
// that binds more tightly than '&' (the literal alone is its operand), nor
// as the value of a Const (which takes one literal).
bool VbProgram::TextJoinMayStart() const {
    if (tokens.empty()) return true;
    const Tok& before = tokens.back();
    if (before.kind == TokKind::kOp) {
        switch (before.op) {
            case VbOp::kAdd: case VbOp::kSubtract: case VbOp::kMultiply: case VbOp::kDivide:
            case VbOp::kIntegerDivide: case VbOp::kPower: return false;
            case VbOp::kEqual: {
                if (tokens.size() < 3) return true;
                const Tok& two = tokens[tokens.size() - 3];
                return !(two.kind == TokKind::kOp && two.op == VbOp::kComma) && !IsWordTok(two, "const");
            }
            default: return true;
        }
    }
    return !IsWordTok(before, "mod");
}

// Whether the literal being read is the first of a statement
// 'Response.Write(' at the start of a line.
bool VbProgram::WriteJoinMayStart() const {
    const std::size_t n = tokens.size();
    if (n < 5) return false;
    const Tok* t = &tokens[n - 5];
    return t[0].kind == TokKind::kLineEnd && IsWordTok(t[1], "response") && t[2].kind == TokKind::kOp &&
           t[2].op == VbOp::kDot && IsWordTok(t[3], "write") && t[4].kind == TokKind::kOp && t[4].op == VbOp::kOpenParen;
}

// Appends the value of the string token `t`: its "" as one quote, and each
// join of a token of joined literals as a line break.
void VbProgram::AppendStringValue(const Tok& t, std::string& out) const {
    const std::string_view s = files[t.file].text;
    const bool text_joins = (t.index & kLiteralTextJoins) != 0;
    // The last closing quote, or the head of the last text join.
    const std::size_t last = text_joins ? t.end - kTextJoinHead.size() : t.end - 1;
    const std::string_view join = text_joins ? kAspStringLineJoin : kResponseWriteLineJoin;
    if ((t.index & (kLiteralDoubled | kLiteralTextJoins | kLiteralWriteJoins)) == 0) {
        out.append(s.substr(t.begin + 1, last - t.begin - 1));
        return;
    }
    const char* const base = s.data();
    const char* from = base + t.begin + 1;
    const char* const stop = base + last;
    for (;;) {
        const char* const q = static_cast<const char*>(std::memchr(from, '"', static_cast<std::size_t>(stop - from)));
        if (q == nullptr) {
            out.append(from, static_cast<std::size_t>(stop - from));
            break;
        }
        if (q[1] == '"') {
            out.append(from, static_cast<std::size_t>(q + 1 - from));
            from = q + 2;
            continue;
        }
        // A join (the lexer has compared its bytes).
        out.append(from, static_cast<std::size_t>(q - from));
        out.append("\r\n", 2);
        from = q + join.size();
    }
    if (text_joins) out.append("\r\n", 2);
}

void VbProgram::LexNumber(uint32_t file, std::size_t& i, std::size_t end) {
    const std::string_view s = files[file].text;
    const std::size_t begin = i;
    VbValue value;
    if (s[i] == '&') {
        const bool hex = s[i + 1] == 'h' || s[i + 1] == 'H';
        i += 2;
        uint64_t n = 0;
        std::size_t digits = 0;
        while (i < end) {
            const char c = s[i];
            int d = -1;
            if (IsAsciiDigit(c)) d = c - '0';
            else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
            if (d < 0 || (!hex && d > 7)) break;
            n = n * (hex ? 16 : 8) + static_cast<uint64_t>(d);
            ++digits;
            ++i;
            if (n > 0xFFFFFFFFull) Refuse(file, begin, "the number is too large for VBScript's Long");
        }
        if (digits == 0) Refuse(file, begin, "expected digits after '&H' or '&O'");
        if (i < end && s[i] == '&') ++i;
        if (i < end && IsNameByte(s[i])) {
            Refuse(file, begin, "the number " + std::string(s.substr(begin, i + 1 - begin)) + " is not understood");
        }
        if (n <= 0xFFFF && s[i - 1] != '&') {
            value = VbValue::Integer(static_cast<int16_t>(static_cast<uint16_t>(n)));
        } else {
            value = VbValue::Long(static_cast<int32_t>(static_cast<uint32_t>(n)));
        }
    } else {
        while (i < end && IsAsciiDigit(s[i])) ++i;
        bool real = false;
        if (i < end && s[i] == '.') {
            real = true;
            ++i;
            while (i < end && IsAsciiDigit(s[i])) ++i;
        }
        if (i < end && (s[i] == 'e' || s[i] == 'E')) {
            std::size_t j = i + 1;
            if (j < end && (s[j] == '+' || s[j] == '-')) ++j;
            if (j < end && IsAsciiDigit(s[j])) {
                real = true;
                i = j;
                while (i < end && IsAsciiDigit(s[i])) ++i;
            }
        }
        if (i < end && (IsNameByte(s[i]) || s[i] == '#' || s[i] == '!' || s[i] == '@' || s[i] == '%')) {
            Refuse(file, begin, "the number " + std::string(s.substr(begin, i + 1 - begin)) + " is not understood");
        }
        double d = 0;
        try {
            ParseNumber(s.substr(begin, i - begin), d);
        } catch (const ReverseError&) {
            Refuse(file, begin, "the number " + std::string(s.substr(begin, i - begin)) + " is not understood");
        }
        if (!real && d <= 32767) value = VbValue::Integer(static_cast<int32_t>(d));
        else if (!real && d <= 2147483647.0) value = VbValue::Long(static_cast<int32_t>(d));
        else value = VbValue::Double(d);
    }
    numbers.push_back(value);
    Push(TokKind::kNumber, file, begin, i, VbOp::kNone, numbers.size() - 1);
}

void VbProgram::Lex(uint32_t file, std::size_t begin, std::size_t end, bool in_block, bool comments) {
    const std::string_view s = files[file].text;
    std::size_t i = begin;
    const auto line_end = [&](std::size_t at) -> std::size_t {  // past the line end at `at`, or 0
        if (s[at] == '\n') return at + 1;
        if (s[at] == '\r') return at + 1 < end && s[at + 1] == '\n' ? at + 2 : at + 1;
        return 0;
    };
    while (i < end) {
        const char c = s[i];
        switch (kByteClasses[static_cast<unsigned char>(c)]) {
            case kBlank:
                ++i;
                continue;
            case kLineEnd: {
                const std::size_t next = line_end(i);
                Push(TokKind::kLineEnd, file, i, next);
                i = next;
                continue;
            }
            case kLetter: {
                std::size_t j = i + 1;
                while (j < end && kByteClasses[static_cast<unsigned char>(s[j])] <= kUnderscore) ++j;
                const std::size_t name = NameIndex(s.substr(i, j - i));
                if (name == rem_name && comments) {
                    i = FindLineEnd(s, j, end);
                    continue;
                }
                Push(TokKind::kName, file, i, j, VbOp::kNone, name);
                i = j;
                continue;
            }
            case kDigit:
                LexNumber(file, i, end);
                continue;
            case kQuote: {
                // The literal is kept as its span of the source; its value is
                // made once, when the parser takes it. The conversion's own
                // joins of one literal to the next over lines are taken into
                // the same token, where reading them as one gives the same
                // tree.
                bool doubled = false;
                const std::size_t close = CloseLiteral(file, i, end, in_block, doubled);
                std::size_t flags = 0;
                std::size_t joins = 0;
                std::size_t token_end = close + 1;
                const auto at_join = [&](std::size_t q, std::string_view join) {
                    return end - q >= join.size() && s.compare(q, join.size(), join) == 0;
                };
                if (at_join(close, kAspStringLineJoin) && TextJoinMayStart()) {
                    // Each piece taken is followed by a join; the token ends
                    // after the last join's vbcrlf, and the '&' after it is
                    // read as ever.
                    flags = kLiteralTextJoins;
                    for (std::size_t q = close; at_join(q, kAspStringLineJoin);) {
                        ++joins;
                        token_end = q + kTextJoinHead.size();
                        q = CloseLiteral(file, q + kAspStringLineJoin.size() - 1, end, in_block, doubled);
                    }
                } else if (at_join(close, kResponseWriteLineJoin) && comments && WriteJoinMayStart()) {
                    // Each join ends a statement and starts the next; a piece
                    // is taken when a join or the statement's plain end
                    // ('" & vbcrlf)' or '")', then the line's end) follows it.
                    flags = kLiteralWriteJoins;
                    for (std::size_t q = close; at_join(q, kResponseWriteLineJoin);) {
                        bool piece_doubled = false;
                        const std::size_t next =
                            CloseLiteral(file, q + kResponseWriteLineJoin.size() - 1, end, in_block, piece_doubled);
                        if (!at_join(next, kResponseWriteLineJoin) && !PlainWriteEnd(s, next, end)) break;
                        doubled = doubled || piece_doubled;
                        ++joins;
                        q = next;
                        token_end = next + 1;
                    }
                }
                if (joins == 0) flags = 0;
                Push(TokKind::kString, file, i, token_end, VbOp::kNone,
                     (doubled ? kLiteralDoubled : 0) | flags | (joins << kLiteralJoinShift));
                i = token_end;
                continue;
            }
            case kUnderscore: {
                // A continuation: '_', blanks, and the line's end, all skipped
                // (after a blank or not: "a" &_ is one too).
                std::size_t j = i + 1;
                while (j < end && (s[j] == ' ' || s[j] == '\t')) ++j;
                const std::size_t next = j < end ? line_end(j) : 0;
                if (next == 0) Refuse(file, i, "a '_' continues a line only before the line's end");
                i = next;
                continue;
            }
            case kApostrophe:
                if (comments) {
                    i = FindLineEnd(s, i, end);
                    continue;
                }
                // In <%= %>: no comment, a stray byte.
                Push(TokKind::kOp, file, i, i + 1, static_cast<VbOp>(c));
                ++i;
                continue;
            case kColon:
                Push(TokKind::kColon, file, i, i + 1);
                ++i;
                continue;
            case kHash: {
                // A date literal: up to the next '#' on the line.
                std::size_t j = i + 1;
                while (j < end && s[j] != '#' && s[j] != '\n' && s[j] != '\r') ++j;
                if (j >= end || s[j] != '#') Refuse(file, i, "dates are not understood");
                Push(TokKind::kDate, file, i, j + 1);
                i = j + 1;
                continue;
            }
            case kAngle: {
                VbOp op = static_cast<VbOp>(c);
                std::size_t j = i + 1;
                if (j < end && s[j] == '=') op = c == '<' ? VbOp::kLessOrEqual : VbOp::kGreaterOrEqual, ++j;
                else if (c == '<' && j < end && s[j] == '>') op = VbOp::kNotEqual, ++j;
                Push(TokKind::kOp, file, i, j, op);
                i = j;
                continue;
            }
            case kAmpersand:
                if (i + 1 < end && (s[i + 1] | 0x20) != 'h' && (s[i + 1] | 0x20) != 'o') {
                    Push(TokKind::kOp, file, i, i + 1, static_cast<VbOp>(c));
                    ++i;
                    continue;
                }
                if (i + 1 < end) {
                    LexNumber(file, i, end);
                    continue;
                }
                Push(TokKind::kOp, file, i, i + 1, static_cast<VbOp>(c));
                ++i;
                continue;
            case kDot:
                if (i + 1 < end && IsAsciiDigit(s[i + 1]) &&
                    (tokens.empty() || tokens.back().kind != TokKind::kName || tokens.back().end != i)) {
                    LexNumber(file, i, end);
                    continue;
                }
                Push(TokKind::kOp, file, i, i + 1, static_cast<VbOp>(c));
                ++i;
                continue;
            case kOperator:
                Push(TokKind::kOp, file, i, i + 1, static_cast<VbOp>(c));
                ++i;
                continue;
            case kStray:
                break;
        }
        if (c == '%' && i + 1 < end && s[i + 1] == '>') Refuse(file, i, "'%>' outside an ASP block");
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b >= 0x7F) {
            char shown[40];
            std::snprintf(shown, sizeof shown, "unexpected byte 0x%02X in the code", b);
            Refuse(file, i, shown);
        }
        Refuse(file, i, "unexpected '" + std::string(1, c) + "' in the code");
    }
}

}  // namespace quillvane
