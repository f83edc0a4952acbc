// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces the messages and the terminal question are made of: how words
// from the command line are quoted, how numbers are grouped, how a typed
// reply is read.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cli/messages.h"
#include "cli/quoting.h"
#include "cli/terminal_question.h"

namespace quillvane::cli {
namespace {

TEST(Quoted, EscapesWhatCouldActOnATerminal) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "''"},
        {"page.html", "'page.html'"},
        {"it's", "'it\\'s'"},
        // A backslash stands as typed, on every system: a folder separator
        // on Windows, a plain character elsewhere.
        {"b\\c", "'b\\c'"},
        {"C:\\nope\\x.html", "'C:\\nope\\x.html'"},
        {"\t\n\r", "'\\t\\n\\r'"},
        {std::string("\0\x01\x1f\x7f", 4), "'\\x00\\x01\\x1f\\x7f'"},
        {"\x1b[2J", "'\\x1b[2J'"},
        // Valid UTF-8 stays, up to four bytes.
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "'caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80'"},
        // C1 controls (U+009B is a one-character CSI), lone and stray bytes,
        // overlong forms, surrogates, code points past U+10FFFF, cut sequences.
        {"\xc2\x9b" "1m", "'\\xc2\\x9b1m'"},
        {"\xc2\xa0", "'\xc2\xa0'"},
        {"\x80\xbf\xff", "'\\x80\\xbf\\xff'"},
        {"\xc0\xaf\xe0\x80\xaf", "'\\xc0\\xaf\\xe0\\x80\\xaf'"},
        {"\xed\xa0\x80", "'\\xed\\xa0\\x80'"},
        {"\xf4\x90\x80\x80", "'\\xf4\\x90\\x80\\x80'"},
        {"\xe2\x82", "'\\xe2\\x82'"},
        {"\xe2\x82x", "'\\xe2\\x82x'"},
    };
    for (const auto& [text, quoted] : cases) {
        EXPECT_EQ(Quoted(text), quoted);
    }
}

TEST(GroupThousands, PutsACommaEveryThreeDigits) {
    const std::vector<std::pair<std::size_t, std::string>> cases = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {100001, "100,001"}, {1234567, "1,234,567"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(GroupThousands(n), text);
}

TEST(ParseReply, YesIsTheDefaultAndOnlyClearRepliesCount) {
    const std::vector<std::pair<std::string, Reply>> cases = {
        {"", Reply::kYes},       {"y", Reply::kYes},      {"YES", Reply::kYes},
        {" \tyes \r", Reply::kYes}, {"y\r \r", Reply::kYes}, {"n", Reply::kNo},
        {"No", Reply::kNo},      {"  N\t", Reply::kNo},   {"\r", Reply::kYes},
        {"ye", Reply::kUnclear}, {"yess", Reply::kUnclear}, {"y n", Reply::kUnclear},
        {"nope", Reply::kUnclear}, {"\ry", Reply::kUnclear}, {"ja", Reply::kUnclear},
    };
    for (const auto& [line, reply] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(ParseReply(line), reply);
    }
}

}  // namespace
}  // namespace quillvane::cli
