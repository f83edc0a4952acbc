// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/reverse/vbscript_scanner.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/common/ascii.h"
#include "engine/common/byte_scan.h"
#include "engine/reverse/reverse_error.h"

namespace quillvane {

namespace {


// What a byte may start, looked up once per token.
enum ByteClass : uint8_t {
    kStray,
    kBlank,
    kLetter,
    kDigit,
    kQuote,
    kLf,
    kCr,
    kApostrophe,
    kUnderscore,
    kAmpersand,
    kHash,
    kPunctuation,  // a token of its own; its kind is in kPunctuationKinds
};

struct ByteTables {
    std::array<ByteClass, 256> classes{};
    std::array<TokenKind, 256> punctuation{};
    std::array<bool, 256> name_bytes{};
};

constexpr ByteTables kTables = [] {
    ByteTables t{};
    for (int i = 0; i < 256; ++i) {
        const char c = static_cast<char>(i);
        const auto at = static_cast<std::size_t>(i);
        t.name_bytes[at] = IsNameByte(c);
        t.classes[at] = IsAsciiLetter(c) ? kLetter : IsAsciiDigit(c) ? kDigit : kStray;
    }
    t.classes[' '] = kBlank;
    t.classes['\t'] = kBlank;
    t.classes['"'] = kQuote;
    t.classes['\n'] = kLf;
    t.classes['\r'] = kCr;
    t.classes['\''] = kApostrophe;
    t.classes['_'] = kUnderscore;
    t.classes['&'] = kAmpersand;
    t.classes['#'] = kHash;
    const std::pair<char, TokenKind> punctuation[] = {
        {'-', TokenKind::kMinus},     {'+', TokenKind::kPlus},   {'(', TokenKind::kOpenParen},
        {')', TokenKind::kCloseParen}, {'=', TokenKind::kEquals}, {',', TokenKind::kComma},
        {':', TokenKind::kColon},     {'.', TokenKind::kDot},
    };
    for (const auto& [c, kind] : punctuation) {
        t.classes[static_cast<unsigned char>(c)] = kPunctuation;
        t.punctuation[static_cast<unsigned char>(c)] = kind;
    }
    return t;
}();

// IsNameByte as a table, for the scanner's inner loops.
constexpr bool InName(char c) { return kTables.name_bytes[static_cast<unsigned char>(c)]; }

constexpr bool IsHexDigit(char c) {
    return IsAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
constexpr bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }

// The length of the line end at `at` (CR LF 2, LF or a lone CR 1), or 0.
inline std::size_t LineEndAt(const char* s, std::size_t at, std::size_t end) {
    if (at >= end) return 0;
    if (s[at] == '\n') return 1;
    if (s[at] != '\r') return 0;
    return at + 1 < end && s[at + 1] == '\n' ? 2 : 1;
}

}  // namespace

VbScanner::VbScanner(std::string_view source, std::size_t begin, std::size_t end, bool in_block,
                     bool comments)
    : source_(source), pos_(begin), end_(end), in_block_(in_block), comments_(comments) {
    Advance();
}

void VbScanner::Advance() {
    const char* const s = source_.data();
    const std::size_t end = end_;
    std::size_t at = pos_;
    for (;;) {
        if (at >= end) {
            Set(TokenKind::kEnd, end, end);
            pos_ = end;
            return;
        }
        const char c = s[at];
        switch (kTables.classes[static_cast<unsigned char>(c)]) {
            case kBlank:
                ++at;
                continue;
            case kLetter: {
                std::size_t e = at + 1;
                while (e < end && InName(s[e])) ++e;
                Set(TokenKind::kName, at, e);
                break;
            }
            case kPunctuation:
                Set(kTables.punctuation[static_cast<unsigned char>(c)], at, at + 1);
                break;
            case kQuote:
                ScanString(at);
                return;
            case kLf:
                Set(TokenKind::kLineEnd, at, at + 1);
                break;
            case kCr:
                Set(TokenKind::kLineEnd, at, at + LineEndAt(s, at, end));
                break;
            case kAmpersand: {
                // &H and &O begin a number, whatever follows, as in VBScript:
                // "a"&hdr is not a join with hdr.
                const char next = at + 1 < end ? static_cast<char>(s[at + 1] | 0x20) : '\0';
                if (next != 'h' && next != 'o') {
                    Set(TokenKind::kAmpersand, at, at + 1);
                    break;
                }
                std::size_t e = at + 2;
                while (e < end && (next == 'h' ? IsHexDigit(s[e]) : IsOctalDigit(s[e]))) ++e;
                if (e < end && s[e] == '&') ++e;
                Set(TokenKind::kNumber, at, e);
                break;
            }
            case kHash: {
                // A date literal: up to the next '#' on the line.
                std::size_t e = at + 1;
                while (e < end && s[e] != '#' && s[e] != '\n' && s[e] != '\r') ++e;
                if (e < end && s[e] == '#') {
                    Set(TokenKind::kDateLiteral, at, e + 1);
                } else {
                    Set(TokenKind::kOther, at, at + 1);
                }
                break;
            }
            case kApostrophe:
                if (!comments_) {
                    Set(TokenKind::kOther, at, at + 1);
                    break;
                }
                // A comment runs to the line end, which is the next token.
                pos_ = at;
                SkipRestOfLine();
                return;
            case kUnderscore: {
                // A continuation: '_', blanks, then the line end, all skipped.
                std::size_t e = at + 1;
                while (e < end && (s[e] == ' ' || s[e] == '\t')) ++e;
                if (const std::size_t line_end = LineEndAt(s, e, end); line_end != 0) {
                    at = e + line_end;
                    continue;
                }
                Set(TokenKind::kOther, at, at + 1);
                break;
            }
            case kDigit: {
                std::size_t e = at + 1;
                while (e < end && IsAsciiDigit(s[e])) ++e;
                Set(TokenKind::kNumber, at, e);
                break;
            }
            case kStray:
                Set(TokenKind::kOther, at, at + 1);
                break;
        }
        pos_ = token_.end;
        return;
    }
}

void VbScanner::SkipRestOfLine() {
    const char* const s = source_.data();
    pos_ = static_cast<std::size_t>(ByteSet<'\n', '\r'>::Find(s + pos_, s + end_) - s);
    Advance();
}

void VbScanner::ScanString(std::size_t quote) {
    const char* const s = source_.data();
    const char* const end = s + end_;
    const char* p = s + quote + 1;
    bool doubled = false;
    for (;;) {
        const char* const hit = ByteSet<'"', '\n', '\r'>::Find(p, end);
        if (hit == end) {
            if (in_block_) RefuseAt(end_, "'%>' ends the ASP block inside a string literal");
            RefuseAt(quote, end_, "string literal not closed before the end of the input");
        }
        if (*hit != '"') {
            RefuseAt(quote, static_cast<std::size_t>(hit - s), "string literal not closed before the end of its line");
        }
        if (hit + 1 < end && hit[1] == '"') {
            doubled = true;
            p = hit + 2;
            continue;
        }
        Set(TokenKind::kString, quote, static_cast<std::size_t>(hit + 1 - s));
        token_.doubled_quotes = doubled;
        pos_ = token_.end;
        return;
    }
}

void VbScanner::AppendStringValue(const Token& token, std::string& out) const {
    const char* from = source_.data() + token.begin + 1;
    const char* const end = source_.data() + token.end - 1;
    if (!token.doubled_quotes) {
        out.append(from, static_cast<std::size_t>(end - from));
        return;
    }
    // Each "" is one quote: copy through its first quote, skip the second.
    for (const char* hit = ByteSet<'"'>::Find(from, end); hit != end;
         hit = ByteSet<'"'>::Find(from, end)) {
        out.append(from, static_cast<std::size_t>(hit + 1 - from));
        from = hit + 2;
    }
    out.append(from, static_cast<std::size_t>(end - from));
}

std::string VbScanner::Describe(const Token& token) const {
    switch (token.kind) {
        case TokenKind::kName:
        case TokenKind::kNumber:
        case TokenKind::kDateLiteral:
            return "'" + std::string(Text(token)) + "'";
        case TokenKind::kString:
            return "a string literal";
        case TokenKind::kLineEnd:
            return "the end of the line";
        case TokenKind::kEnd:
            return in_block_ ? "'%>'" : "the end of the input";
        case TokenKind::kOther:
            break;
        default:
            return "'" + std::string(Text(token)) + "'";
    }
    const char c = source_[token.begin];
    if (c == '%' && token.begin + 1 < source_.size() && source_[token.begin + 1] == '>') return "'%>'";
    if (c == '<' && token.begin + 1 < source_.size() && source_[token.begin + 1] == '%') return "'<%'";
    if (c == '\'') return "\"'\"";
    const auto b = static_cast<unsigned char>(c);
    if (b > 32 && b < 127) return "'" + std::string(1, c) + "'";
    char hex[16];
    std::snprintf(hex, sizeof hex, "byte 0x%02X", b);
    return hex;
}

}  // namespace quillvane
