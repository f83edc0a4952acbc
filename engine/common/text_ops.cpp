// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/common/text_ops.h"

#include <cstring>

#include "engine/common/buffered_appender.h"
#include "engine/common/byte_scan.h"

namespace quillvane {

std::string GroupThousands(std::size_t n) {
    const std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

namespace {

// EscapeForLiteral that also deletes the bytes of kDeleted (none: the plain
// escape). A '%' and a '>' that meet where deleted bytes stood are split as
// %" & "> like every "%>" of the text.
template <char... kDeleted>
std::string EscapeAndDelete(std::string_view text) {
    std::string out;
    // Room for a page dense in quotes; a denser one grows the string.
    out.reserve(text.size() + text.size() / 2 + 16);
    BufferedAppender escaped(out);
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* stretch = begin;  // first byte not yet written
    // Inlined into the scan's loop, so that the appender and the stretch
    // stay in registers.
    const auto visit = [&](const char* hit) __attribute__((always_inline)) {
        if (*hit == '"') {
            // Write through the quote and start the next stretch on it again.
            escaped.Append(stretch, static_cast<std::size_t>(hit + 1 - stretch), end);
            stretch = hit;
        } else if (*hit == '%') {
            if (hit + 1 < end && hit[1] == '>') {
                escaped.Append(stretch, static_cast<std::size_t>(hit + 1 - stretch), end);
                escaped.Append("\" & \"", 5);
                stretch = hit + 1;
            }
        } else if constexpr (sizeof...(kDeleted) > 0) {
            if (hit < stretch) return;  // within a run already passed over
            // The first of a run of deleted bytes; runs are short (a line
            // break, an indent of tabs). The byte before a run is kept as it
            // is, so a '%' there ends the text written so far.
            escaped.Append(stretch, static_cast<std::size_t>(hit - stretch), end);
            const char* const run_end = ByteSet<kDeleted...>::SkipBytewise(hit, end);
            if (hit > begin && hit[-1] == '%' && run_end < end && *run_end == '>') {
                escaped.Append("\" & \"", 5);
            }
            stretch = run_end;
        }
    };
    ByteSet<'"', '%', kDeleted...>::ForEach(begin, end, visit);
    escaped.Append(stretch, static_cast<std::size_t>(end - stretch));
    escaped.Flush();
    return out;
}

}  // namespace

std::string EscapeForLiteral(std::string_view text) { return EscapeAndDelete<>(text); }

std::string EscapeForWrapping(std::string_view text, bool strip) {
    return strip ? EscapeAndDelete<'\r', '\n', '\t'>(text) : EscapeAndDelete<'\r', '\n'>(text);
}

std::string_view Trimmed(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsTrimByte(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && IsTrimByte(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

namespace {

// Moves `size` bytes at `from` down to `to` (to <= from), in a text that
// ends at `end`. Once the two are 16 bytes or more apart and 16 bytes are
// left after the stretch, 16-byte moves may overshoot: they read bytes that
// are there and write only where the text has been read already.
inline void MoveDown(char* to, const char* from, std::size_t size, const char* end) {
    if (to == from) return;
    if (from - to >= 16 && static_cast<std::size_t>(end - from) >= size + 16) {
        for (std::size_t k = 0; k < size; k += 16) std::memcpy(to + k, from + k, 16);
    } else {
        std::memmove(to, from, size);
    }
}

// The first '>' in [from, end) with a space after it, or `end`.
const char* FindGreaterSpace(const char* from, const char* end) {
#if defined(__SSE2__)
    if (end - from >= 17) {
        const char* const last_block = end - 17;
        do {
            const unsigned hits =
                ByteSet<'>'>::Matches(from) & ByteSet<' '>::Matches(from + 1);
            if (hits != 0) return from + __builtin_ctz(hits);
            from += 16;
        } while (from <= last_block);
    }
#endif
    for (; from + 1 < end; ++from) {
        if (from[0] == '>' && from[1] == ' ') return from;
    }
    return end;
}

}  // namespace

void RemoveSpacesBetweenTags(std::string& text, std::size_t max_run) {
    // Removing a run leaves "><" behind, which holds no space, so no run ever
    // grows or appears: each maximal run is judged once, on its own. Bytes
    // move only where a run goes.
    char* const begin = text.data();
    const char* const end = begin + text.size();
    char* out = begin;            // end of the kept text
    const char* kept = begin;     // first byte not yet moved to `out`
    const char* scan = begin;
    while (scan < end) {
        const char* const gt = FindGreaterSpace(scan, end);
        if (gt == end) break;
        const char* const run = gt + 1;
        const char* const run_end = ByteSet<' '>::SkipBytewise(run, end);
        const auto length = static_cast<std::size_t>(run_end - run);
        if (length <= max_run && run_end < end && *run_end == '<') {
            const auto keep = static_cast<std::size_t>(run - kept);
            MoveDown(out, kept, keep, end);
            out += keep;
            kept = run_end;
        }
        scan = run_end;
    }
    const auto rest = static_cast<std::size_t>(end - kept);
    if (out != kept) std::memmove(out, kept, rest);
    out += rest;
    text.resize(static_cast<std::size_t>(out - begin));
}

}  // namespace quillvane
