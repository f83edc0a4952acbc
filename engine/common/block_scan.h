// SPDX-License-Identifier: GPL-3.0-or-later
// Visiting the bytes of a small set fixed at compile time, a block of bytes
// at a time: one mask says which bytes of the block are in the set, and each
// hit costs a bit scan. Two ways to make the mask, with the same results:
//
// - WordScan: 8 bytes in a 64-bit integer, compared by integer arithmetic.
//   Plain C++, so it builds and runs everywhere (WebAssembly included), and
//   it is tested on every build.
// - VectorScan: 32 bytes in two SSE2 registers. Only where SSE2 is there
//   (every x86-64, and 32-bit x86 built with it); kVectorScan says so.
//
// The conversion picks VectorScan where it exists (FastestScan); the tests
// run both.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) && !defined(QUILLVANE_PORTABLE_SCAN)
#include <emmintrin.h>
#define QUILLVANE_VECTOR_SCAN 1
#endif

namespace quillvane {

struct WordScan {
    static constexpr std::size_t kBlock = 8;
    // The byte at offset i is a hit when bit 8 i + 7 is set.
    using Mask = std::uint64_t;

    template <char... kBytes>
    static Mask Matches(const char* block) {
        static_assert(((kBytes != 0) && ...), "NUL pads the last block: it cannot be in a set");
        if constexpr (std::endian::native == std::endian::little) {
            std::uint64_t word;
            std::memcpy(&word, block, sizeof word);
            return (ZeroBytes(word ^ Broadcast(kBytes)) | ...);
        } else {
            Mask mask = 0;
            for (std::size_t i = 0; i < kBlock; ++i) {
                if (((block[i] == kBytes) || ...)) mask |= Mask{0x80} << (8 * i);
            }
            return mask;
        }
    }

    static std::size_t Index(Mask mask) { return static_cast<std::size_t>(std::countr_zero(mask)) >> 3; }

private:
    static constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    static constexpr std::uint64_t Broadcast(char c) {
        return 0x0101010101010101ull * static_cast<unsigned char>(c);
    }
    // 0x80 in every byte of x that is zero, 0 elsewhere; exact (no carry
    // crosses a byte: the sum of two 7-bit values fits in 8 bits).
    static constexpr std::uint64_t ZeroBytes(std::uint64_t x) {
        return ~(((x & kLow7) + kLow7) | x | kLow7);
    }
};

#if defined(QUILLVANE_VECTOR_SCAN)
struct VectorScan {
    // Two SSE2 registers a block: the loop's own work (the end test, the
    // block's store, the output check) is shared by 32 bytes.
    static constexpr std::size_t kBlock = 32;
    // The byte at offset i is a hit when bit i is set.
    using Mask = std::uint32_t;

    template <char... kBytes>
    static Mask Matches(const char* block) {
        static_assert(((kBytes != 0) && ...), "NUL pads the last block: it cannot be in a set");
        return Half<kBytes...>(block) | Half<kBytes...>(block + 16) << 16;
    }

    static std::size_t Index(Mask mask) { return static_cast<std::size_t>(std::countr_zero(mask)); }

private:
    template <char... kBytes>
    static Mask Half(const char* half) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(half));
        __m128i equal = _mm_setzero_si128();
        ((equal = _mm_or_si128(equal, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(kBytes)))), ...);
        return static_cast<Mask>(_mm_movemask_epi8(equal));
    }
};
inline constexpr bool kVectorScan = true;
using FastestScan = VectorScan;
#else
inline constexpr bool kVectorScan = false;
using FastestScan = WordScan;
#endif

// Calls block(p, src, hits) for every block of [begin, end) in order: p is
// where the block starts in the text, `src` where its bytes can be read, and
// `hits` the mask of the set's bytes in it. From `src` on, 2 kBlock bytes
// can be read: the text's own while it lasts that far, else a copy of the
// last bytes padded with NUL (which no set holds), so that a block's visits
// may copy kBlock bytes from any of its bytes, or from the one after it,
// without a check. Mask bits of the padding are never set.
template <typename Scan, char... kBytes, typename Block>
inline __attribute__((always_inline)) void ForEachBlock(const char* begin, const char* end,
                                                        Block&& block) {
    constexpr std::size_t kBlock = Scan::kBlock;
    const char* p = begin;
    for (; static_cast<std::size_t>(end - p) >= 2 * kBlock; p += kBlock) {
        block(p, p, Scan::template Matches<kBytes...>(p));
    }
    if (p == end) return;
    char last[3 * kBlock] = {};
    std::memcpy(last, p, static_cast<std::size_t>(end - p));
    for (const char* src = last; p < end; p += kBlock, src += kBlock) {
        block(p, src, Scan::template Matches<kBytes...>(src));
    }
}

// The first byte of the set in [begin, end), or `end`: a block at a time
// while a whole block is left, then byte by byte.
template <typename Scan, char... kBytes>
inline const char* FindFirst(const char* begin, const char* end) {
    const char* p = begin;
    for (; static_cast<std::size_t>(end - p) >= Scan::kBlock; p += Scan::kBlock) {
        if (const auto hits = Scan::template Matches<kBytes...>(p); hits != 0) return p + Scan::Index(hits);
    }
    for (; p < end; ++p) {
        if (((*p == kBytes) || ...)) return p;
    }
    return end;
}

}  // namespace quillvane
