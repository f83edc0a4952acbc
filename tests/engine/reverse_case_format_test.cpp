// SPDX-License-Identifier: GPL-3.0-or-later
// The reader and writer of the way back's case files: a malformed file is
// refused with its line and the reason, never read as some other case, and
// a text line that begins like a key is written so that it reads back as
// text.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/reverse_case.h"

namespace quillvane::testing {
namespace {

TEST(ReverseCaseFormat, KeysInTextsAreEscapedAndReadBack) {
    ReverseCase c;
    c.name = "t";
    c.source = "with: a\r\ninclude: b\nwrites:\nrefused: 1:1\n";
    c.includes = {{"inc/a b.asp", "refused:"}};
    c.has_with = true;
    c.words = "name=s\\x20x from-file";
    ReverseCaseResult result;
    result.file = "inc/a b.asp";
    result.line = 2;
    result.column = 7;
    result.message = "two\nlines ";
    const std::string text = FormatReverseCase(c, result);
    EXPECT_EQ(text,
              "source:\n\\x77ith: a\\r\\n\n\\x69nclude: b\\n\n\\x77rites:\\n\n\\x72efused: 1:1\\n\n"
              "include: inc/a b.asp\n\\x72efused:\nwith: name=s\\x20x from-file\n"
              "refused: 2:7 in inc/a b.asp\nmessage: two\\nlines\\x20\n");
    std::string error;
    const auto back = ParseReverseCase(text, "t", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->source, c.source);
    EXPECT_EQ(back->includes, c.includes);
    EXPECT_EQ(back->variable, "s x");
    EXPECT_TRUE(back->from_file);
    EXPECT_EQ(back->expected, result);
}

TEST(ReverseCaseFormat, MalformedFilesAreRefusedWithTheLineAndWhy) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"# no source\n", "t:2: no 'source:' line"},
        {"input:\nx\n", "t:1: expected a '#' comment or 'source:'"},
        {"source:\nx\n", "t:3: no 'writes:' or 'refused:' line"},
        {"source:\nx\nwrites:\nx\nwith:\n", "t:5: nothing follows the written bytes"},
        {"source:\nx\nrefused: 1:1\n", "t:4: 'refused:' needs a 'message:' line"},
        {"source:\nx\nrefused: 1:1\nwhy\n", "t:4: 'refused:' needs a 'message:' line"},
        {"source:\nx\nrefused: 1:1\nmessage: m\n\n", "t:5: nothing follows the 'message:' line"},
        {"source:\nx\nrefused: 1\nmessage: m\n", "t:3: 'refused:' needs LINE:COLUMN (whole numbers from 1)"},
        {"source:\nx\nrefused: 0:1\nmessage: m\n", "t:3: 'refused:' needs LINE:COLUMN (whole numbers from 1)"},
        {"source:\nx\nrefused: 1:1 at a\nmessage: m\n", "t:3: after LINE:COLUMN, ' in ' and the file's name"},
        {"source:\nx\nrefused:\nmessage: m\n", "t:3: expected 'include:', 'with:', 'writes:' or 'refused: LINE:COLUMN'"},
        {"source:\nx\nwith:\nwith:\nwrites:\n", "t:4: one 'with:' line"},
        {"source:\nx\nwith:\ninclude: a\nwrites:\n", "t:4: 'include:' comes before 'with:'"},
        {"source:\nx\ninclude:\nwrites:\n", "t:3: 'include:' needs the file's name"},
        {"source:\nx\ninclude: page.asp\nwrites:\n", "t:3: 'page.asp' is the source's own name"},
        {"source:\nx\ninclude: a\ninclude: a\nwrites:\n", "t:4: 'a' given twice"},
        {"source:\nx\nwith: bold\nwrites:\n", "t:3: unknown word 'bold'"},
        {"source:\nx\nwith: name\nwrites:\n", "t:3: 'name' needs '=' and a value"},
        {"source:\nx\nwith: from-file=1\nwrites:\n", "t:3: 'from-file' takes no value"},
        {"source:\nx\nwith: from-file  name=a\nwrites:\n", "t:3: one space between words"},
        {"source:\nx\nwith: name=a name=b\nwrites:\n", "t:3: 'name' given twice"},
        {"source:\nx\nwith: parent-paths\nwrites:\n", "t:5: 'parent-paths' goes with a page read from a file"},
        {"source:\nx \nwrites:\n", "t:2: a space or tab ends the line; write it \\x20 or \\t"},
        {"source:\n\\q\nwrites:\n", "t:2: unknown escape \\q"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseReverseCase(c.text, "t", error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

}  // namespace
}  // namespace quillvane::testing
