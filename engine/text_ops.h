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

// Replaces every occurrence of `from` by `to`, scanning left to right and
// resuming after each inserted text, so occurrences never overlap and the
// inserted text is never scanned again. An empty `from` changes nothing.
// Returns the number of replacements.
std::size_t ReplaceAll(std::string& text, std::string_view from, std::string_view to);

// The text as a VBScript string literal holds it: every quote doubled, then
// every "%>" split as %" & "> so that it cannot end the ASP block. Gives the
// same bytes as ReplaceAll of "\"" by "\"\"" followed by ReplaceAll of "%>",
// in one pass.
std::string EscapeForLiteral(std::string_view text);

// `text` without its leading and trailing trim bytes.
std::string_view Trimmed(std::string_view text);

// The text passes of a re-wrapped body in one pass over `text`: deletes CR
// and LF (and, with `strip`, TAB), and with `strip` also every run of 1 to
// `max_run` spaces between a '>' and a '<' that remains once those bytes are
// gone. Gives the text of deleting each of those bytes in turn followed,
// with `strip`, by replacing ">" + k spaces + "<" with "><" for k = 1 ..
// max_run in turn (a deleted run leaves "><", so no run grows: each maximal
// run is judged once). Returns true when a deleted byte stood between a '%'
// and a '>' that now meet, so that the text may hold a "%>" that was not
// there before.
bool RemoveLineBreaksAndStrip(std::string& text, bool strip, std::size_t max_run);

// Index of the first byte of `text` that is in `set`, or -1.
int FindOneOf(std::string_view text, std::string_view set);

// A-Z to a-z, in place.
void MakeLower(std::string& text);

}  // namespace quillvane
