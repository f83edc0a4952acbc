// SPDX-License-Identifier: GPL-3.0-or-later
// The tokens of the VBScript that ASP pages are written in, read from one
// stretch of the source: the inside of an ASP block, or a whole source of bare
// code. Spaces, tabs, comments and line continuations are skipped. A line
// ends at CR LF, LF or a lone CR, as VBScript ends it: in code, in a comment,
// after a continuation, and inside a string literal, which it leaves open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quillvane {

enum class TokenKind : uint8_t {
    kName,        // a letter, then letters, digits and '_'
    kString,      // "..." with "" for a quote
    kNumber,      // decimal digits, or &H hex and &O octal digits (possibly none)
    kDateLiteral, // #...# on one line
    kAmpersand,
    kMinus,
    kPlus,
    kOpenParen,
    kCloseParen,
    kEquals,
    kComma,
    kColon,
    kDot,
    kLineEnd,     // CR LF, LF or a lone CR
    kEnd,         // the end of the stretch: "%>" of a block, or of the input
    kOther,       // any other byte
};

struct Token {
    TokenKind kind = TokenKind::kEnd;
    std::size_t begin = 0;  // offsets in the whole source
    std::size_t end = 0;
    bool doubled_quotes = false;  // kString: holds at least one ""
};

class VbScanner {
public:
    // Reads source[begin, end). `in_block`: the stretch ends at the "%>" of an
    // ASP block (at `end`), which matters for a literal it cuts. Without
    // `comments` a "'" is a stray byte (in <%= %> it would swallow the ")"
    // that the server puts after the expression).
    VbScanner(std::string_view source, std::size_t begin, std::size_t end, bool in_block,
              bool comments = true);

    const Token& Peek() const { return token_; }
    void Advance();
    // Skips to the end of the current line (for Rem) and reads the token there.
    void SkipRestOfLine();

    std::string_view Text(const Token& token) const {
        return source_.substr(token.begin, token.end - token.begin);
    }
    // The byte right after the token, or '\0' at the end of the stretch.
    char ByteAfter(const Token& token) const {
        return token.end < end_ ? source_[token.end] : '\0';
    }
    // What the token is, for a message: 'Name', a string literal, the end of
    // the line, '%>', byte 0x80 ...
    std::string Describe(const Token& token) const;

    // Appends the bytes that a kString token stands for.
    void AppendStringValue(const Token& token, std::string& out) const;

private:
    void ScanString(std::size_t quote);
    void Set(TokenKind kind, std::size_t begin, std::size_t end) {
        token_.kind = kind;
        token_.begin = begin;
        token_.end = end;
        token_.doubled_quotes = false;
    }

    std::string_view source_;
    std::size_t pos_;
    std::size_t end_;
    bool in_block_;
    bool comments_;
    Token token_;
};

}  // namespace quillvane
