// SPDX-License-Identifier: GPL-3.0-or-later
// Byte-string operations the engine is written in. Each works on raw bytes:
// no locale, no encoding; bytes of 128 and above are ordinary bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillvane {

// TAB, LF, VT, FF, CR and space.
constexpr bool IsTrimByte(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// 1234567 as "1,234,567".
std::string GroupThousands(std::size_t n);

// The text as a VBScript string literal holds it: every quote doubled, then
// every "%>" split as %" & "> so that it cannot end the ASP block. Gives the
// same bytes as replacing every quote by two, then every "%>" by %" & ">
// (left to right, never looking again at what was put in), in one pass.
std::string EscapeForLiteral(std::string_view text);

// The working copy of a re-wrapped body: EscapeForLiteral with CR and LF
// (and, with `strip`, TAB) deleted in the same pass. Deleting them can bring
// a '%' and a '>' together ("%" CR LF ">"); such a pair is split as
// %" & "> like every "%>", or it would end the ASP block inside the literal.
// Gives the same bytes as EscapeForLiteral, then deleting each of the bytes
// in turn, then replacing every "%>" by %" & "> once more.
std::string EscapeForWrapping(std::string_view text, bool strip);

// `text` without its leading and trailing trim bytes.
std::string_view Trimmed(std::string_view text);

// Deletes every run of 1 to `max_run` spaces that has a '>' directly before
// it and a '<' directly after it; longer runs stay whole. This is the result
// of replacing ">" + k spaces + "<" by "><" for k = 1 .. max_run in turn,
// computed in one pass.
void RemoveSpacesBetweenTags(std::string& text, std::size_t max_run);

}  // namespace quillvane
