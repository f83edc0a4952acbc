// SPDX-License-Identifier: GPL-3.0-or-later
// An ASP page as the pieces it is made of, in order: text written as it
// stands, and the blocks between "<%" and the first "%>" after it (code,
// <%= expression %>, <%@ directive %>). Text that the server would run rather
// than write (server-side includes, <script runat=...>) is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quillvane {

enum class AspPieceKind : uint8_t { kText, kCode, kExpression, kDirective };

struct AspPiece {
    AspPieceKind kind = AspPieceKind::kText;
    std::size_t begin = 0;  // text: its bytes; block: its inside, after "<%", "<%=" or "<%@"
    std::size_t end = 0;    // text: one past its end; block: where its "%>" starts
};

// True when the first byte after blanks (space, tab, CR, LF) and a UTF-8 byte
// order mark is '<': a page, not bare code.
bool IsAspPage(std::string_view source);

class AspPageReader {
public:
    explicit AspPageReader(std::string_view source) : source_(source) {}
    // The next piece, or false at the end of the page. Throws ReverseError.
    bool Next(AspPiece& piece);

private:
    std::size_t FindBlockStart(std::size_t from) const;
    void ReadBlock(std::size_t open, AspPiece& piece);

    std::string_view source_;
    std::size_t pos_ = 0;
};

}  // namespace quillvane
