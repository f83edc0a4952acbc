// SPDX-License-Identifier: GPL-3.0-or-later
// Every conversion case in tests/cases through the engine, one test per file:
// for each option set, the exact output (or the status of the stop) and no
// size question. When a run does not
// hold, the case file with what the engine gave is written beside the case
// (`<case>.case.actual`) for review; see tests/cases/README.md.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/forward/conversion_status_texts.h"
#include "tests/support/conversion_case.h"
#include "engine/forward/convert.h"

namespace quillvane::testing {
namespace {

const std::vector<ConversionCase>& Cases() { return AllCases().cases; }

// How the conversion of the run ends, told by its status line.
ConversionOutcome ExpectedOutcome(const CaseRun& run) {
    if (!run.expected.Stops()) return ConversionOutcome::kDone;
    if (run.expected.stop_status == kNoInputStatus) return ConversionOutcome::kNoInput;
    if (run.expected.stop_status == kBadNameStatus) return ConversionOutcome::kBadName;
    return ConversionOutcome::kBadWidth;
}

// What the engine gave, as the case file says it; a stop keeps the command
// line's exit status the case expects (1 when it expected the code).
CaseResult ResultOf(const Conversion& conversion, const CaseRun& run) {
    CaseResult r;
    if (conversion.outcome == ConversionOutcome::kDone) {
        r.output = conversion.code;
    } else {
        r.stop_status = conversion.status;
        r.exit_status = run.expected.Stops() ? run.expected.exit_status : 1;
    }
    return r;
}

class CaseFiles : public ::testing::TestWithParam<std::size_t> {};

TEST_P(CaseFiles, EngineGivesEveryRun) {
    const ConversionCase& c = Cases()[GetParam()];
    std::vector<CaseResult> results;
    for (const CaseRun& run : c.runs) {
        SCOPED_TRACE("with: " + run.words);
        int questions = 0;
        const Conversion conversion = Convert(c.input, run.options, [&](const SizeMessage&) {
            ++questions;
            return true;
        });
        results.push_back(ResultOf(conversion, run));

        const std::string expected_status = run.expected.Stops() ? run.expected.stop_status : kDoneStatus;
        const std::string expected_code = run.expected.output.value_or("");
        EXPECT_TRUE(conversion.code == expected_code)
            << "got:\n" << EscapeCaseText(conversion.code) << "\nexpected:\n"
            << EscapeCaseText(expected_code);
        EXPECT_EQ(conversion.status, expected_status);
        EXPECT_EQ(questions, 0);
        EXPECT_EQ(conversion.outcome, ExpectedOutcome(run));
    }
    const std::string note = KeepActual(c, ".actual", HasFailure(), FormatCase(c, results));
    if (!note.empty()) ADD_FAILURE() << note;
}

TEST(CaseFilesFolder, EveryFileReads) {
    EXPECT_FALSE(Cases().empty()) << CasesFolder();
    for (const std::string& e : AllCases().errors) ADD_FAILURE() << e;
}

INSTANTIATE_TEST_SUITE_P(Cases, CaseFiles, ::testing::Range<std::size_t>(0, Cases().size()),
                         [](const auto& info) { return TestNameOf(Cases()[info.param]); });

}  // namespace
}  // namespace quillvane::testing
