/*
 * Cuts a byte range of VBScript source into tokens, holding one current token that the caller
 * inspects before moving on. Blanks, continuations and, when comments are enabled, comments are
 * passed over and never become tokens, while line ends do, because they close statements. A token
 * is a kind and a pair of offsets; the value of a string literal is built only when asked for. A
 * literal that does not close on its line is refused with its position, and any other unexpected
 * byte becomes a kOther token that Describe can put into words for a message.
 */
#include "engine/vbscript_scanner.h"

#include <cstdio>
#include <cstring>

#include "engine/byte_scan.h"
#include "engine/reverse_error.h"

namespace quillvane {

namespace {

// Plain ASCII ranges, independent of the locale; a byte above 0x7F is never part of a name and
// ends up as kOther.
constexpr bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsNameByte(char c) { return IsLetter(c) || IsDigit(c) || c == '_'; }

}  // namespace

// Reads the first token at once, so a current token exists as soon as the scanner does. A bad
// string literal at the very start is therefore refused during construction.
VbScanner::VbScanner(std::string_view source, std::size_t begin, std::size_t end, bool in_block,
                     bool comments)
    : source_(source), pos_(begin), end_(end), in_block_(in_block), comments_(comments) {
    Advance();
}

// Each pass either skips something and loops, or sets one token and leaves pos_ just behind it. At
// the end of the range pos_ stays put, so further calls keep giving kEnd.
void VbScanner::Advance() {
    const char* const s = source_.data();
    for (;;) {
        if (pos_ >= end_) {
            Set(TokenKind::kEnd, end_, end_);
            return;
        }
        const std::size_t at = pos_;
        const char c = s[at];
        if (c == ' ' || c == '\t') {
            ++pos_;
            continue;
        }
        // Only a letter starts a name, though digits and '_' may follow: "a1" is one name, while
        // "1a" is the number 1 and then the name a.
        if (IsLetter(c)) {
            std::size_t e = at + 1;
            while (e < end_ && IsNameByte(s[e])) ++e;
            Set(TokenKind::kName, at, e);
            pos_ = e;
            return;
        }
        switch (c) {
            case '"':
                ScanString(at);
                return;
            case '&': Set(TokenKind::kAmpersand, at, at + 1); break;
            case '+': Set(TokenKind::kPlus, at, at + 1); break;
            case '(': Set(TokenKind::kOpenParen, at, at + 1); break;
            case ')': Set(TokenKind::kCloseParen, at, at + 1); break;
            case '=': Set(TokenKind::kEquals, at, at + 1); break;
            case ',': Set(TokenKind::kComma, at, at + 1); break;
            case ':': Set(TokenKind::kColon, at, at + 1); break;
            case '.': Set(TokenKind::kDot, at, at + 1); break;
            case '\n': Set(TokenKind::kLineEnd, at, at + 1); break;
            case '\r':
                // The bounds test keeps a CR at the end of the range from pairing with an LF
                // outside it.
                if (at + 1 < end_ && s[at + 1] == '\n') {
                    Set(TokenKind::kLineEnd, at, at + 2);
                } else {
                    Set(TokenKind::kOther, at, at + 1);
                }
                break;
            case '\'':
                if (!comments_) {
                    Set(TokenKind::kOther, at, at + 1);
                    break;
                }
                // A comment runs to the line end, which is the next token.
                SkipRestOfLine();
                return;
            case '_': {
                // A continuation: '_', blanks, then the line end, all skipped.
                std::size_t e = at + 1;
                while (e < end_ && (s[e] == ' ' || s[e] == '\t')) ++e;
                // No kLineEnd is produced here, so a statement broken after "&" by " _" goes on
                // with the next line's first token.
                if (e < end_ && s[e] == '\n') {
                    pos_ = e + 1;
                    continue;
                }
                if (e + 1 < end_ && s[e] == '\r' && s[e + 1] == '\n') {
                    pos_ = e + 2;
                    continue;
                }
                Set(TokenKind::kOther, at, at + 1);
                break;
            }
            default:
                if (IsDigit(c)) {
                    std::size_t e = at + 1;
                    while (e < end_ && IsDigit(s[e])) ++e;
                    Set(TokenKind::kNumber, at, e);
                    pos_ = e;
                    return;
                }
                Set(TokenKind::kOther, at, at + 1);
                break;
        }
        pos_ = token_.end;
        return;
    }
}

// Needs pos_ at or before end_, since the difference is the length searched.
void VbScanner::SkipRestOfLine() {
    const char* const s = source_.data();
    const void* lf = std::memchr(s + pos_, '\n', end_ - pos_);
    if (lf == nullptr) {
        pos_ = end_;
    } else {
        std::size_t at = static_cast<std::size_t>(static_cast<const char*>(lf) - s);
        // Steps back onto the CR so that Advance sees CR LF whole and gives one kLineEnd; the LF
        // alone would leave the CR counted as part of the comment.
        if (at > pos_ && s[at - 1] == '\r') --at;
        pos_ = at;
    }
    Advance();
}

// Finds the closing quote and relies on RefuseAt not returning, as hit must not be read at the
// end. For "a""b" with its first quote at 0, the quotes at 2 and 3 are a pair, the one at 5
// closes, and the token is [0, 6).
void VbScanner::ScanString(std::size_t quote) {
    const char* const s = source_.data();
    const char* const end = s + end_;
    const char* p = s + quote + 1;
    bool doubled = false;
    for (;;) {
        const char* const hit = ByteSet<'"', '\n'>::Find(p, end);
        if (hit == end) {
            if (in_block_) RefuseAt(end_, "'%>' ends the ASP block inside a string literal");
            RefuseAt(quote, "string literal not closed before the end of the input");
        }
        if (*hit == '\n') RefuseAt(quote, "string literal not closed before the end of its line");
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

// Takes a kString token and appends to out without clearing it. For "a""b" it copies a and one
// quote, skips the second quote, then copies b.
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
    // A kOther token is one byte long, so its neighbour is looked up in the whole source, where it
    // may lie beyond the scanned range.
    if (c == '%' && token.begin + 1 < source_.size() && source_[token.begin + 1] == '>') return "'%>'";
    if (c == '<' && token.begin + 1 < source_.size() && source_[token.begin + 1] == '%') return "'<%'";
    if (c == '\r') return "a carriage return without a line feed";
    if (c == '\'') return "\"'\"";
    // Where char is signed, a byte such as 0xE9 would be negative and print with extra leading F
    // digits without this cast.
    const auto b = static_cast<unsigned char>(c);
    if (b > 32 && b < 127) return "'" + std::string(1, c) + "'";
    char hex[16];
    std::snprintf(hex, sizeof hex, "byte 0x%02X", b);
    return hex;
}

}  // namespace quillvane
