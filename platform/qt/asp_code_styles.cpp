// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/asp_code_styles.h"

namespace afx {

namespace {

// Splits generated code into styled runs in one pass from left to right. At each position
// StyleAspCode takes a literal, a two-byte delimiter, a whole word or a single other byte, so the
// index moves on every round. Append joins a piece to the run before it when the styles match.
bool IsWordByte(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.';
}

// The whole word must match, case included: "dim" and "my_name" stay default, while an underscore
// standing alone is a keyword.
bool IsKeyword(std::string_view word) {
    for (std::string_view k : {"Dim", "Response.Write", "vbcrlf", "_"}) {
        if (word == k) return true;
    }
    return false;
}

void Append(std::vector<StyleRun>& runs, std::size_t length, CodeStyle style) {
    if (!runs.empty() && runs.back().style == style) {
        runs.back().length += length;
    } else {
        runs.push_back({length, style});
    }
}

}  // namespace

std::vector<StyleRun> StyleAspCode(std::string_view text) {
    std::vector<StyleRun> runs;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = text[i];
        if (c == '"') {
            // A literal runs to its closing quote, or stops before a line end.
            std::size_t j = i + 1;
            while (j < n) {
                // The pair is tested before the single quote, or an escaped quote would end the
                // literal. In "a""b" the scan jumps from index 2 to 4 and stops at 5, giving one
                // run of 6 bytes.
                if (text[j] == '"' && j + 1 < n && text[j + 1] == '"') {
                    j += 2;
                } else if (text[j] == '"' || text[j] == '\r' || text[j] == '\n') {
                    break;
                } else {
                    ++j;
                }
            }
            if (j < n && text[j] == '"') ++j;
            Append(runs, j - i, CodeStyle::kString);
            i = j;
        } else if ((c == '<' && i + 1 < n && text[i + 1] == '%') ||
                   (c == '%' && i + 1 < n && text[i + 1] == '>')) {
            Append(runs, 2, CodeStyle::kDelimiter);
            i += 2;
        } else if (IsWordByte(c)) {
            // The dot counts as a word byte, which keeps Response.Write in one piece.
            std::size_t j = i;
            while (j < n && IsWordByte(text[j])) ++j;
            Append(runs, j - i, IsKeyword(text.substr(i, j - i)) ? CodeStyle::kKeyword : CodeStyle::kDefault);
            i = j;
        } else {
            Append(runs, 1, CodeStyle::kDefault);
            ++i;
        }
    }
    return runs;
}

}  // namespace afx
