// SPDX-License-Identifier: GPL-3.0-or-later
// Every conversion case in tests/cases through the engine, one test per file:
// for each option set, the options as the window's controls would hold them,
// CONVERT, then the exact output (or the status of the stop), the input put
// back, no message box, and the host calls in order. When a run does not
// hold, the case file with what the engine gave is written beside the case
// (`<case>.case.actual`) for review; see tests/cases/README.md.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/conversion_status_texts.h"
#include "tests/support/conversion_case.h"
#include "tests/support/windowless_host.h"

namespace quillvane::testing {
namespace {

const std::string kStatusBefore = "Status left by an earlier command";
const std::string kOldPreview = "code of an earlier conversion";

const std::vector<ConversionCase>& Cases() { return AllCases().cases; }

// The host calls of a run: exchanges, the name check when a custom name is
// set (and there is input), then the status lines.
std::vector<std::string> ExpectedCalls(const ConversionCase& c, const CaseRun& run) {
    std::vector<std::string> calls = {"from", "to"};
    if (run.options.use_default_name == FALSE && !c.input.empty()) calls.push_back("from");
    if (run.expected.Stops()) {
        calls.insert(calls.end(), {"status:" + run.expected.stop_status, "to"});
    } else {
        calls.insert(calls.end(), {"status:" + ProcessingStatus(std::to_string(c.input.size())), "to",
                                   std::string("status:") + kDoneStatus, "to"});
    }
    return calls;
}

// How the conversion of the run ends, told by its status line.
ConversionOutcome ExpectedOutcome(const CaseRun& run) {
    if (!run.expected.Stops()) return ConversionOutcome::kDone;
    if (run.expected.stop_status == kNoInputStatus) return ConversionOutcome::kNoInput;
    if (run.expected.stop_status == kBadNameStatus) return ConversionOutcome::kBadName;
    return ConversionOutcome::kBadWidth;
}

// What the engine gave, as the case file says it; a stop keeps the command
// line's exit status the case expects (1 when it expected the code).
CaseResult ResultOf(const WindowlessHost& host, const CaseRun& run) {
    CaseResult r;
    if (host.m_eOutcome == ConversionOutcome::kDone) {
        r.output = host.m_strAspCode;
    } else {
        r.stop_status = host.m_strStatus;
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
        WindowlessHost host(WindowlessHost::Controls::kBound);
        host.controls = {.html = c.input, .asp_code = kOldPreview, .status = kStatusBefore,
                         .options = run.options};
        host.OnConvert();
        results.push_back(ResultOf(host, run));

        const std::string expected_status = run.expected.Stops() ? run.expected.stop_status : kDoneStatus;
        const std::string expected_code = run.expected.output.value_or("");
        EXPECT_TRUE(host.m_strAspCode == expected_code)
            << "got:\n" << EscapeCaseText(host.m_strAspCode) << "\nexpected:\n"
            << EscapeCaseText(expected_code);
        EXPECT_EQ(host.controls.asp_code, host.m_strAspCode);
        EXPECT_EQ(host.m_strStatus, expected_status);
        EXPECT_EQ(host.controls.status, expected_status);
        EXPECT_EQ(host.m_strHtml, c.input);
        EXPECT_EQ(host.controls.html, c.input);
        EXPECT_EQ(host.controls.options, run.options) << "the options are shown as they were";
        EXPECT_EQ(host.boxes, 0);
        EXPECT_EQ(host.calls, ExpectedCalls(c, run));
        EXPECT_EQ(host.m_eOutcome, ExpectedOutcome(run));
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
