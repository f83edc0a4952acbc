// SPDX-License-Identifier: GPL-3.0-or-later
// A page built to be hard on the converter: every few bytes a quote to
// double, a "%>" to split, a tab to strip or a run of spaces between two
// tags, on short lines of short tags, so that the passes that stop at such
// bytes stop as often as real markup would ever make them. Built in code,
// like the sample page, so every run measures the same bytes.
#pragma once

#include <cstddef>
#include <string>

namespace quillvane::bench {

// Under the converter's 500,000-byte limit, like the sample page.
inline constexpr std::size_t kDensePageBytes = 490000;

namespace detail {

// One row of the dense page; n varies its numbers and the width of its gaps.
inline std::string DenseRow(std::size_t n) {
    const std::string id = std::to_string(n);
    const std::string gap(1 + n % 4, ' ');  // 1 to 4 spaces between tags
    std::string s;
    s += "\t<tr id=\"r" + id + "\">" + gap + "<td class=\"q\">\"" + id + "\" in stock</td>" + gap +
         "<td><%= Row(\"" + id + "\") %></td>\t<td>\t%> sent today\t</td>" + gap + "</tr>\r\n";
    s += "\t\t<td title=\"a \"\"b\"\" c\">" + gap + "<b>\"x\" and more</b>" + gap +
         "<i>'y' for the rest</i>\t\t<%=z%></td>\r\n";
    s += "  <p>" + gap + "<a href=\"?i=" + id + "\">\"go\" to the order page</a>" + gap +
         "<%>%>" + gap + "</p>  \t<br>\r\n";
    return s;
}

}  // namespace detail

// The dense page: as many whole rows as fit in `max_bytes`, CR LF line ends.
inline std::string MakeDensePage(std::size_t max_bytes = kDensePageBytes) {
    std::string page = "<table class=\"dense\">\r\n";
    const std::string tail = "</table>\r\n";
    for (std::size_t n = 0;; ++n) {
        const std::string row = detail::DenseRow(n);
        if (page.size() + row.size() + tail.size() > max_bytes) break;
        page += row;
    }
    page += tail;
    return page;
}

}  // namespace quillvane::bench
