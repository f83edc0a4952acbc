// SPDX-License-Identifier: GPL-3.0-or-later
// The lexer: the bytes of code become tokens, by a loop over the bytes (no
// recursion); string literals are found a block of bytes at a time and kept
// as spans.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "engine/common/vbscript_words.h"
#include "engine/reverse/vbscript_program.h"
#include "engine/common/block_scan.h"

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

}  // namespace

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
                // made once, when the parser takes it.
                std::size_t j = i + 1;
                bool doubled = false;
                for (;;) {
                    j = FindQuoteOrLineEnd(s, j, end);
                    if (j >= end && in_block) Refuse(file, end, "'%>' ends the ASP block inside a string literal");
                    if (j >= end) Refuse(file, i, "string literal not closed before the end of the input");
                    if (s[j] != '"') Refuse(file, i, "string literal not closed before the end of its line");
                    if (j + 1 < end && s[j + 1] == '"') {
                        doubled = true;
                        j += 2;
                        continue;
                    }
                    break;
                }
                Push(TokKind::kString, file, i, j + 1, VbOp::kNone, doubled ? 1 : 0);
                i = j + 1;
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
