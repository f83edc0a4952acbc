#include "engine/text_ops.h"

#include <cstring>

#include "engine/buffered_appender.h"
#include "engine/byte_scan.h"

namespace quillvane {

std::size_t ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return 0;
    std::size_t hit = text.find(from.data(), 0, from.size());
    if (hit == std::string::npos) return 0;

    // Copy the stretches between occurrences into a new text, joined by `to`.
    std::string result;
    result.reserve(to.size() > from.size() ? text.size() + text.size() / 8 + to.size()
                                           : text.size());
    std::size_t done = 0;
    std::size_t count = 0;
    while (hit != std::string::npos) {
        result.append(text, done, hit - done);
        result.append(to);
        done = hit + from.size();
        ++count;
        hit = text.find(from.data(), done, from.size());
    }
    result.append(text, done, std::string::npos);
    text.swap(result);
    return count;
}

std::string EscapeForLiteral(std::string_view text) {
    std::string out;
    // Room for a page dense in quotes; a denser one grows the string.
    out.reserve(text.size() + text.size() / 2 + 16);
    BufferedAppender escaped(out);
    const char* const end = text.data() + text.size();
    const char* stretch = text.data();  // first byte not yet written
    ByteSet<'"', '%'>::ForEach(text.data(), end, [&](const char* hit) {
        if (*hit == '"') {
            // Write through the quote and start the next stretch on it again.
            escaped.Append(stretch, static_cast<std::size_t>(hit + 1 - stretch), end);
            stretch = hit;
        } else if (hit + 1 < end && hit[1] == '>') {
            escaped.Append(stretch, static_cast<std::size_t>(hit + 1 - stretch), end);
            escaped.Append("\" & \"", 5);
            stretch = hit + 1;
        }
    });
    escaped.Append(stretch, static_cast<std::size_t>(end - stretch));
    escaped.Flush();
    return out;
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

// The first byte in [from, end) where the strip pass has work: a deleted
// byte, or a '>' followed by a space or a deleted byte (where a run of
// spaces between tags may begin).
template <char... kDeleted>
const char* FindStripStop(const char* from, const char* end) {
    using Deleted = ByteSet<kDeleted...>;
#if defined(__SSE2__)
    if (end - from >= 17) {
        const char* const last_block = end - 17;
        do {
            const unsigned hits = Deleted::Matches(from) |
                                  (ByteSet<'>'>::Matches(from) &
                                   ByteSet<' ', kDeleted...>::Matches(from + 1));
            if (hits != 0) return from + __builtin_ctz(hits);
            from += 16;
        } while (from <= last_block);
    }
#endif
    for (; from < end; ++from) {
        if (Deleted::Contains(*from)) return from;
        if (*from == '>' && from + 1 < end && (from[1] == ' ' || Deleted::Contains(from[1]))) {
            return from;
        }
    }
    return end;
}

// RemoveLineBreaksAndStrip for one set of deleted bytes.
template <char... kDeleted>
bool RemoveAndStrip(std::string& text, bool strip, std::size_t max_run) {
    using Deleted = ByteSet<kDeleted...>;
    char* const begin = text.data();
    const char* const end = begin + text.size();
    char* out = begin;         // end of the kept text
    const char* in = begin;    // first byte not yet looked at
    bool percent_meets_gt = false;
    while (in < end) {
        const char* const stop =
            strip ? FindStripStop<kDeleted...>(in, end) : Deleted::Find(in, end);
        const std::size_t keep = static_cast<std::size_t>(stop - in);
        MoveDown(out, in, keep, end);
        out += keep;
        in = stop;
        if (in == end) break;
        if (*in == '>') {
            *out++ = '>';
            ++in;
            // The spaces after this '>' once the deleted bytes are gone: if a
            // '<' ends them and there are at most max_run, they go with the
            // deleted bytes among them; else the bytes are taken as they come.
#if defined(__SSE2__)
            // A gap shorter than 16 bytes (and than max_run, so its spaces
            // need no count) is measured in one comparison.
            if (end - in >= 16) {
                const unsigned gap = ByteSet<' ', kDeleted...>::Matches(in);
                const auto length = static_cast<std::size_t>(__builtin_ctz(~gap));
                if (length < 16 && length <= max_run) {
                    if (in + length < end && in[length] == '<') {
                        in += length;
                        continue;
                    }
                    // Not between tags: its spaces stay, its deleted bytes
                    // go. No '%' is among them, so no pair forms here.
                    for (const char* const gap_end = in + length; in < gap_end; ++in) {
                        if (*in == ' ') *out++ = ' ';
                    }
                    continue;
                }
            }
#endif
            const char* run_end = in;
            std::size_t spaces = 0;
            while (run_end < end && (*run_end == ' ' || Deleted::Contains(*run_end))) {
                spaces += *run_end == ' ' ? 1 : 0;
                ++run_end;
            }
            if (run_end < end && *run_end == '<' && spaces <= max_run) in = run_end;
            continue;
        }
        // Runs of deleted bytes are short (a line break, an indent of tabs).
        const char* const next = Deleted::SkipBytewise(in, end);
        if (out != begin && out[-1] == '%' && next < end && *next == '>') percent_meets_gt = true;
        in = next;
    }
    text.resize(static_cast<std::size_t>(out - begin));
    return percent_meets_gt;
}

}  // namespace

bool RemoveLineBreaksAndStrip(std::string& text, bool strip, std::size_t max_run) {
    return strip ? RemoveAndStrip<'\r', '\n', '\t'>(text, true, max_run)
                 : RemoveAndStrip<'\r', '\n'>(text, false, max_run);
}

int FindOneOf(std::string_view text, std::string_view set) {
    const std::size_t at = text.find_first_of(set);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

void MakeLower(std::string& text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
}

}  // namespace quillvane
