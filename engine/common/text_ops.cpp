// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/common/text_ops.h"

namespace quillvane {

// Groups a number's digits for display, and narrows a view past the blanks at its ends without
// copying the text.
std::string GroupThousands(std::size_t n) {
    const std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // For 12345 the comma comes at i = 2, where three digits are left: "12,345".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string_view Trimmed(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsTrimByte(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && IsTrimByte(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

}  // namespace quillvane
