// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/forward/body_pass.h"

#include <algorithm>
#include <cstring>

#include "engine/forward/line_join.h"

namespace quillvane {

namespace {

#define QUILLVANE_INLINE __attribute__((always_inline))

// What escaping puts between the '%' and the '>' of a "%>".
constexpr std::string_view kPairSplit = "\" & \"";

// The longest run of spaces between tags that the strip removes.
constexpr std::size_t kMaxStrippedRun = 100;

// Where the body's bytes are written: a block small enough to stay in the
// first-level cache, moved to the code whenever it is full. A piece costs a
// few fixed-size moves; the code grows by one append per 2 KB. (C++20's
// string cannot be written in place beyond its size, so the block stands in
// for that.)
//
// Every visit of the pass writes at most kSlack bytes past the block's
// capacity, then calls Check, which empties a full block. A short piece is
// copied as 32 bytes at once when the text has 32 bytes from it on; the bytes
// beyond the piece are written over by the next.
class Sink {
public:
    explicit Sink(std::string& code) : code_(code) {}
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;

    // The `size` bytes at `from`, of a text that ends at `text_end`.
    inline QUILLVANE_INLINE void Copy(const char* from, std::size_t size, const char* text_end) {
        if (size <= kWide && static_cast<std::size_t>(text_end - from) >= kWide) {
            std::memcpy(at_, from, kWide);
            at_ += size;
            return;
        }
        CopyLong(from, size);
    }

    template <const std::string_view& kPiece>
    inline QUILLVANE_INLINE void Put() {
        std::memcpy(at_, kPiece.data(), kPiece.size());
        at_ += kPiece.size();
    }

    inline QUILLVANE_INLINE void Check() {
        if (at_ >= limit_) Flush();
    }

    // Call after the last piece: nothing is written on destruction.
    void Flush() {
        code_.append(block_, static_cast<std::size_t>(at_ - block_));
        at_ = block_;
    }

private:
    static constexpr std::size_t kCapacity = 2048;
    static constexpr std::size_t kWide = 32;
    // A visit's most: a wide copy and a join, a wide copy again (the strip
    // after a cut), with room to spare.
    static constexpr std::size_t kSlack = 160;

    // A piece too long for one wide copy, or too near the text's end. Leaves
    // the block no fuller than its capacity.
    __attribute__((noinline)) void CopyLong(const char* from, std::size_t size) {
        if (size > static_cast<std::size_t>(limit_ + kSlack - at_)) {
            Flush();
            if (size > kCapacity) {
                code_.append(from, size);
                return;
            }
        }
        std::memcpy(at_, from, size);
        at_ += size;
        if (at_ >= limit_) Flush();
    }

    std::string& code_;
    char block_[kCapacity + kSlack];
    char* at_ = block_;
    char* const limit_ = block_ + kCapacity;
};

constexpr bool IsLineBreakByte(char c) { return c == '\r' || c == '\n'; }

// The body that keeps the lines. Visits every quote, '%', CR and LF; the
// bytes between are copied as they are.
template <typename Scan, const std::string_view& kJoin>
void KeptLines(const char* const begin, const char* const end, Sink& out) {
    const char* stretch = begin;  // first byte not yet written
    ForEachOf<Scan, '"', '%', '\r', '\n'>(begin, end, [&](const char* hit) QUILLVANE_INLINE {
        if (hit < stretch) return;  // in a run of line-break bytes already passed
        const char c = *hit;
        if (c == '"') {
            // Written through the quote; the next stretch starts on it again.
            out.Copy(stretch, static_cast<std::size_t>(hit + 1 - stretch), end);
            stretch = hit;
        } else if (c == '%') {
            if (hit + 1 == end || hit[1] != '>') return;
            out.Copy(stretch, static_cast<std::size_t>(hit + 1 - stretch), end);
            out.template Put<kPairSplit>();
            stretch = hit + 1;
        } else {
            out.Copy(stretch, static_cast<std::size_t>(hit - stretch), end);
            out.template Put<kJoin>();
            const char* after = hit + 1;
            while (after < end && IsLineBreakByte(*after)) ++after;
            stretch = after;
        }
        out.Check();
    });
    out.Copy(stretch, static_cast<std::size_t>(end - stretch), end);
}

// The bytes a re-wrapped body deletes.
template <bool kStrip>
constexpr bool IsDeleted(char c) {
    return c == '\r' || c == '\n' || (kStrip && c == '\t');
}

// The re-wrapped body. Positions in the text the body is cut from (the input
// escaped, with its deletions and its strip) are kept as offsets of the
// input: `due` is the input offset from which a '>' or '}' is cut after.
// Each quote moves it one byte closer, each split pair five, and every byte
// deleted or stripped one further away.
template <typename Scan, const std::string_view& kJoin, bool kStrip>
void Wrapped(const char* const begin, const char* const end, std::ptrdiff_t width, Sink& out) {
    const char* stretch = begin;  // first byte not yet written
    std::ptrdiff_t due = width;
    const auto visit = [&](const char* hit) QUILLVANE_INLINE {
        if (hit < stretch) return;  // in a run already deleted
        const char c = *hit;
        if (c == '>' || c == '}') {
            if (hit - begin >= due) {
                out.Copy(stretch, static_cast<std::size_t>(hit + 1 - stretch), end);
                out.template Put<kJoin>();
                stretch = hit + 1;
                due = hit - begin + width;
            }
            if constexpr (kStrip) {
                if (c == '>') {
                    // The run after it: spaces, and the bytes deleted anyway.
                    const char* after = hit + 1;
                    std::size_t spaces = 0;
                    for (; after < end; ++after) {
                        if (*after == ' ') {
                            ++spaces;
                        } else if (!IsDeleted<true>(*after)) {
                            break;
                        }
                    }
                    if (after != hit + 1 && after < end && *after == '<' && spaces <= kMaxStrippedRun) {
                        out.Copy(stretch, static_cast<std::size_t>(hit + 1 - stretch), end);
                        due += after - (hit + 1);
                        stretch = after;
                    }
                }
            }
        } else if (c == '"') {
            out.Copy(stretch, static_cast<std::size_t>(hit + 1 - stretch), end);
            stretch = hit;
            due -= 1;
        } else if (c == '%') {
            // A '>' right after it, or after bytes the body deletes, makes a
            // pair to split.
            const char* after = hit + 1;
            while (after < end && IsDeleted<kStrip>(*after)) ++after;
            if (after == end || *after != '>') return;
            out.Copy(stretch, static_cast<std::size_t>(hit + 1 - stretch), end);
            out.template Put<kPairSplit>();
            due -= static_cast<std::ptrdiff_t>(kPairSplit.size()) - (after - (hit + 1));
            stretch = after;
        } else {
            // The first of a run of deleted bytes.
            out.Copy(stretch, static_cast<std::size_t>(hit - stretch), end);
            const char* after = hit + 1;
            while (after < end && IsDeleted<kStrip>(*after)) ++after;
            due += after - hit;
            stretch = after;
        }
        out.Check();
    };
    if constexpr (kStrip) {
        ForEachOf<Scan, '"', '%', '>', '}', '\r', '\n', '\t'>(begin, end, visit);
    } else {
        ForEachOf<Scan, '"', '%', '>', '}', '\r', '\n'>(begin, end, visit);
    }
    out.Copy(stretch, static_cast<std::size_t>(end - stretch), end);
}

template <typename Scan, const std::string_view& kJoin>
void Body(std::string_view text, const ConversionOptions& options, Sink& out) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    if (options.preserve_line_breaks) {
        KeptLines<Scan, kJoin>(begin, end, out);
    } else if (options.strip_whitespace) {
        Wrapped<Scan, kJoin, true>(begin, end, options.chars_per_line, out);
    } else {
        Wrapped<Scan, kJoin, false>(begin, end, options.chars_per_line, out);
    }
}

}  // namespace

template <typename Scan>
void AppendBody(std::string_view text, const ConversionOptions& options, std::string& code) {
    if (text.empty()) return;
    Sink out(code);
    if (options.method == Method::kAspString) {
        Body<Scan, kAspStringLineJoin>(text, options, out);
    } else {
        Body<Scan, kResponseWriteLineJoin>(text, options, out);
    }
    out.Flush();
}

template void AppendBody<WordScan>(std::string_view, const ConversionOptions&, std::string&);
#if defined(QUILLVANE_VECTOR_SCAN)
template void AppendBody<VectorScan>(std::string_view, const ConversionOptions&, std::string&);
#endif

std::size_t BodyBound(std::size_t size, const ConversionOptions& options) {
    const std::size_t join = LineJoin(options.method).size();
    // A split pair is the most an escaped byte pair grows: 2 bytes to 7.
    const std::size_t escaped = size / 2 * 7 + size % 2 * 2;
    if (options.preserve_line_breaks) {
        // A join needs a byte of the line before it: at most one join per two
        // input bytes, each pair written as 2 (a quote) plus the join.
        return std::max(escaped, size / 2 * (join + 2) + 2);
    }
    // A cut follows a '>' or '}' and the next is `width` bytes on: at most
    // one join per input byte, and one per `width` bytes of the escaped text.
    const auto width = static_cast<std::size_t>(std::max(options.chars_per_line, 1));
    return escaped + std::min(size, escaped / width + 1) * join;
}

}  // namespace quillvane
