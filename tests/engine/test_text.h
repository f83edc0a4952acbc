// SPDX-License-Identifier: GPL-3.0-or-later
// Small text helpers shared by the engine tests: repetition and the naive,
// one-byte-at-a-time forms of the engine's text passes.
#pragma once

#include <cstddef>
#include <string>

namespace quillvane::testing {

inline std::string Repeat(const std::string& piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// Left-to-right replace-all, one byte at a time: at each position either the
// whole `from` matches (emit `to`, skip it) or the byte is copied.
inline std::string NaiveReplaceAll(const std::string& text, const std::string& from,
                                   const std::string& to) {
    if (from.empty()) return text;
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, from.size(), from) == 0) {
            out += to;
            i += from.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

// The text without any of the bytes in `bytes`, one byte at a time.
inline std::string NaiveRemoveAll(const std::string& text, const std::string& bytes) {
    std::string kept;
    for (char c : text) {
        if (bytes.find(c) == std::string::npos) kept += c;
    }
    return kept;
}

// The repeated replacement the strip step is defined by: ">" + k spaces + "<"
// becomes "><" for k = 1 .. max_run, one pass per k.
inline std::string NaiveRemoveSpacesBetweenTags(std::string text, std::size_t max_run) {
    std::string probe;
    for (std::size_t k = 1; k <= max_run; ++k) {
        probe += ' ';
        text = NaiveReplaceAll(text, ">" + probe + "<", "><");
    }
    return text;
}

}  // namespace quillvane::testing
