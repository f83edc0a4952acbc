// SPDX-License-Identifier: GPL-3.0-or-later
// The reader and writer of the way back's case files: a malformed file is
// refused with its line and the reason, never read as some other case, and
// a text line that begins like a key is written so that it reads back as
// text.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/conversion_case.h"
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
    const auto cases = MalformedCaseFiles("reverse");
    EXPECT_FALSE(cases.empty());
    for (const auto& [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(ParseReverseCase(text, "t", error)) << text;
        EXPECT_EQ(error, expected) << text;
    }
}

}  // namespace
}  // namespace quillvane::testing
