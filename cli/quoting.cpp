// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/quoting.h"

#include <cstdint>

namespace quillvane::cli {

namespace {

// Takes the high four bits first, then the low four, so a byte always becomes four characters:
// 0x1B gives \x1b, and 0x07 keeps its leading zero as \x07.
void AppendHex(std::string& out, unsigned char byte) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
}

// The length of the well-formed UTF-8 sequence at the start of `text` for a
// character that is safe to show (not a C1 control), or 0.
std::size_t ShowableSequence(std::string_view text) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and fail
    // the range tests below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    uint32_t code = 0;
    uint32_t lowest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, lowest = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused here, before the loop reads past it.
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: C3 A9 starts with 0x03 and ends as 0x03 << 6 |
        // 0x29 = 0xE9.
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // The lead byte alone cannot rule these out: E0 80 80 decodes to 0, below the 0x800 a
    // three-byte form needs, and C2 85 to the C1 control U+0085.
    const bool overlong = code < lowest;
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    const bool c1_control = code >= 0x80 && code <= 0x9F;
    if (overlong || surrogate || code > 0x10FFFF || c1_control) return 0;
    return length;
}

}  // namespace

std::string Quoted(std::string_view text) {
    std::string out = "'";
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b >= 0x80) {
            const std::size_t length = ShowableSequence(text.substr(i));
            if (length == 0) {
                // Only this one byte is escaped, and the scan resumes at the next, so a readable
                // character right after a stray byte still shows.
                AppendHex(out, b);
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (b) {
            case '\'': out += "\\'"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default:
                if (b < 0x20 || b == 0x7F) {
                    AppendHex(out, b);
                } else {
                    out += static_cast<char>(b);
                }
        }
        ++i;
    }
    out += '\'';
    return out;
}

}  // namespace quillvane::cli
