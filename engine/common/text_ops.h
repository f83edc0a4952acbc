// SPDX-License-Identifier: GPL-3.0-or-later
// Byte-string operations the engine is written in. Each works on raw bytes:
// no locale, no encoding; bytes of 128 and above are ordinary bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillvane {

// TAB, LF, VT, FF, CR and space.
constexpr bool IsTrimByte(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// 1234567 as "1,234,567".
std::string GroupThousands(std::size_t n);

// `text` without its leading and trailing trim bytes.
std::string_view Trimmed(std::string_view text);

}  // namespace quillvane
