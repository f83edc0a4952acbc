// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/forward/body_pass.h"

#include <algorithm>
#include <cstring>

#include "engine/forward/line_join.h"

namespace quillvane {

namespace {

#define QUILLVANE_INLINE __attribute__((always_inline))

// What escaping puts between the '%' and the '>' of a "%>", and between the
// "<!--" and the '#' of a server-side directive's opening "<!--#" (which the
// server would act on inside a literal before the script runs).
constexpr std::string_view kPairSplit = "\" & \"";

// The longest run of spaces between tags that the strip removes.
constexpr std::size_t kMaxStrippedRun = 100;

// Where the body's bytes are written: a block small enough to stay in the
// first-level cache, moved to the code whenever it is full, so that the code
// grows by one append per 2 KB. (C++20's string cannot be written in place
// beyond its size, so the block stands in for that.)
//
// The passes copy eagerly: every input block is stored whole where its first
// byte goes, and each byte that matters then moves what follows it: a quote
// stores the block again from itself one byte on, a join is written and the
// bytes after it stored again after the join, and so on. A store copies a
// whole block from a fixed place, so it costs a move or two whatever the
// run's length, and runs without a byte that matters cost nothing beyond the
// block's own store. Bytes stored beyond the last one placed are written
// over by the next store; the block's slack takes them.
//
// The pass keeps its write position as `o`, an offset into the block held in
// a local variable (a register): where the first byte of the current input
// block goes. Before a skipped run (deleted or joined bytes) the position of
// a block's first byte can lie before the block's start, so it is an offset,
// never a pointer.
class Sink {
public:
    explicit Sink(std::string& code) : code_(code) {}
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;

    char* At(std::ptrdiff_t offset) { return block_ + offset; }

    // Moves the first `size` bytes of the block to the code.
    __attribute__((noinline)) void Flush(std::ptrdiff_t size) {
        code_.append(block_, static_cast<std::size_t>(size));
    }

    static constexpr std::ptrdiff_t kCapacity = 2048;

private:
    // What the visits of one input block (32 bytes at most) can write past
    // the capacity: per byte a join and a store of the block.
    static constexpr std::size_t kSlack = 4096;

    std::string& code_;
    char block_[kCapacity + kSlack];
};

template <typename Scan>
inline QUILLVANE_INLINE void StoreBlock(char* to, const char* from) {
    std::memcpy(to, from, Scan::kBlock);
}

template <const std::string_view& kPiece>
inline QUILLVANE_INLINE void Put(char* to) {
    std::memcpy(to, kPiece.data(), kPiece.size());
}

constexpr bool IsLineBreakByte(char c) { return c == '\r' || c == '\n'; }

// The bytes a re-wrapped body deletes.
template <bool kStrip>
constexpr bool IsDeleted(char c) {
    return c == '\r' || c == '\n' || (kStrip && c == '\t');
}

// True when the '#' at `hash` ends a "<!--#", with blanks (spaces and tabs)
// allowed between the "<!--" and the '#', as the server allows them, and
// bytes the body deletes (kRewrapped: those of a re-wrapped body) allowed
// among its bytes. The walk back stops at the first byte that does not fit,
// so each '#' reads back at most to the '#' before it: linear in all.
template <bool kRewrapped, bool kStrip>
bool OpensDirective(const char* begin, const char* hash) {
    const char* q = hash;
    const auto gone = [](char c) { return kRewrapped && IsDeleted<kStrip>(c); };
    while (q > begin && (q[-1] == ' ' || q[-1] == '\t' || gone(q[-1]))) --q;
    for (const char expected : {'-', '-', '!', '<'}) {
        while (q > begin && gone(q[-1])) --q;
        if (q == begin || q[-1] != expected) return false;
        --q;
    }
    return true;
}

// Runs the pass over the blocks of [begin, end): stores each block where it
// goes (from `skip` on, when a skipped run reaches into it), lets `visit`
// handle its hits, and empties the output block when it is full and the
// block did not reach past the end. Ends by moving the rest to the code.
template <typename Scan, char... kBytes, typename Visit>
inline QUILLVANE_INLINE void RunBlocks(const char* begin, const char* end, Sink& out,
                                       std::ptrdiff_t& o, const char*& skip, Visit&& visit) {
    constexpr auto kBlock = static_cast<std::ptrdiff_t>(Scan::kBlock);
    const char* p_end = begin;
    ForEachBlock<Scan, kBytes...>(begin, end, [&](const char* p, const char* src, auto hits) QUILLVANE_INLINE {
        if (p >= skip) {
            StoreBlock<Scan>(out.At(o), src);
        } else if (skip < p + kBlock) {
            StoreBlock<Scan>(out.At(o + (skip - p)), src + (skip - p));
        }
        for (; hits != 0; hits &= hits - 1) visit(p, src, static_cast<std::ptrdiff_t>(Scan::Index(hits)));
        o += kBlock;
        p_end = p + kBlock;
        // A skipped run that reaches past the block puts the bytes written
        // so far `ahead` bytes beyond `o`: they are moved too, and the run's
        // rest is skipped from before the block's start.
        const std::ptrdiff_t ahead = skip > p_end ? skip - p_end : 0;
        if (o + ahead >= Sink::kCapacity && p_end <= end) {
            out.Flush(o + ahead);
            o = -ahead;
        }
    });
    // The last block may reach past the end: its first byte's place, less
    // the bytes that are not there.
    out.Flush(o - (p_end - end));
}

// The body that keeps the lines. Visits every quote, '%', '#', CR and LF.
template <typename Scan, const std::string_view& kJoin>
void KeptLines(const char* const begin, const char* const end, Sink& out) {
    std::ptrdiff_t o = 0;
    const char* skip = begin;  // the bytes before it are gone: the end of the last line break
    const auto visit = [&](const char* p, const char* src, std::ptrdiff_t i) QUILLVANE_INLINE {
        const char c = src[i];
        if (c == '"') {
            // The quote again, and the rest of the block one byte on.
            ++o;
            StoreBlock<Scan>(out.At(o + i), src + i);
        } else if (c == '%') {
            if (src[i + 1] != '>') return;  // the padding is no '>'
            Put<kPairSplit>(out.At(o + i + 1));
            o += static_cast<std::ptrdiff_t>(kPairSplit.size());
            StoreBlock<Scan>(out.At(o + i + 1), src + i + 1);
        } else if (c == '#') {
            if (!OpensDirective<false, false>(begin, p + i)) return;
            Put<kPairSplit>(out.At(o + i));
            o += static_cast<std::ptrdiff_t>(kPairSplit.size());
            StoreBlock<Scan>(out.At(o + i), src + i);
        } else {
            const char* const hit = p + i;
            if (hit < skip) return;  // in a run of line-break bytes already joined
            Put<kJoin>(out.At(o + i));
            const char* after = hit + 1;
            while (after < end && IsLineBreakByte(*after)) ++after;
            // The byte after the run goes right after the join.
            o += i + static_cast<std::ptrdiff_t>(kJoin.size()) - (after - p);
            skip = after;
            if (after < p + Scan::kBlock) StoreBlock<Scan>(out.At(o + (after - p)), src + (after - p));
        }
    };
    RunBlocks<Scan, '"', '%', '#', '\r', '\n'>(begin, end, out, o, skip, visit);
}

// The re-wrapped body. Positions in the text the body is cut from (the input
// escaped, with its deletions and its strip) are kept as offsets of the
// input: `due` is the input offset from which a '>' or '}' is cut after.
// Each quote moves it one byte closer, each split pair five, and every byte
// deleted or stripped one further away.
template <typename Scan, const std::string_view& kJoin, bool kStrip>
void Wrapped(const char* const begin, const char* const end, std::ptrdiff_t width, Sink& out) {
    constexpr auto kJoinSize = static_cast<std::ptrdiff_t>(kJoin.size());
    std::ptrdiff_t o = 0;
    const char* skip = begin;  // the bytes before it are gone: deleted or stripped
    std::ptrdiff_t due = width;
    // The bytes from `after` on go where the bytes from `from` on went;
    // those between are gone.
    const auto drop = [&](const char* p, const char* src, const char* from, const char* after) QUILLVANE_INLINE {
        o -= after - from;
        due += after - from;
        skip = after;
        if (after < p + Scan::kBlock) StoreBlock<Scan>(out.At(o + (after - p)), src + (after - p));
    };
    const auto visit = [&](const char* p, const char* src, std::ptrdiff_t i) QUILLVANE_INLINE {
        const char c = src[i];
        const char* const hit = p + i;
        if (c == '>' || c == '}') {
            // With the strip, the run after a '>' (spaces, and the bytes
            // deleted anyway) goes when it holds 1 to 100 spaces and a '<'
            // follows it; `kept` is the first byte after it that stays.
            const char* kept = hit + 1;
            if constexpr (kStrip) {
                if (c == '>') {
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
                        kept = after;
                    }
                }
            }
            const bool cut = hit - begin >= due;
            if (cut) {
                Put<kJoin>(out.At(o + i + 1));
                o += kJoinSize;
                due = hit - begin + width;
            }
            if (kept != hit + 1) {
                drop(p, src, hit + 1, kept);
            } else if (cut) {
                StoreBlock<Scan>(out.At(o + i + 1), src + i + 1);
            }
        } else if (c == '"') {
            ++o;
            --due;
            StoreBlock<Scan>(out.At(o + i), src + i);
        } else if (c == '%') {
            // A '>' right after it, or after bytes the body deletes, makes a
            // pair to split.
            const char* after = hit + 1;
            while (after < end && IsDeleted<kStrip>(*after)) ++after;
            if (after == end || *after != '>') return;
            Put<kPairSplit>(out.At(o + i + 1));
            o += static_cast<std::ptrdiff_t>(kPairSplit.size());
            due -= static_cast<std::ptrdiff_t>(kPairSplit.size());
            if (after == hit + 1) {
                StoreBlock<Scan>(out.At(o + i + 1), src + i + 1);
            } else {
                drop(p, src, hit + 1, after);
            }
        } else if (c == '#') {
            // A "<!--" right before it, or one the deletions bring to it.
            if (!OpensDirective<true, kStrip>(begin, hit)) return;
            Put<kPairSplit>(out.At(o + i));
            o += static_cast<std::ptrdiff_t>(kPairSplit.size());
            due -= static_cast<std::ptrdiff_t>(kPairSplit.size());
            StoreBlock<Scan>(out.At(o + i), src + i);
        } else {
            // The first of a run of deleted bytes.
            if (hit < skip) return;  // in a run already deleted or stripped
            const char* after = hit + 1;
            while (after < end && IsDeleted<kStrip>(*after)) ++after;
            drop(p, src, hit, after);
        }
    };
    if constexpr (kStrip) {
        RunBlocks<Scan, '"', '%', '#', '>', '}', '\r', '\n', '\t'>(begin, end, out, o, skip, visit);
    } else {
        RunBlocks<Scan, '"', '%', '#', '>', '}', '\r', '\n'>(begin, end, out, o, skip, visit);
    }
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
