// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the next byte of a small set fixed at compile time, such as the
// quote and the percent sign, or '>' and '}'. With SSE2 a search compares 16
// bytes at a time and costs a few instructions per 16 bytes and per byte
// found, which suits the passes that stop at every quote or every '>'.
// Without SSE2, and for the last bytes of a text, it looks at one byte at a
// time.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillvane {

template <char... kBytes>
struct ByteSet {
    static_assert(sizeof...(kBytes) > 0, "a byte set needs at least one byte");

    static constexpr bool Contains(char c) { return ((c == kBytes) || ...); }

    // The first byte in [from, end) that is in the set, or `end`; one byte at
    // a time.
    static const char* FindBytewise(const char* from, const char* end) {
        while (from < end && !Contains(*from)) ++from;
        return from;
    }

    // The same result as FindBytewise; 16 bytes at a time where SSE2 is
    // available, the bytes after the last whole block one at a time.
    static const char* Find(const char* from, const char* end) {
#if defined(__SSE2__)
        if (end - from >= 16) {
            const char* const last_block = end - 16;
            do {
                const unsigned hits = Matches(from);
                if (hits != 0) return from + __builtin_ctz(hits);
                from += 16;
            } while (from <= last_block);
        }
#endif
        return FindBytewise(from, end);
    }

    // The same, for passes that edit the text in place.
    static char* Find(char* from, char* end) {
        const char* const hit = Find(static_cast<const char*>(from), static_cast<const char*>(end));
        return from + (hit - from);
    }

    // Calls visit(p) for every byte p in [from, end) that is in the set, in
    // order. With SSE2 one comparison serves the 16 bytes of a block and each
    // hit costs a bit scan, so a pass that stops at many bytes does not
    // search again after each one.
    template <typename Visit>
    static void ForEach(const char* from, const char* end, Visit&& visit) {
#if defined(__SSE2__)
        while (end - from >= 16) {
            for (unsigned hits = Matches(from); hits != 0; hits &= hits - 1) {
                visit(from + __builtin_ctz(hits));
            }
            from += 16;
        }
#endif
        for (; from < end; ++from) {
            if (Contains(*from)) visit(from);
        }
    }

    // The end of the run of set bytes at `from`: the first byte in
    // [from, end) that is not in the set, or `end`; one byte at a time.
    static const char* SkipBytewise(const char* from, const char* end) {
        while (from < end && Contains(*from)) ++from;
        return from;
    }

    // The same result as SkipBytewise, 16 bytes at a time like Find.
    static const char* Skip(const char* from, const char* end) {
#if defined(__SSE2__)
        if (end - from >= 16) {
            const char* const last_block = end - 16;
            do {
                const unsigned others = ~Matches(from) & 0xFFFFu;
                if (others != 0) return from + __builtin_ctz(others);
                from += 16;
            } while (from <= last_block);
        }
#endif
        return SkipBytewise(from, end);
    }

#if defined(__SSE2__)
    // Bit i is set when byte i of the 16 at `block` is in the set. Public for
    // the passes that combine the masks of several sets.
    static unsigned Matches(const char* block) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
        __m128i equal = _mm_setzero_si128();
        ((equal = _mm_or_si128(equal, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(kBytes)))), ...);
        return static_cast<unsigned>(_mm_movemask_epi8(equal));
    }
#endif
};

}  // namespace quillvane
