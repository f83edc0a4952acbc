// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/asp_page.h"

#include <cstring>

#include "engine/reverse_error.h"
#include "engine/vbscript_words.h"

namespace quillvane {

namespace {

// Cuts an ASP page into text and blocks by moving one position, pos_, through the source. Each
// call to Next looks for the next "<%" from there: when it lies ahead, the bytes before it become
// a text piece, and when it is right at pos_, ReadBlock takes the block and moves past its "%>".
// Pieces hold offsets into the source, not copies. Text met on the way that a server would run
// goes to RefuseAt.
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix) {
    return text.size() - at >= prefix.size() && EqualNoCase(text.substr(at, prefix.size()), prefix);
}

}  // namespace

bool IsAspPage(std::string_view source) {
    std::size_t i = 0;
    if (source.starts_with("\xEF\xBB\xBF")) i = 3;
    while (i < source.size() && IsBlank(source[i])) ++i;
    return i < source.size() && source[i] == '<';
}

bool AspPageReader::Next(AspPiece& piece) {
    if (pos_ >= source_.size()) return false;
    const std::size_t open = FindBlockStart(pos_);
    // A text piece is never empty. For "a<%b%>" the first call gives text 0 to 1, the second gives
    // code 3 to 4, and the third finds pos_ at 6 and ends.
    if (open == pos_) {
        ReadBlock(open, piece);
    } else {
        piece = AspPiece{AspPieceKind::kText, pos_, open};
        pos_ = open;
    }
    return true;
}

// The next "<%" at or after `from`, or the end of the page; refuses the tags
// of server-side text met on the way.
std::size_t AspPageReader::FindBlockStart(std::size_t from) const {
    const char* const s = source_.data();
    const std::size_t n = source_.size();
    std::size_t at = from;
    for (;;) {
        const void* hit = std::memchr(s + at, '<', n - at);
        if (hit == nullptr) return n;
        at = static_cast<std::size_t>(static_cast<const char*>(hit) - s);
        if (at + 1 < n && s[at + 1] == '%') return at;
        if (source_.compare(at, 4, "<!--") == 0) {
            std::size_t k = at + 4;
            while (k < n && IsBlank(s[k])) ++k;
            if (k < n && s[k] == '#') {
                RefuseAt(at, "server-side include '<!--#' is not supported");
            }
        } else if (StartsWithNoCase(source_, at, "<script") &&
                   (at + 7 == n || IsBlank(s[at + 7]) || s[at + 7] == '>')) {
            const void* gt = std::memchr(s + at, '>', n - at);
            const std::size_t tag_end = gt == nullptr ? n : static_cast<std::size_t>(static_cast<const char*>(gt) - s);
            // The bound k + 5 <= tag_end keeps the whole word inside the tag, so a "runat" after
            // the '>' does not count.
            for (std::size_t k = at + 7; k + 5 <= tag_end; ++k) {
                if (StartsWithNoCase(source_, k, "runat")) {
                    RefuseAt(at, "server-side script '<script runat=...>' is not supported");
                }
            }
        }
        ++at;
    }
}

void AspPageReader::ReadBlock(std::size_t open, AspPiece& piece) {
    std::size_t inside = open + 2;
    AspPieceKind kind = AspPieceKind::kCode;
    if (inside < source_.size() && source_[inside] == '=') {
        kind = AspPieceKind::kExpression;
        ++inside;
    } else if (inside < source_.size() && source_[inside] == '@') {
        kind = AspPieceKind::kDirective;
        ++inside;
    }
    // The search starts after the opening marks, so the '%' of "<%" cannot serve as the start of
    // "%>".
    const std::size_t close = source_.find("%>", inside);
    if (close == std::string_view::npos) RefuseAt(open, "no '%>' closes the ASP block opened here");
    piece = AspPiece{kind, inside, close};
    pos_ = close + 2;
}

}  // namespace quillvane
