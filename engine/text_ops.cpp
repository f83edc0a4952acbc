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
    out.reserve(text.size() + text.size() / 8 + 16);
    BufferedAppender escaped(out);
    const char* const end = text.data() + text.size();
    const char* stretch = text.data();  // first byte not yet written
    using QuoteOrPercent = ByteSet<'"', '%'>;
    for (const char* hit = QuoteOrPercent::Find(stretch, end); hit != end;
         hit = QuoteOrPercent::Find(hit + 1, end)) {
        if (*hit == '"') {
            // Write through the quote and start the next stretch on it again.
            escaped.Append(stretch, static_cast<std::size_t>(hit + 1 - stretch));
            stretch = hit;
        } else if (hit + 1 < end && hit[1] == '>') {
            escaped.Append(stretch, static_cast<std::size_t>(hit + 1 - stretch));
            escaped.Append("\" & \"", 5);
            stretch = hit + 1;
        }
    }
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
        const char* const gt = ByteSet<'>'>::Find(scan, end);
        if (gt == end) break;
        const char* const run = gt + 1;
        if (run == end || *run != ' ') {  // no space after this '>'
            scan = run;
            continue;
        }
        const char* const run_end = ByteSet<' '>::Skip(run, end);
        const std::size_t length = static_cast<std::size_t>(run_end - run);
        if (length <= max_run && run_end < end && *run_end == '<') {
            const std::size_t keep = static_cast<std::size_t>(run - kept);
            if (out != kept) std::memmove(out, kept, keep);
            out += keep;
            kept = run_end;
        }
        scan = run_end;
    }
    const std::size_t rest = static_cast<std::size_t>(end - kept);
    if (out != kept) std::memmove(out, kept, rest);
    out += rest;
    text.resize(static_cast<std::size_t>(out - begin));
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
