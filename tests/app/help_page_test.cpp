// SPDX-License-Identifier: GPL-3.0-or-later
// The help page's table of status messages lists each text the status line
// can show, as the program defines it, and nothing else: a text changed in
// the code, or a row added by hand, shows up here.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "dialog/status_texts.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The first cell of every row of the first table in the section `id`.
std::vector<std::string> FirstCells(const std::string& page, const std::string& id) {
    const std::size_t section = page.find("<section id=\"" + id + "\">");
    if (section == std::string::npos) return {};
    const std::size_t table = page.find("<table>", section);
    const std::size_t end = page.find("</table>", table);
    if (table == std::string::npos || end == std::string::npos) return {};
    const std::string rows = page.substr(table, end - table);
    std::vector<std::string> cells;
    const std::regex cell("<tr><td>([^\\n]*?)</td>");
    for (auto it = std::sregex_iterator(rows.begin(), rows.end(), cell); it != std::sregex_iterator(); ++it) {
        cells.push_back((*it)[1]);
    }
    return cells;
}

TEST(HelpPage, StatusTableListsEveryStatusTextAsDefined) {
    const std::string page = ReadFile(QUILLVANE_HELP_PAGE);
    ASSERT_FALSE(page.empty()) << QUILLVANE_HELP_PAGE;
    std::vector<std::string> listed = FirstCells(page, "status");

    // The texts that vary are listed with their placeholders, as the page
    // writes them.
    std::vector<std::string> defined = FixedStatusTexts();
    defined.push_back(quillvane::ProcessingStatus("<i>n</i>"));
    defined.push_back(PasteErrorStatus("<i>L</i>", "<i>C</i>", "..."));
    defined.push_back(PastedFromVariableStatus("<i>name</i>"));

    std::sort(listed.begin(), listed.end());
    std::sort(defined.begin(), defined.end());
    std::vector<std::string> missing, unknown;
    std::set_difference(defined.begin(), defined.end(), listed.begin(), listed.end(),
                        std::back_inserter(missing));
    std::set_difference(listed.begin(), listed.end(), defined.begin(), defined.end(),
                        std::back_inserter(unknown));
    for (const std::string& text : missing) ADD_FAILURE() << "not in the help page's table: " << text;
    for (const std::string& text : unknown) ADD_FAILURE() << "no status text reads: " << text;
    EXPECT_EQ(std::adjacent_find(listed.begin(), listed.end()), listed.end()) << "a row twice";
}

}  // namespace
