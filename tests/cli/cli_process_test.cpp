// quillvane-cli run as a process, beyond the case files in tests/cases (see
// case_files_test.cpp): the ways to give the input, widths beyond the int32
// range, the size questions, usage errors, arbitrary input bytes, a closed
// output and the terminal. Where a conversion runs, the expected bytes are
// the engine's for the same input.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "process_runner.h"
#include "tests/support/windowless_host.h"

namespace quillvane::cli_test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

using Args = std::vector<std::string>;

const std::string kBadWidth = "Number of chars has to be between 1 and 1000\n";
const std::string kAsk100k =
    "The HTML code contains more than 100,000 characters.\n"
    "Processing may take some time, do you want to continue processing?";
const std::string kAsk250k =
    "The HTML code contains more than 250,000 characters.\n"
    "Processing may be extremely long, are you sure you want to continue?";
const std::string kTooBig =
    "The HTML code contains more than 500,000 characters\n"
    "this program cannot process input of this size.\n"
    "Please process your code in smaller chunks.\n";

std::string UsageMessage(const std::string& reason) {
    return "quillvane-cli: " + reason + "\nTry 'quillvane-cli --help'.\n";
}

std::string Describe(const Args& args) {
    std::string s;
    for (const std::string& a : args) s += " " + a;
    return s;
}

// The engine's code for `input` under the tool's defaults (ASP string,
// default name, line breaks kept, delimiters), every question answered Yes.
std::string EngineCode(const std::string& input) {
    quillvane::testing::WindowlessHost host;
    host.m_strHtml = input;
    host.m_nMethod = 0;
    host.m_bUseDefaultName = TRUE;
    host.m_bPreserveLineBreaks = TRUE;
    host.m_bAddDelimiters = TRUE;
    host.OnConvert();
    return host.m_strAspCode;
}

// A path of this process and test alone, so that tests run in parallel (and
// suites run from several build trees at once) never share a file.
std::string TempPath(const std::string& name) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return ::testing::TempDir() + "quillvane_cli_" + std::to_string(getpid()) + "_" +
           (test != nullptr ? test->name() : "") + "_" + name;
}

// A file holding the given bytes for the life of the object.
class TempFile {
public:
    TempFile(const std::string& name, const std::string& bytes) : path_(TempPath(name)) {
        std::ofstream(path_, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    ~TempFile() { unlink(path_.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

void ExpectConverted(const ProcessResult& r, const std::string& expected) {
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.term_signal, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, expected);
}

TEST(CliConversion, ReadsTheFileStandardInputOrDash) {
    const std::string input = "<p>a</p>\r\n<p>b</p>";
    const std::string expected = EngineCode(input);
    ASSERT_FALSE(expected.empty());
    const TempFile file("read_ways.html", input);
    const std::string& path = file.path();
    ExpectConverted(RunCli({}, input), expected);
    ExpectConverted(RunCli({"-"}, input), expected);
    ExpectConverted(RunCli({path}, ""), expected);
    ExpectConverted(RunCli({path}, "<p>not this</p>"), expected);  // the file wins over stdin
    ExpectConverted(RunCli({"--", path}, ""), expected);
}

// Widths beyond the int32 range reach the engine's width check, which stops
// the conversion (the other stops are in the case files).
TEST(CliGuards, WidthsBeyondInt32StopWithTheStatusAndExitOne) {
    for (const char* width : {"99999999999", "-99999999999"}) {
        SCOPED_TRACE(width);
        const ProcessResult r = RunCli({"-w", width}, "<p>");
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, kBadWidth);
    }
}

// The questions above 100,000 and 250,000 bytes, the refusal above 500,000.
// Standard input here is a pipe, so without --yes every question is a No.
TEST(CliSizes, ThresholdsWithAndWithoutYes) {
    struct Case {
        std::size_t size;
        bool yes;
        std::string message;  // empty: converted
    };
    const std::string no_hint = "\nquillvane-cli: no terminal to answer on, so the answer is No; use --yes to convert\n";
    const std::vector<Case> cases = {
        {100000, false, ""},
        {100001, false, kAsk100k + no_hint},
        {100001, true, ""},
        {250000, false, kAsk100k + no_hint},
        {250001, false, kAsk250k + no_hint},
        {250001, true, ""},
        {500000, true, ""},
        {500001, true, kTooBig},
        {500001, false, kTooBig},
        {2000000, true, kTooBig},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + (c.yes ? " --yes" : ""));
        const std::string input(c.size, 'a');
        const ProcessResult r = RunCli(c.yes ? Args{"-y"} : Args{}, input);
        if (c.message.empty()) {
            ExpectConverted(r, EngineCode(input));
        } else {
            EXPECT_EQ(r.exit_code, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, c.message);
        }
    }
}

TEST(CliSizes, EndlessInputIsRefusedNotHeldInMemory) {
    const ProcessResult r = RunCli({"--yes", "/dev/zero"}, "");
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, kTooBig);
}

TEST(CliUsage, ErrorsGiveAReasonAndTheHintAndExitTwo) {
    const std::string dir = ::testing::TempDir();
    const std::string missing = TempPath("no_such_file.html");
    struct Case {
        Args args;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {{"--bogus"}, "unrecognized option '--bogus'"},
        {{"-x"}, "invalid option -- 'x'"},
        {{"--width", "abc"}, "invalid width 'abc' (expected a decimal integer)"},
        {{"--width=12px"}, "invalid width '12px' (expected a decimal integer)"},
        {{"--strip"}, "option '--strip' needs '--width'"},
        {{"-w"}, "option requires an argument -- 'w'"},
        {{"--name"}, "option '--name' requires an argument"},
        {{"--method", "html"}, "invalid method 'html' (expected 'string' or 'write')"},
        {{"--no-delimiters=yes"}, "option '--no-delimiters' doesn't allow an argument"},
        {{"a.html", "b.html"}, "extra operand 'b.html'"},
        {{missing}, "cannot open '" + missing + "': No such file or directory"},
        {{""}, "cannot open '': No such file or directory"},
        {{dir}, "cannot read '" + dir + "': Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.args));
        const ProcessResult r = RunCli(c.args, "<p>x</p>");
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, UsageMessage(c.reason));
    }
}

TEST(CliUsage, HelpAndVersionGoToStandardOutput) {
    const ProcessResult help = RunCli({"--help"}, "");
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_THAT(help.out, StartsWith("Usage: quillvane-cli [OPTIONS] [FILE]\n"));
    for (const char* option : {"--method string|write", "--name NAME", "--width N", "--strip",
                               "--no-delimiters", "--yes", "--help", "--version"}) {
        EXPECT_THAT(help.out, HasSubstr(option));
    }
    EXPECT_EQ(RunCli({"-h"}, "").out, help.out);

    const ProcessResult version = RunCli({"--version"}, "");
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_EQ(version.err, "");
    EXPECT_EQ(version.out, "quillvane-cli 1.0.0.1\n");
}

// Any bytes at all go through (the case files hold a short input of NUL,
// high bytes and a lone CR): a deterministic scramble of every byte value is
// run through every mode.
TEST(CliBytes, ArbitraryBytesConvertInEveryMode) {
    std::string noise(200000, '\0');
    uint32_t state = 12345;
    for (char& c : noise) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    const std::vector<Args> modes = {
        {}, {"-w", "75"}, {"-w", "75", "-s"}, {"-w", "1"}, {"-w", "1", "-s"},
    };
    for (const Args& mode : modes) {
        for (const char* method : {"string", "write"}) {
            Args args = mode;
            args.insert(args.end(), {"-y", "-m", method});
            SCOPED_TRACE(Describe(args));
            const ProcessResult r = RunCli(args, noise);
            EXPECT_EQ(r.term_signal, 0);
            EXPECT_EQ(r.exit_code, 0);
            EXPECT_EQ(r.err, "");
            EXPECT_THAT(r.out, StartsWith("<% \r\n"));
            EXPECT_GE(r.out.size(), noise.size() / 2);
        }
    }
}

TEST(CliOutput, AClosedOutputIsReportedNotFatal) {
    RunOptions options;
    options.close_stdout = true;
    const ProcessResult r = RunCli({}, "<p>x</p>", options);
    EXPECT_EQ(r.term_signal, 0);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, "quillvane-cli: cannot write the output: Broken pipe\n");
}

// With standard input and standard error on a terminal, the question about
// large input is asked there and answered from the terminal.
class CliTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HavePseudoTerminal()) GTEST_SKIP() << "no pseudo-terminal on this system";
    }

    const std::string input_ = std::string(100001, 'a');
    const TempFile file_{"terminal.html", input_};
    const std::string& path_ = file_.path();
};

TEST_F(CliTerminal, RepliesDecideTheQuestion) {
    struct Case {
        std::vector<std::string> replies;
        bool converted;
    };
    const std::vector<Case> cases = {
        {{"\n"}, true},  // Yes is the default
        {{"y\n"}, true},
        {{" YES \n"}, true},
        {{"n\n"}, false},
        {{"No\n"}, false},
        {{"\x04"}, false},  // end of file
        {{"maybe\n", "y\n"}, true},
        {{"maybe\n", "n\n"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.replies));
        const ProcessResult r = RunCliOnTerminal({path_}, c.replies);
        ASSERT_FALSE(r.timed_out);
        EXPECT_THAT(r.err, HasSubstr(kAsk100k + " [Y/n] "));
        EXPECT_EQ(r.exit_code, c.converted ? 0 : 1);
        EXPECT_EQ(r.out, c.converted ? EngineCode(input_) : "");
        if (c.replies.size() > 1) {
            EXPECT_THAT(r.err, HasSubstr("Please answer y or n. [Y/n] "));
        }
    }
}

TEST_F(CliTerminal, YesOrAnErrorStreamOffTheTerminalMeansNoQuestion) {
    const ProcessResult yes = RunCliOnTerminal({"--yes", path_}, {});
    ASSERT_FALSE(yes.timed_out);
    EXPECT_EQ(yes.exit_code, 0);
    EXPECT_EQ(yes.out, EngineCode(input_));
    EXPECT_EQ(yes.err.find("[Y/n]"), std::string::npos);

    const ProcessResult piped = RunCliOnTerminal({path_}, {"y\n"}, /*stderr_on_terminal=*/false);
    ASSERT_FALSE(piped.timed_out);
    EXPECT_EQ(piped.exit_code, 1);
    EXPECT_EQ(piped.out, "");
    EXPECT_THAT(piped.err, StartsWith(kAsk100k + "\nquillvane-cli: no terminal"));
}

}  // namespace
}  // namespace quillvane::cli_test
