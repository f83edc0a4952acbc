// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/reverse/asp_page.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/reverse/reverse_error.h"
#include "engine/common/vbscript_words.h"

namespace quillvane {

namespace {

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The test of `at` comes first because the subtraction is unsigned: with `at` past the end it
// would wrap to a huge length, and substr would throw.
bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix) {
    return at <= text.size() && text.size() - at >= prefix.size() &&
           EqualNoCase(text.substr(at, prefix.size()), prefix);
}

// Gives `end` when nothing but blanks is left, so a caller has to compare the result with its
// bound before it reads the byte there.
std::size_t SkipBlanks(std::string_view text, std::size_t at, std::size_t end) {
    while (at < end && IsBlank(text[at])) ++at;
    return at;
}

// When a "<!--" opens at `at` and its first bytes after blanks are
// "#include" (in any case), where that '#' is; else npos. In an ASP page no
// other directive is the server's: <!-- #echo -->, <!-- ### --> are text.
std::size_t DirectiveHash(std::string_view text, std::size_t at) {
    // compare cuts its range at the end of the text, so a short tail such as "<!-" is merely
    // unequal.
    if (text.compare(at, 4, "<!--") != 0) return std::string_view::npos;
    const std::size_t k = SkipBlanks(text, at + 4, text.size());
    // The byte after "#include" is not judged here: "<!--#includes" also yields a position, and
    // ReadInclude then refuses it.
    return StartsWithNoCase(text, k, "#include") ? k : std::string_view::npos;
}

}  // namespace

// A UTF-8 byte order mark and blanks may precede the '<'. Empty or blank input gives false.
bool BeginsWithMarkup(std::string_view source) {
    std::size_t i = 0;
    if (source.starts_with("\xEF\xBB\xBF")) i = 3;
    while (i < source.size() && IsBlank(source[i])) ++i;
    return i < source.size() && source[i] == '<';
}

// Finds the first "<%" or include comment without regard to code literals around it, so a hit in a
// string such as "<%" still has to be weighed by IsPage. A server-side "<script" is not looked
// for.
std::size_t FindPageSyntax(std::string_view source) {
    for (std::size_t at = source.find('<'); at != std::string_view::npos; at = source.find('<', at + 1)) {
        if (at + 1 < source.size() && source[at + 1] == '%') return at;
        if (DirectiveHash(source, at) != std::string_view::npos) return at;
    }
    return std::string_view::npos;
}

// Tells a page from bare VBScript. Source that opens with '<' is a page at once; other source
// needs page syntax outside string literals and comments. So x = "<%" is code, while Hello <%= x
// %> is a page.
bool IsPage(std::string_view source) {
    if (BeginsWithMarkup(source)) return true;
    const std::size_t first = FindPageSyntax(source);
    // Without any page syntax the scan below could not succeed; with it, `first` spares the
    // earlier '<' bytes the directive test.
    if (first == std::string_view::npos) return false;
    // Code's literals and comments end with their line.
    bool in_string = false;
    bool in_comment = false;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (c == '\n' || c == '\r') {
            in_string = in_comment = false;
        } else if (in_comment) {
        } else if (c == '"') {
            // A doubled quote inside a literal flips the state twice and leaves it unchanged, so
            // "" needs no case of its own.
            in_string = !in_string;
        } else if (in_string) {
        } else if (c == '\'') {
            // Reached only outside a literal, so the apostrophe in "it's" opens no comment.
            in_comment = true;
        } else if (c == '<' && i >= first &&
                   ((i + 1 < source.size() && source[i + 1] == '%') ||
                    DirectiveHash(source, i) != std::string_view::npos)) {
            return true;
        }
    }
    return false;
}

// Hands out the source in order, one piece a call, and returns false at the end. For ab<%=x%> the
// first call gives text 0..2 and sets pos_ to 2; the second gives the expression 5..6 and sets
// pos_ to 8, the size; the third returns false.
bool AspPageReader::Next(AspPiece& piece) {
    if (has_pending_include_) {
        piece = pending_include_;
        pos_ = pending_end_;
        has_pending_include_ = false;
        return true;
    }
    if (pos_ >= source_.size()) return false;
    AspPiece include;
    std::size_t include_end = 0;
    const std::size_t open = FindPieceStart(pos_, include, include_end);
    // A nonzero end means an include or a server-side script was already read whole; zero means a
    // "<%" block at `open`, or no further piece.
    if (include_end != 0) {
        if (open == pos_) {
            piece = include;
            pos_ = include_end;
            return true;
        }
        // Text stands before the piece just read, so the text goes out first and the piece waits
        // for the next call, which need not parse it again.
        pending_include_ = include;
        pending_end_ = include_end;
        has_pending_include_ = true;
    } else if (open == pos_) {
        ReadBlock(open, piece);
        return true;
    }
    // With nothing more to find, `open` is the source's size and the text runs to the end.
    piece = AspPiece{AspPieceKind::kText, pos_, open, pos_, false};
    pos_ = open;
    return true;
}

// Returns where the next piece that is not text begins, or the size. A block is only located, for
// ReadBlock to read later; an include or script is read into `include`, with `include_end` set
// just past it.
std::size_t AspPageReader::FindPieceStart(std::size_t from, AspPiece& include,
                                          std::size_t& include_end) const {
    const char* const s = source_.data();
    const std::size_t n = source_.size();
    std::size_t at = from;
    include_end = 0;
    for (;;) {
        const void* hit = std::memchr(s + at, '<', n - at);
        if (hit == nullptr) return n;
        at = static_cast<std::size_t>(static_cast<const char*>(hit) - s);
        if (at + 1 < n && s[at + 1] == '%') return at;
        if (const std::size_t hash = DirectiveHash(source_, at); hash != std::string_view::npos) {
            include_end = ReadInclude(at, hash, include);
            return at;
        }
        // The byte after the name must end it, so that "<scripts>" stays text.
        if (StartsWithNoCase(source_, at, "<script") &&
            (at + 7 == n || IsBlank(s[at + 7]) || s[at + 7] == '>')) {
            // The first '>' counts as the tag's end, even one within a quoted value.
            const void* gt = std::memchr(s + at, '>', n - at);
            const std::size_t tag_end =
                gt == nullptr ? n : static_cast<std::size_t>(static_cast<const char*>(gt) - s);
            if (const std::size_t end = ReadScript(at, tag_end, include); end != 0) {
                include_end = end;
                return at;
            }
        }
        // A '<' that opens no piece is passed by one byte, not by its whole tag, so a "<%=" inside
        // a client script's src is still found.
        ++at;
    }
}

// Reads a server-side script and returns the position after its closing tag. Zero means the script
// is not the server's and stays text; a real end is past `open`, so it cannot be zero.
std::size_t AspPageReader::ReadScript(std::size_t open, std::size_t tag_end, AspPiece& piece) const {
    const std::size_t n = source_.size();
    // Only a script with a runat attribute is the server's: any other is
    // text, whatever its attributes hold (<script src="<%= u %>">).
    bool names_runat = false;
    // A quick search for the bytes anywhere in the tag, which also matches a name like data-runat;
    // the attribute loop below settles it. It lets client scripts through before their attributes
    // can be refused.
    for (std::size_t k = open + 7; k + 5 <= std::min(tag_end, n) && !names_runat; ++k) {
        names_runat = StartsWithNoCase(source_, k, "runat");
    }
    if (!names_runat) return 0;
    if (tag_end >= n) RefuseAt(open, "the '<script' tag is never closed by '>'");
    // The attributes: name, then maybe = and a value, quoted or not.
    std::string_view runat;
    std::string_view language;
    bool has_runat = false;
    std::size_t k = open + 7;
    while (k < tag_end) {
        k = SkipBlanks(source_, k, tag_end);
        // A '/' where a name would start ends the attributes. The one in type="text/vbscript" is
        // consumed with its value.
        if (k >= tag_end || source_[k] == '/') break;
        const std::size_t name_begin = k;
        while (k < tag_end && !IsBlank(source_[k]) && source_[k] != '=' && source_[k] != '/') ++k;
        const std::string_view name = source_.substr(name_begin, k - name_begin);
        k = SkipBlanks(source_, k, tag_end);
        std::string_view value;
        if (k < tag_end && source_[k] == '=') {
            k = SkipBlanks(source_, k + 1, tag_end);
            if (k < tag_end && (source_[k] == '"' || source_[k] == '\'')) {
                const char quote = source_[k];
                const std::size_t close = source_.find(quote, k + 1);
                // The search runs over the whole source, so a quote found beyond the tag's end
                // belongs to something else and counts as missing.
                if (close == std::string_view::npos || close > tag_end) {
                    RefuseAt(open, "server-side script not understood: an attribute's quote is never closed");
                }
                value = source_.substr(k + 1, close - k - 1);
                k = close + 1;
            } else {
                const std::size_t value_begin = k;
                while (k < tag_end && !IsBlank(source_[k])) ++k;
                value = source_.substr(value_begin, k - value_begin);
            }
        }
        if (EqualNoCase(name, "runat")) {
            has_runat = true;
            runat = value;
        } else if (EqualNoCase(name, "language") || EqualNoCase(name, "type")) {
            // language and type share one variable, so the later of the two decides. With neither,
            // the script is accepted as VBScript.
            language = value;
        }
    }
    if (!has_runat) return 0;
    // A bare runat has an empty value and is refused here too.
    if (!EqualNoCase(runat, "server")) {
        RefuseAt(open, "a '<script runat=...>' other than runat=\"server\" is not understood");
    }
    if (!language.empty() && !EqualNoCase(language, "VBScript") && !EqualNoCase(language, "text/vbscript")) {
        RefuseAt(open, "the server-side script is written in " + std::string(language) + ", not VBScript");
    }
    // The first "</script" after the tag ends the code, even one inside a VBScript string.
    for (std::size_t at = tag_end + 1; at + 8 <= n; ++at) {
        if (source_[at] == '<' && StartsWithNoCase(source_, at, "</script")) {
            const std::size_t gt = source_.find('>', at);
            if (gt == std::string_view::npos) break;
            piece = AspPiece{AspPieceKind::kScript, tag_end + 1, at, open, false};
            return gt + 1;
        }
    }
    // The function has no return after this call, so RefuseAt must not come back.
    RefuseAt(open, "no '</script>' closes the server-side script opened here");
}

// Reads an include whose '#' DirectiveHash has found, and returns the position after "-->". Blanks
// are allowed between its parts.
std::size_t AspPageReader::ReadInclude(std::size_t open, std::size_t hash, AspPiece& piece) const {
    const std::size_t n = source_.size();
    // Since DirectiveHash matched "#include", this stops longer words such as "#includes". The
    // message quotes at most 20 bytes of the word.
    if (!StartsWithNoCase(source_, hash, "#include") ||
        (hash + 8 < n && !IsBlank(source_[hash + 8]))) {
        std::size_t word_end = hash + 1;
        while (word_end < n && word_end - hash < 20 && !IsBlank(source_[word_end]) &&
               source_[word_end] != '-') {
            ++word_end;
        }
        RefuseAt(open, "server-side directive '" + std::string(source_.substr(hash, word_end - hash)) +
                           "' is not supported (only #include is)");
    }
    // The checks below read on as if this did not return, which holds only while RefuseAt leaves
    // the function.
    const auto not_understood = [&] {
        RefuseAt(open, "server-side include not understood: expected file=\"...\" or virtual=\"...\" "
                       "and '-->'");
    };
    std::size_t at = SkipBlanks(source_, hash + 8, n);
    bool is_virtual = false;
    if (StartsWithNoCase(source_, at, "file")) {
        at += 4;
    } else if (StartsWithNoCase(source_, at, "virtual")) {
        is_virtual = true;
        at += 7;
    } else {
        not_understood();
    }
    at = SkipBlanks(source_, at, n);
    if (at >= n || source_[at] != '=') not_understood();
    at = SkipBlanks(source_, at + 1, n);
    if (at >= n || source_[at] != '"') not_understood();
    const std::size_t path_begin = at + 1;
    const std::size_t quote = source_.find('"', path_begin);
    if (quote == std::string_view::npos) not_understood();
    const std::string_view path = source_.substr(path_begin, quote - path_begin);
    // These bytes show that the quote found is not the path's own: in file="a.inc --> <p
    // class="x"> it would be the one after class=, and the path would hold "-->".
    if (path.empty() || path.find_first_of("\r\n<>") != std::string_view::npos) not_understood();
    at = SkipBlanks(source_, quote + 1, n);
    if (source_.compare(at, 3, "-->") != 0) not_understood();
    // The piece's range is the path between the quotes; `open` keeps the start of the comment.
    piece = AspPiece{AspPieceKind::kInclude, path_begin, quote, open, is_virtual};
    return at + 3;
}

// Reads the block at `open` and moves pos_ past it itself, unlike the const readers, which return
// the end to Next.
void AspPageReader::ReadBlock(std::size_t open, AspPiece& piece) {
    std::size_t inside = open + 2;
    AspPieceKind kind = AspPieceKind::kCode;
    // The '=' has to follow "<%" directly: "<% =" is read as code, whereas '@' may come after
    // blanks.
    if (inside < source_.size() && source_[inside] == '=') {
        kind = AspPieceKind::kExpression;
        ++inside;
    } else if (const std::size_t at = SkipBlanks(source_, inside, source_.size());
               at < source_.size() && source_[at] == '@') {
        // "<%@" and "<% @" alike.
        kind = AspPieceKind::kDirective;
        inside = at + 1;
    }
    // The first "%>" closes the block, even within a string or comment of the code. Starting at
    // `inside` keeps "<%>" from closing itself with its own '%'.
    const std::size_t close = source_.find("%>", inside);
    if (close == std::string_view::npos) RefuseAt(open, "no '%>' closes the ASP block opened here");
    // The server may put a file in an include's place even here, inside the
    // code; what the code would then be is not known.
    const char* const s = source_.data();
    for (const void* hit = std::memchr(s + inside, '#', close - inside); hit != nullptr;) {
        const std::size_t hash = static_cast<std::size_t>(static_cast<const char*>(hit) - s);
        if (StartsWithNoCase(source_, hash, "#include")) {
            std::size_t k = hash;
            while (k > inside && IsBlank(s[k - 1])) --k;
            // k has stepped back over the blanks before '#'. The bound keeps the four bytes of
            // "<!--" within the block, and a "#include" without them passes as code.
            if (k >= inside + 4 && source_.compare(k - 4, 4, "<!--") == 0) {
                RefuseAt(k - 4, "server-side include inside an ASP block is not supported");
            }
        }
        hit = std::memchr(s + hash + 1, '#', close - hash - 1);
    }
    piece = AspPiece{kind, inside, close, open, false};
    pos_ = close + 2;
}

// Reads the name=value pairs in begin..end and returns the language value as a view into `source`,
// empty when none is named. `value_at` is written only when a language is found, so the caller has
// to set it beforehand if it reads it regardless.
std::string_view DirectiveLanguage(std::string_view source, std::size_t begin, std::size_t end,
                                   std::size_t& value_at) {
    std::string_view language;
    std::size_t at = SkipBlanks(source, begin, end);
    while (at < end) {
        const std::size_t name_begin = at;
        while (at < end && !IsBlank(source[at]) && source[at] != '=') ++at;
        const std::string_view name = source.substr(name_begin, at - name_begin);
        at = SkipBlanks(source, at, end);
        // An empty name comes from a stray '=', and a name without '=' is refused as well.
        if (name.empty() || at >= end || source[at] != '=') {
            RefuseAt(name_begin, "expected name=value in the '<%@' directive");
        }
        at = SkipBlanks(source, at + 1, end);
        std::size_t value_begin = at;
        std::size_t value_end = at;
        if (at < end && (source[at] == '"' || source[at] == '\'')) {
            // The search is not bounded by `end`, so a quote found past the directive has to be
            // rejected below.
            const std::size_t close = source.find(source[at], at + 1);
            if (close == std::string_view::npos || close >= end) {
                RefuseAt(at, "a value in the '<%@' directive is not closed");
            }
            value_begin = at + 1;
            value_end = close;
            at = close + 1;
        } else {
            while (at < end && !IsBlank(source[at])) ++at;
            value_end = at;
        }
        if (EqualNoCase(name, "language")) {
            // For language="VBScript" starting at 0, the value is 10..18 without its quotes and
            // `value_at` is 10. Should the name occur twice, the last one stands.
            language = source.substr(value_begin, value_end - value_begin);
            value_at = value_begin;
        }
        at = SkipBlanks(source, at, end);
    }
    return language;
}

}  // namespace quillvane
