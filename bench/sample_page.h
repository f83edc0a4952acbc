// SPDX-License-Identifier: GPL-3.0-or-later
// A large, realistic HTML page for benchmarks, built in code so that every
// run and every machine measures the same bytes: nested tags, attributes in
// quotes, indentation of spaces and tabs, CR LF line ends, lines of plain
// text, style and script blocks with braces, and a few ASP tags whose "%>"
// the converter must escape.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace quillvane::bench {

// The default size stays under the converter's 500,000-byte limit.
inline constexpr std::size_t kSamplePageBytes = 490000;

namespace detail {

inline constexpr std::array<std::string_view, 16> kWords = {
    "catalogue", "winter", "delivery", "oak", "lantern", "ceramic", "harbour", "linen",
    "copper", "meadow", "archive", "velvet", "granite", "orchard", "signal", "amber",
};

inline std::string_view Word(std::size_t n) { return kWords[n % kWords.size()]; }

inline std::string Head() {
    return "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
           "<html lang=\"en\">\r\n"
           "<head>\r\n"
           "  <meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
           "  <title>Quillvane sample catalogue</title>\r\n"
           "  <style type=\"text/css\">\r\n"
           "    body { font-family: \"Segoe UI\", Arial, sans-serif; margin: 0; }\r\n"
           "    .section { border-bottom: 1px solid #ccc; padding: 8px 12px; }\r\n"
           "    .grid td.price { text-align: right; color: #363; }\r\n"
           "  </style>\r\n"
           "  <script type=\"text/javascript\">\r\n"
           "\tfunction toggle(id) {\r\n"
           "\t\tvar e = document.getElementById(id);\r\n"
           "\t\tif (e) { e.style.display = (e.style.display == \"none\") ? \"\" : \"none\"; }\r\n"
           "\t}\r\n"
           "  </script>\r\n"
           "</head>\r\n"
           "<body onload=\"toggle('s0')\">\r\n"
           "  <div id=\"page\">\r\n";
}

inline std::string Tail() {
    return "  </div>\r\n"
           "</body>\r\n"
           "</html>\r\n";
}

// One section of the page; n varies its words, numbers and rarer parts.
inline std::string Section(std::size_t n) {
    const std::string id = std::to_string(n);
    std::string s;
    s += "    <div class=\"section\" id=\"s" + id + "\">\r\n";
    s += "      <h2 class=\"title\">Section " + id + ": " + std::string(Word(n)) + " and " +
         std::string(Word(n * 7 + 3)) + "</h2>\r\n";
    s += "      <p class=\"intro\">The " + std::string(Word(n + 5)) +
         " range is back in stock; orders placed before noon are sent the same day.</p>\r\n";
    s += "      Prices include tax. Ask about \"" + std::string(Word(n + 9)) +
         "\" sizes at the counter\r\n";
    s += "      <table class=\"grid\" border=\"0\" cellpadding=\"2\" cellspacing=\"0\">\r\n";
    for (std::size_t row = 0; row < 3; ++row) {
        const std::string item = std::to_string(n * 3 + row);
        s += "        <tr>\r\n";
        s += "\t\t  <td class=\"name\"><a href=\"item.asp?id=" + item + "&amp;s=2\">" +
             std::string(Word(n + row)) + " no. " + item + "</a></td>  <td class=\"price\">" +
             std::to_string((n * 37 + row * 11) % 500) + ".99</td>\r\n";
        s += "        </tr>\r\n";
    }
    s += "      </table>\r\n";
    s += "      <ul>\r\n";
    s += "\t<li><b>Note:</b> <i>" + std::string(Word(n + 2)) + "</i> ships in a box</li>\r\n";
    s += "\t<li>Code <tt>" + id + "-" + std::string(Word(n + 4)) + "</tt></li>\r\n";
    s += "      </ul>\r\n";
    s += "      <form method=\"post\" action=\"order.asp\"><input type=\"hidden\" name=\"id\" value=\"" +
         id + "\">   <input type=\"submit\" value=\"Order\"></form>\r\n";
    if (n % 40 == 7) {
        s += "      <p>Updated <%= FormatDateTime(Now(), 2) %> by <%= Session(\"user\") %></p>\r\n";
    }
    if (n % 25 == 3) {
        s += "      <script type=\"text/javascript\">if (window.tick) { tick(" + id + "); }</script>\r\n";
    }
    s += "    </div>\r\n";
    return s;
}

}  // namespace detail

// The page, as many whole sections as fit in `max_bytes` (CR LF line ends).
inline std::string MakeSamplePage(std::size_t max_bytes = kSamplePageBytes) {
    std::string page = detail::Head();
    const std::string tail = detail::Tail();
    for (std::size_t n = 0;; ++n) {
        const std::string section = detail::Section(n);
        if (page.size() + section.size() + tail.size() > max_bytes) break;
        page += section;
    }
    page += tail;
    return page;
}

// The same page as one line: every CR and LF removed.
inline std::string ToOneLine(std::string_view page) {
    std::string line;
    line.reserve(page.size());
    for (char c : page) {
        if (c != '\r' && c != '\n') line.push_back(c);
    }
    return line;
}

}  // namespace quillvane::bench
