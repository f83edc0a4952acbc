// SPDX-License-Identifier: GPL-3.0-or-later
// Which byte of the generated code gets which colour: the ASP delimiters,
// the few VBScript words the converter writes, and string literals. Bytes in,
// style runs out; a backend that colours its boxes turns the runs into its
// own styles.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace afx {

enum class CodeStyle {
    kDefault = 0,
    kDelimiter = 1,  // <% and %>
    kKeyword = 2,    // Dim, Response.Write, vbcrlf, the continuation _
    kString = 3,     // a literal with its quotes; "" inside is an escaped quote
};

struct StyleRun {
    std::size_t length;
    CodeStyle style;
    bool operator==(const StyleRun&) const = default;
};

// The runs of `text`, which starts at the start of a line (every line of the
// generated code starts outside a literal, so no state comes from before).
// Neighbouring runs have different styles; their lengths add up to the
// text's.
std::vector<StyleRun> StyleAspCode(std::string_view text);

}  // namespace afx
