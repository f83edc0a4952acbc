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
// first-level cache, moved to the code whenever it is full, so that the code
// grows by one append per 2 KB. (C++20's string cannot be written in place
// beyond its size, so the block stands in for that.) The pass keeps its
// write position in a local variable, `at`, which the compiler can hold in a
// register: a position kept in the block's object would be read again after
// every byte stored, since a store of bytes may change any object.
//
// The pass checks the block once for every block of input it scans (16
// bytes with SSE2, 8 without): what their visits write, at most 64 bytes a
// byte, fits in kSlack, and Check then empties a full block. A short piece is
// copied as 32 bytes at once when the text has 32 bytes from it on; the bytes
// beyond the piece are written over by the next.
class Sink {
public:
    explicit Sink(std::string& code) : code_(code) {}
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;

    char* Start() { return block_; }

    // The `size` bytes at `from`, of a text that ends at `text_end`; with
    // kFar, the text is known to hold kWide bytes from `from` on.
    template <bool kFar = false>
    inline QUILLVANE_INLINE char* Copy(char* at, const char* from, std::size_t size,
                                       const char* text_end) {
        if (size <= kWide && (kFar || static_cast<std::size_t>(text_end - from) >= kWide)) {
            std::memcpy(at, from, kWide);
            return at + size;
        }
        return CopyLong(at, from, size);
    }

    template <const std::string_view& kPiece>
    static inline QUILLVANE_INLINE char* Put(char* at) {
        std::memcpy(at, kPiece.data(), kPiece.size());
        return at + kPiece.size();
    }

    inline QUILLVANE_INLINE char* Check(char* at) {
        return at >= block_ + kCapacity ? Flush(at) : at;
    }

    // Moves the block's bytes before `at` to the code; call it after the
    // last piece too. Gives the block's start.
    __attribute__((noinline)) char* Flush(char* at) {
        code_.append(block_, static_cast<std::size_t>(at - block_));
        return block_;
    }

private:
    static constexpr std::size_t kCapacity = 2048;
    static constexpr std::size_t kWide = 32;
    // The most the visits of one scanned block write: per byte a wide copy
    // and a join, and a wide copy again (the strip after a cut), with room
    // to spare.
    static constexpr std::size_t kSlack = 16 * 128;

    // A piece too long for one wide copy, or too near the text's end. Leaves
    // the block no fuller than its capacity.
    __attribute__((noinline)) char* CopyLong(char* at, const char* from, std::size_t size) {
        if (size > static_cast<std::size_t>(block_ + kCapacity + kSlack - at)) {
            at = Flush(at);
            if (size > kCapacity) {
                code_.append(from, size);
                return at;
            }
        }
        std::memcpy(at, from, size);
        at += size;
        return at >= block_ + kCapacity ? Flush(at) : at;
    }

    std::string& code_;
    char block_[kCapacity + kSlack];
};

constexpr bool IsLineBreakByte(char c) { return c == '\r' || c == '\n'; }

// The body that keeps the lines. Visits every quote, '%', CR and LF; the
// bytes between are copied as they are.
template <typename Scan, const std::string_view& kJoin>
void KeptLines(const char* const begin, const char* const end, Sink& out) {
    char* at = out.Start();
    const char* stretch = begin;  // first byte not yet written
    const auto visit = [&](const char* hit, auto far) QUILLVANE_INLINE {
        constexpr bool kFar = decltype(far)::value;
        const char c = *hit;
        if (c == '"') {
            // Written through the quote; the next stretch starts on it again.
            at = out.Copy<kFar>(at, stretch, static_cast<std::size_t>(hit + 1 - stretch), end);
            stretch = hit;
        } else if (c == '%') {
            if (hit + 1 == end || hit[1] != '>') return;
            at = out.Copy<kFar>(at, stretch, static_cast<std::size_t>(hit + 1 - stretch), end);
            at = Sink::Put<kPairSplit>(at);
            stretch = hit + 1;
        } else {
            if (hit < stretch) return;  // in a run of line-break bytes already passed
            at = out.Copy<kFar>(at, stretch, static_cast<std::size_t>(hit - stretch), end);
            at = Sink::Put<kJoin>(at);
            const char* after = hit + 1;
            while (after < end && IsLineBreakByte(*after)) ++after;
            stretch = after;
        }
    };
    ForEachOf<Scan, '"', '%', '\r', '\n'>(begin, end, visit, [&] { at = out.Check(at); });
    at = out.Copy(at, stretch, static_cast<std::size_t>(end - stretch), end);
    out.Flush(at);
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
    char* at = out.Start();
    const char* stretch = begin;  // first byte not yet written
    std::ptrdiff_t due = width;
    const auto visit = [&](const char* hit, auto far) QUILLVANE_INLINE {
        constexpr bool kFar = decltype(far)::value;
        const char c = *hit;
        if (c == '>' || c == '}') {
            if (hit - begin >= due) {
                at = out.Copy<kFar>(at, stretch, static_cast<std::size_t>(hit + 1 - stretch), end);
                at = Sink::Put<kJoin>(at);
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
                        at = out.Copy<kFar>(at, stretch, static_cast<std::size_t>(hit + 1 - stretch), end);
                        due += after - (hit + 1);
                        stretch = after;
                    }
                }
            }
        } else if (c == '"') {
            at = out.Copy<kFar>(at, stretch, static_cast<std::size_t>(hit + 1 - stretch), end);
            stretch = hit;
            due -= 1;
        } else if (c == '%') {
            // A '>' right after it, or after bytes the body deletes, makes a
            // pair to split.
            const char* after = hit + 1;
            while (after < end && IsDeleted<kStrip>(*after)) ++after;
            if (after == end || *after != '>') return;
            at = out.Copy<kFar>(at, stretch, static_cast<std::size_t>(hit + 1 - stretch), end);
            at = Sink::Put<kPairSplit>(at);
            due -= static_cast<std::ptrdiff_t>(kPairSplit.size()) - (after - (hit + 1));
            stretch = after;
        } else {
            // The first of a run of deleted bytes.
            if (hit < stretch) return;  // in a run already deleted or stripped
            at = out.Copy<kFar>(at, stretch, static_cast<std::size_t>(hit - stretch), end);
            const char* after = hit + 1;
            while (after < end && IsDeleted<kStrip>(*after)) ++after;
            due += after - hit;
            stretch = after;
        }
    };
    const auto block_done = [&] { at = out.Check(at); };
    if constexpr (kStrip) {
        ForEachOf<Scan, '"', '%', '>', '}', '\r', '\n', '\t'>(begin, end, visit, block_done);
    } else {
        ForEachOf<Scan, '"', '%', '>', '}', '\r', '\n'>(begin, end, visit, block_done);
    }
    at = out.Copy(at, stretch, static_cast<std::size_t>(end - stretch), end);
    out.Flush(at);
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
