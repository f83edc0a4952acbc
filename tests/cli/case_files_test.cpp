// SPDX-License-Identifier: GPL-3.0-or-later
// Every conversion case in tests/cases through the built quillvane-cli, one
// test per file: for each option set, its options as arguments, the input on
// standard input, then the exact bytes on standard output and the exit
// status. Standard error is not compared here: its wording belongs to the
// command line, not to the case. Option sets with a word the command line
// has no option for (ignored-...) are the engine driver's alone. The command
// line refuses an input holding a NUL byte, which the window's engine
// converts: for such a case it must stop with status 1 and write nothing.
// When a run does not hold, what quillvane-cli gave is written beside the
// case (`<case>.case.cli.actual`) for review; see tests/cases/README.md.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/cli/process_runner.h"
#include "tests/support/conversion_case.h"

namespace quillvane::cli_test {
namespace {

using testing::AllCases;
using testing::CaseResult;
using testing::CaseRun;
using testing::ConversionCase;

const std::vector<ConversionCase>& Cases() { return AllCases().cases; }

// The positions of the cases with an option set the command line can say.
std::vector<std::size_t> CommandLineCases() {
    std::vector<std::size_t> picked;
    for (std::size_t i = 0; i < Cases().size(); ++i) {
        const auto& runs = Cases()[i].runs;
        if (std::any_of(runs.begin(), runs.end(), [](const CaseRun& r) { return !r.engine_only; })) {
            picked.push_back(i);
        }
    }
    return picked;
}

// What quillvane-cli gave, in the case file's terms; a stop is named by the
// status the case expects, or else by quillvane-cli's first line of error.
CaseResult ResultOf(const ProcessResult& r, const CaseRun& run) {
    CaseResult result;
    if (r.exit_code == 0) {
        result.output = r.out;
    } else {
        result.stop_status = run.expected.Stops() ? run.expected.stop_status
                                                  : r.err.substr(0, r.err.find('\n'));
        result.exit_status = r.exit_code;
    }
    return result;
}

class CaseFiles : public ::testing::TestWithParam<std::size_t> {};

TEST_P(CaseFiles, CommandLineGivesEveryRun) {
    const ConversionCase& c = Cases()[GetParam()];
    const bool refused = c.input.find('\0') != std::string::npos;
    std::vector<CaseResult> results;
    for (const CaseRun& run : c.runs) {
        if (run.engine_only) {
            results.push_back(run.expected);
            continue;
        }
        SCOPED_TRACE("with: " + run.words);
        const ProcessResult r = RunCli(run.CommandLine(), c.input);
        results.push_back(ResultOf(r, run));
        EXPECT_EQ(r.term_signal, 0);
        EXPECT_EQ(r.exit_code, refused ? 1 : run.expected.exit_status) << r.err;
        const std::string expected = refused ? std::string() : run.expected.output.value_or("");
        EXPECT_TRUE(r.out == expected) << "got:\n" << testing::EscapeCaseText(r.out)
                                       << "\nexpected:\n" << testing::EscapeCaseText(expected);
    }
    const std::string note =
        testing::KeepActual(c, ".cli.actual", HasFailure(), testing::FormatCase(c, results));
    if (!note.empty()) ADD_FAILURE() << note;
}

TEST(CaseFilesFolder, EveryFileReads) {
    EXPECT_FALSE(Cases().empty()) << testing::CasesFolder();
    for (const std::string& e : AllCases().errors) ADD_FAILURE() << e;
}

INSTANTIATE_TEST_SUITE_P(Cases, CaseFiles, ::testing::ValuesIn(CommandLineCases()),
                         [](const auto& info) { return testing::TestNameOf(Cases()[info.param]); });

}  // namespace
}  // namespace quillvane::cli_test
