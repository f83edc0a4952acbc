// SPDX-License-Identifier: GPL-3.0-or-later
// How the controls treat text, the same for every backend: a caption as it
// is drawn, text as a box takes it from a paste or a drop, and how many
// characters a box holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace afx {

// A caption as drawn: "&&" shows one ampersand, a lone '&' marks the next
// character as the mnemonic and is not drawn.
inline std::string VisibleCaption(std::string_view caption) {
    std::string shown;
    shown.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') shown += caption[++i];
            continue;
        }
        shown += caption[i];
    }
    return shown;
}

// Text as a multi-line box takes it when it is pasted or dropped: every line
// end (CR LF, a lone LF, a lone CR) becomes CR LF, and NUL bytes are dropped,
// since a box's text holds none. The input limit is the box's to apply.
inline std::string PastedText(std::string_view text) {
    std::string pasted;
    pasted.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            pasted += "\r\n";
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c != '\0') {
            pasted += c;
        }
    }
    return pasted;
}

// The characters a box holding `utf8` holds, as an edit box and an input
// limit count them: UTF-16 units, so a character beyond the first plane
// (four bytes) counts two and any other character one, whatever its bytes.
inline std::size_t CharacterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) ++count;  // not a continuation byte
        if (byte >= 0xF0) ++count;           // a four-byte sequence: a surrogate pair
    }
    return count;
}

}  // namespace afx
