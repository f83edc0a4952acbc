// SPDX-License-Identifier: GPL-3.0-or-later
// An ASP page as the pieces it is made of, in order: text written as it
// stands, the blocks between "<%" and the first "%>" after it (code,
// <%= expression %>, <%@ directive %>), and the server-side includes that the
// server puts in the page's place before it runs anything. Text the server
// would run rather than write in any other way (other "<!--#" directives,
// <script runat=...>, an include inside a block) is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quillvane {

enum class AspPieceKind : uint8_t { kText, kCode, kExpression, kDirective, kInclude, kScript };

struct AspPiece {
    AspPieceKind kind = AspPieceKind::kText;
    std::size_t begin = 0;  // text: its bytes; block: its inside, after "<%", "<%=" or "<%@";
                            // include: the path between its quotes; script: its code
                            // (<script runat="server">, in VBScript)
    std::size_t end = 0;    // text: one past its end; block: where its "%>" starts;
                            // include: the path's closing quote
    std::size_t at = 0;     // where the piece starts in the page ("<%", "<!--")
    bool virtual_path = false;  // include: virtual= (else file=)
};

// True when the first byte after blanks (space, tab, CR, LF) and a UTF-8 byte
// order mark is '<'.
bool BeginsWithMarkup(std::string_view source);

// Where the source's first ASP block ("<%") or server-side directive
// ("<!--#") starts, or npos when it holds none.
std::size_t FindPageSyntax(std::string_view source);

// Whether the source is read as a page rather than as bare code, decided once
// before it is read: it begins with markup, or an ASP block or a server-side
// directive stands outside the string literals and comments of code.
bool IsPage(std::string_view source);

class AspPageReader {
public:
    explicit AspPageReader(std::string_view source) : source_(source) {}
    // The next piece, or false at the end of the page. Throws ReverseError.
    bool Next(AspPiece& piece);

private:
    // The next "<%" or server-side include at or after `from`, or the end of
    // the page; refuses server-side text met on the way. At an include it
    // reads it into `include` and sets `include_end` past its "-->" (else 0).
    std::size_t FindPieceStart(std::size_t from, AspPiece& include, std::size_t& include_end) const;
    void ReadBlock(std::size_t open, AspPiece& piece);
    // Reads the server-side script at `open` ("<script ... runat=server>")
    // into `piece`; returns one past its "</script>", or 0 when the tag does
    // not run at the server.
    std::size_t ReadScript(std::size_t open, std::size_t tag_end, AspPiece& piece) const;
    // Reads the include directive at `open` ("<!--"); returns one past its "-->".
    std::size_t ReadInclude(std::size_t open, std::size_t hash, AspPiece& piece) const;

    std::string_view source_;
    std::size_t pos_ = 0;
    AspPiece pending_include_;
    std::size_t pending_end_ = 0;
    bool has_pending_include_ = false;
};

// The language a <%@ %> directive names (its Language attribute), or an
// empty view when it names none; `begin` and `end` bound the directive's
// inside. Sets `value_at` to where the value starts. Throws ReverseError when
// the directive cannot be read.
std::string_view DirectiveLanguage(std::string_view source, std::size_t begin, std::size_t end,
                                   std::size_t& value_at);

}  // namespace quillvane
