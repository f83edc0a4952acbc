// SPDX-License-Identifier: GPL-3.0-or-later
// Appends many short pieces to a string through a small fixed buffer. A
// piece costs a plain copy into the buffer; the string grows by one append
// per buffer-full instead of one per piece. The bodies and the escaped text
// are built this way: a line, a join, a line, ... or the stretches between
// quotes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace quillvane {

class BufferedAppender {
public:
    explicit BufferedAppender(std::string& out) : out_(out) {}
    BufferedAppender(const BufferedAppender&) = delete;
    BufferedAppender& operator=(const BufferedAppender&) = delete;

    void Append(const char* bytes, std::size_t size) {
        if (size > kCapacity - used_) {
            FlushAndAppend(bytes, size);
            return;
        }
        if (size <= 32) {
            CopyShort(buffer_ + used_, bytes, size);
        } else {
            std::memcpy(buffer_ + used_, bytes, size);
        }
        used_ += size;
    }

    void Append(std::string_view piece) { Append(piece.data(), piece.size()); }

    // The same for a piece of a text that ends at `text_end`. While 32 bytes
    // of the text are left from the piece on, a piece of up to 32 bytes is
    // copied as 32 bytes at once, with no choice of moves by its size; the
    // buffer keeps room for the bytes copied beyond the piece, and the next
    // piece writes over them.
    void Append(const char* bytes, std::size_t size, const char* text_end) {
        if (size <= kWideCopy && text_end - bytes >= static_cast<std::ptrdiff_t>(kWideCopy) &&
            size <= kCapacity - used_) {
            std::memcpy(buffer_ + used_, bytes, kWideCopy);
            used_ += size;
            return;
        }
        Append(bytes, size);
    }

    // A piece of a text that ends at `text_end`, then the fixed piece
    // kFixed (a line and its join): one check of the room and one count for
    // both when the piece is short.
    template <const std::string_view& kFixed>
    void AppendWithFixed(const char* bytes, std::size_t size, const char* text_end) {
        if (size <= kWideCopy && text_end - bytes >= static_cast<std::ptrdiff_t>(kWideCopy) &&
            size + kFixed.size() <= kCapacity - used_) {
            char* const at = buffer_ + used_;
            std::memcpy(at, bytes, kWideCopy);
            std::memcpy(at + size, kFixed.data(), kFixed.size());
            used_ += size + kFixed.size();
            return;
        }
        Append(bytes, size);
        Append(kFixed.data(), kFixed.size());
    }

    // Moves what the buffer holds to the string. Call it after the last
    // piece: nothing is flushed on destruction.
    void Flush() {
        out_.append(buffer_, used_);
        used_ = 0;
    }

private:
    // Copies up to 32 bytes with fixed-size moves, two of each size that
    // overlap in the middle: the pieces are mostly this short (a join, a
    // line between close tags, a stretch between quotes), and a library call
    // would cost more than the copy.
    static void CopyShort(char* to, const char* from, std::size_t size) {
        if (size >= 16) {
            std::memcpy(to, from, 16);
            std::memcpy(to + size - 16, from + size - 16, 16);
        } else if (size >= 8) {
            std::memcpy(to, from, 8);
            std::memcpy(to + size - 8, from + size - 8, 8);
        } else if (size >= 4) {
            std::memcpy(to, from, 4);
            std::memcpy(to + size - 4, from + size - 4, 4);
        } else {
            for (std::size_t i = 0; i < size; ++i) to[i] = from[i];
        }
    }

    // The piece that does not fit: flushes, then buffers the piece, or
    // appends it directly when it is larger than the buffer. Out of line, so
    // that Append stays small enough to be inlined.
    void FlushAndAppend(const char* bytes, std::size_t size);

    // Small enough to stay in the first-level cache next to the text being
    // read, large enough that a flush carries dozens of pieces.
    static constexpr std::size_t kCapacity = 2048;
    static constexpr std::size_t kWideCopy = 32;
    static_assert(kWideCopy <= kCapacity);

    std::string& out_;
    std::size_t used_ = 0;
    char buffer_[kCapacity + kWideCopy];
};

}  // namespace quillvane
