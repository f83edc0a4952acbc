// SPDX-License-Identifier: GPL-3.0-or-later
// Every conversion case in tests/cases through the built quillvane-cli: the
// case's options as arguments, its input on standard input, then the exact
// bytes on standard output and the exit status. Standard error is not
// compared here: its wording belongs to the command line, not to the case.
// Cases with an option the command line has no words for (an ignored name,
// width or strip) are the engine driver's alone. The command line refuses an
// input holding a NUL byte, which the window's engine converts: for such a
// case it must stop with status 1 and write nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/process_runner.h"
#include "tests/support/conversion_case.h"

namespace quillvane::cli_test {
namespace {

using testing::AllCases;
using testing::ConversionCase;

const std::vector<ConversionCase>& Cases() { return AllCases().cases; }

// The positions of the cases the command line can say.
std::vector<std::size_t> CommandLineCases() {
    std::vector<std::size_t> picked;
    for (std::size_t i = 0; i < Cases().size(); ++i) {
        if (Cases()[i].HasCommandLine()) picked.push_back(i);
    }
    return picked;
}

class CaseFiles : public ::testing::TestWithParam<std::size_t> {};

TEST_P(CaseFiles, CommandLineGivesTheCase) {
    const ConversionCase& c = Cases()[GetParam()];
    const ProcessResult r = RunCli(c.CommandLine(), c.input);
    EXPECT_EQ(r.term_signal, 0);
    const bool refused = c.input.find('\0') != std::string::npos;
    EXPECT_EQ(r.exit_code, refused ? 1 : c.exit_status) << r.err;
    const std::string expected = refused ? std::string() : c.output.value_or("");
    EXPECT_TRUE(r.out == expected) << "got:\n" << testing::EscapeCaseText(r.out)
                                   << "\nexpected:\n" << testing::EscapeCaseText(expected);
}

TEST(CaseFilesFolder, EveryFileReads) {
    EXPECT_FALSE(Cases().empty()) << testing::CasesFolder();
    for (const std::string& e : AllCases().errors) ADD_FAILURE() << e;
}

INSTANTIATE_TEST_SUITE_P(Cases, CaseFiles, ::testing::ValuesIn(CommandLineCases()),
                         [](const auto& info) { return testing::TestNameOf(Cases()[info.param]); });

}  // namespace
}  // namespace quillvane::cli_test
