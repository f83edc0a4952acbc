// SPDX-License-Identifier: GPL-3.0-or-later
// Every case of the way back in tests/cases/reverse through the engine, one
// test per file: the exact bytes the source writes, or the refusal with its
// file, line, column and message. When a case does not hold, the case file
// with what the engine gave is written beside it (`<case>.case.actual`) for
// review; see tests/cases/README.md.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/conversion_case.h"
#include "tests/support/reverse_case.h"

namespace quillvane::testing {
namespace {

const std::vector<ReverseCase>& Cases() { return AllReverseCases().cases; }

class ReverseCaseFiles : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ReverseCaseFiles, EngineWritesOrRefuses) {
    const ReverseCase& c = Cases()[GetParam()];
    const ReverseResult r = ReverseOfCase(c);
    const ReverseCaseResult got = CaseResultOf(r);
    if (c.expected.writes) {
        EXPECT_TRUE(r.ok) << r.file << " " << r.line << ":" << r.column << ": " << r.message;
        EXPECT_TRUE(r.bytes == *c.expected.writes)
            << "got:\n" << EscapeCaseText(r.bytes) << "\nexpected:\n" << EscapeCaseText(*c.expected.writes);
    } else {
        EXPECT_FALSE(r.ok) << "wrote:\n" << EscapeCaseText(r.bytes);
        EXPECT_EQ(r.bytes, "");
        EXPECT_EQ(r.message, c.expected.message);
        EXPECT_EQ(r.file, c.expected.file);
        EXPECT_EQ(r.line, c.expected.line);
        EXPECT_EQ(r.column, c.expected.column);
    }
    const std::string note =
        KeepActualAt(ReverseCasePath(c, ".actual"), HasFailure(), FormatReverseCase(c, got));
    if (!note.empty()) ADD_FAILURE() << note;
}

TEST(ReverseCaseFilesFolder, EveryFileReadsAndIsWrittenBackAsItReads) {
    EXPECT_FALSE(Cases().empty()) << CasesFolder();
    for (const std::string& e : AllReverseCases().errors) ADD_FAILURE() << e;
    for (const ReverseCase& c : Cases()) {
        std::ifstream file(ReverseCasePath(c), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(file), {}};
        EXPECT_EQ(FormatReverseCase(c, c.expected), text) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReverseCaseFiles, ::testing::Range<std::size_t>(0, Cases().size()),
                         [](const auto& info) { return TestNameOf(Cases()[info.param]); });

}  // namespace
}  // namespace quillvane::testing
