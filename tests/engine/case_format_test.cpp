// SPDX-License-Identifier: GPL-3.0-or-later
// The reader and writer of the case files: a malformed file is refused with
// its line and the reason (never read as some other case), and what a driver
// writes beside a case reads back as the same case, so that promoting it
// changes nothing but the results.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/conversion_case.h"

namespace quillvane::testing {
namespace {

// Sends case text through ParseCase and FormatCase and compares what comes back. This helper joins
// the two: it gathers the expected result of each run, in run order, as the results list
// FormatCase takes, so an unchanged case has to come back as the very text it was read from. A
// test that wants another result edits the returned copy, and the parsed case keeps its own.
std::vector<CaseResult> ExpectedResults(const ConversionCase& c) {
    std::vector<CaseResult> results;
    for (const CaseRun& run : c.runs) results.push_back(run.expected);
    return results;
}

TEST(CaseFormat, EveryCaseFileIsWrittenBackAsItReads) {
    for (const ConversionCase& c : AllCases().cases) {
        // Binary mode keeps CR and LF as stored; in text mode Windows would turn CR LF into LF and
        // the comparison would not be byte for byte.
        std::ifstream file(CasePath(c), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(file), {}};
        EXPECT_EQ(FormatCase(c, ExpectedResults(c)), text) << c.name;
    }
}

TEST(CaseFormat, ResultsThatDifferSplitTheirGroupAndTextsReadBack) {
    // The input lines spell their first letter as \x77, a 'w', because a plain 'with:' would start
    // a run. The closing blank is \x20, since a bare one at a line's end is refused. The two real
    // 'with:' lines share one status, so both runs expect the same stop.
    const std::string text =
        "# why\n"
        "input:\n"
        "\\x77ith: x\\r\\n\n"
        "\\x77ith:\\x20\n"
        "with: string\n"
        "with: write name=a\\x20b\n"
        "status: Error - Invalid or empty ASP string name\n"
        "exit: 1\n";
    std::string error;
    const auto c = ParseCase(text, "t", error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->input, "with: x\r\nwith: ");
    ASSERT_EQ(c->runs.size(), 2u);
    EXPECT_EQ(c->runs[1].options.string_name, "a b");
    EXPECT_EQ(c->runs[1].CommandLine(), (std::vector<std::string>{"--method=write", "--name=a b"}));
    EXPECT_EQ(FormatCase(*c, ExpectedResults(*c)), text);

    std::vector<CaseResult> split = ExpectedResults(*c);
    // A fresh result drops the old status and exit code before the output is set. The two runs now
    // differ, so they cannot share a group, yet each must read back with its own result.
    split[0] = CaseResult{};
    split[0].output = "<%\r\n";
    const auto again = ParseCase(FormatCase(*c, split), "t", error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(ExpectedResults(*again), split);
}

TEST(CaseFormat, MalformedFilesAreRefusedWithTheLineAndWhy) {
    const auto cases = MalformedCaseFiles("forward");
    EXPECT_FALSE(cases.empty());
    for (const auto& [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(ParseCase(text, "t", error)) << text;
        EXPECT_EQ(error, expected) << text;
    }
}

}  // namespace
}  // namespace quillvane::testing
