// Byte-string operations the engine is written in. Each works on raw bytes:
// no locale, no encoding; bytes of 128 and above are ordinary bytes.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/byte_scan.h"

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

// Deletes every byte that is one of kBytes; the others keep their order.
// Gives the same text as deleting each of the bytes in turn, in one pass.
template <char... kBytes>
void RemoveAllOf(std::string& text) {
    using Removed = ByteSet<kBytes...>;
    char* const begin = text.data();
    char* const end = begin + text.size();
    char* out = Removed::Find(begin, end);  // end of the kept text
    const char* in = out;
    while (in < end) {
        // Skip the run of removed bytes at `in`, then slide the kept stretch
        // after it down to `out`.
        in = Removed::Skip(in, end);
        const char* const stop = Removed::Find(in, end);
        const std::size_t keep = static_cast<std::size_t>(stop - in);
        std::memmove(out, in, keep);
        out += keep;
        in = stop;
    }
    text.resize(static_cast<std::size_t>(out - begin));
}


// Deletes every run of 1 to `max_run` spaces that has a '>' directly before
// it and a '<' directly after it; longer runs stay whole. This is the result
// of replacing ">" + k spaces + "<" by "><" for k = 1 .. max_run in turn,
// computed in one pass.
void RemoveSpacesBetweenTags(std::string& text, std::size_t max_run);

// Index of the first byte of `text` that is in `set`, or -1.
int FindOneOf(std::string_view text, std::string_view set);

// A-Z to a-z, in place.
void MakeLower(std::string& text);

}  // namespace quillvane
