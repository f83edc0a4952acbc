// quillvane-cli run as a process: the exact bytes on standard output, the
// messages on standard error and the exit status, for conversions, for each
// way a conversion stops, for usage errors and for arbitrary input bytes.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "process_runner.h"

namespace quillvane::cli_test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

using Args = std::vector<std::string>;

const std::string kJoinString = "\" & vbcrlf & _ \r\n\"";
const std::string kJoinWrite = "\" & vbcrlf) \r\nResponse.Write(\"";

const std::string kNoInput = "Error - You must first paste some HTML code\n";
const std::string kBadName = "Error - Invalid or empty ASP string name\n";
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

// The whole output for a body, with the default name and delimiters.
std::string Framed(int method, const std::string& body) {
    if (method == 1) return "<% \r\nResponse.Write(\"" + body + "\") \r\n%>";
    return "<% \r\nDim sHTML : sHTML = \"\" \r\n sHTML = \" " + body + "\" \r\n%>";
}

// `pattern` with every "{J}" replaced by the method's line join.
std::string WithJoins(const std::string& pattern, int method) {
    const std::string& join = method == 1 ? kJoinWrite : kJoinString;
    std::string s;
    for (std::size_t i = 0; i < pattern.size();) {
        if (pattern.compare(i, 3, "{J}") == 0) {
            s += join;
            i += 3;
        } else {
            s += pattern[i++];
        }
    }
    return s;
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

// Whole outputs, byte for byte, for the frame, the header of each method, the
// name, the delimiters, escaping and trimming.
TEST(CliConversion, WholeOutputsAreExact) {
    struct Case {
        std::string input;
        Args args;
        std::string expected;
    };
    const std::string two_lines = "<p>Hello</p>\r\n<b>World</b>";
    const std::vector<Case> cases = {
        {two_lines, {},
         "<% \r\nDim sHTML : sHTML = \"\" \r\n sHTML = \" <p>Hello</p>\" & vbcrlf & _ \r\n\"<b>World</b>\" \r\n%>"},
        {two_lines, {"--name", "sPage", "--no-delimiters"},
         " \r\nDim sPage : sPage = \"\" \r\n sPage = \" <p>Hello</p>\" & vbcrlf & _ \r\n\"<b>World</b>\" \r\n"},
        {two_lines, {"-m", "write"},
         "<% \r\nResponse.Write(\"<p>Hello</p>\" & vbcrlf) \r\nResponse.Write(\"<b>World</b>\") \r\n%>"},
        {two_lines, {"--method=write", "--no-delimiters"},
         " \r\nResponse.Write(\"<p>Hello</p>\" & vbcrlf) \r\nResponse.Write(\"<b>World</b>\") \r\n"},
        {"<img src=\"a.gif\"><%=x%>", {"-m", "write"},
         "<% \r\nResponse.Write(\"<img src=\"\"a.gif\"\"><%=x%\" & \">\") \r\n%>"},
        {" \r\n\t \r\n", {"-m", "write"}, "<% \r\nResponse.Write(\"\") \r\n%>"},
        {" \r\n\t \r\n", {}, "<% \r\nDim sHTML : sHTML = \"\" \r\n sHTML = \" \" \r\n%>"},
        {"x", {"-m", "write", "--no-delimiters"}, " \r\nResponse.Write(\"x\") \r\n"},
        // A name keeps its case; under Response.Write it is checked but unused.
        {"x", {"--name=_My_Name"}, "<% \r\nDim _My_Name : _My_Name = \"\" \r\n _My_Name = \" x\" \r\n%>"},
        {"x", {"-n", "sPage", "-m", "write"}, "<% \r\nResponse.Write(\"x\") \r\n%>"},
        {"a\"\"b %%> <% c", {"-m", "write"},
         "<% \r\nResponse.Write(\"a\"\"\"\"b %%\" & \"> <% c\") \r\n%>"},
        {"\r\n\r\n  <p>x</p>\t\r\n\r\n", {"-m", "write"}, "<% \r\nResponse.Write(\"<p>x</p>\") \r\n%>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.args));
        ExpectConverted(RunCli(c.args, c.input), c.expected);
    }
}

// Bodies, checked under both methods: kept line breaks, then re-wrapping,
// with and without the strip.
TEST(CliConversion, BodiesAreExactUnderBothMethods) {
    struct Case {
        std::string input;
        Args args;
        std::string body;  // "{J}" stands for the method's line join
    };
    const std::string page = "<html><body><p>Hello</p></body></html>";
    const std::string table = "<table>\r\n  <tr>\r\n    <td>Name</td>\r\n  </tr>\r\n</table>";
    const std::string s50(50, ' '), s60(60, ' '), s100(100, ' '), s101(101, ' ');
    const std::vector<Case> cases = {
        // Line breaks kept.
        {"<p>Hi</p>\r\n\r\n<br>", {}, "<p>Hi</p>{J}<br>"},
        {"ab", {}, "ab"},
        {"ab\ncd", {}, "ab{J}cd"},
        {"ab\n\r\ncd", {}, "ab{J}cd"},
        {"ab\rcd", {}, "ab\rcd"},
        {"ab\r\r\ncd", {}, "ab\r{J}cd"},
        {"a\r\n  \r\nb", {}, "a{J}  {J}b"},
        {"<ul>\r\n\t<li>x</li>\r\n</ul>", {}, "<ul>{J}\t<li>x</li>{J}</ul>"},
        // Re-wrapped.
        {page, {"-w", "5"}, "<html>{J}<body>{J}<p>Hello</p>{J}</body>{J}</html>{J}"},
        {page, {"-w", "1"}, "<html>{J}<body>{J}<p>{J}Hello</p>{J}</body>{J}</html>{J}"},
        {table, {"-w", "10"}, "<table>  <tr>{J}    <td>Name</td>{J}  </tr></table>{J}"},
        {table, {"-w", "10", "-s"}, "<table><tr>{J}<td>Name</td>{J}</tr></table>{J}"},
        {"a>b>c>d>", {"-w", "2"}, "a>b>{J}c>{J}d>{J}"},
        {"abcde>", {"-w", "5"}, "abcde>{J}"},
        {"abcd>e", {"-w", "5"}, "abcd>e"},
        {"Hello world", {"-w", "5"}, "Hello world"},
        {"<a><b>", {"-w", "100"}, "<a><b>"},
        {"a{b}c{d}e", {"-w", "1"}, "a{b}{J}c{d}{J}e"},
        {"><a>", {"-w", "1"}, "><a>{J}"},
        {">", {"-w", "1"}, ">"},
        {">>", {"-w", "1"}, ">>{J}"},
        {"Hello\r\nworld", {"-w", "1000"}, "Helloworld"},
        {"Hello\r\nworld", {"-w", "1000", "-s"}, "Helloworld"},
        {"<td>\r\n    <b>x</b>\t\t</td>", {"-w", "1000"}, "<td>    <b>x</b>\t\t</td>"},
        {"<td>\r\n    <b>x</b>\t\t</td>", {"-w", "1000", "-s"}, "<td><b>x</b></td>"},
        {">" + s100 + "<", {"-sw", "1000"}, "><"},
        {">" + s101 + "<", {"-sw", "1000"}, ">" + s101 + "<"},
        {">" + s60 + "\r\n" + s60 + "<", {"-sw", "1000"}, ">" + s60 + s60 + "<"},
        {">" + s50 + "\r\n" + s50 + "<", {"-sw", "1000"}, "><"},
        {"<p>a\tb</p>", {"-sw", "1000"}, "<p>ab</p>"},
        {">\t \t<", {"-sw", "1000"}, "><"},
        {"<b> x </b> <i>", {"-sw", "1000"}, "<b> x </b><i>"},
        {"<b>x</b>  <i>y</i>", {"-sw", "3"}, "<b>x</b>{J}<i>{J}y</i>{J}"},
        // The width counts escaped bytes, and the escape's '>' is a break byte.
        {"ab%>cd>", {"-w", "3"}, "ab%\" & \">{J}cd>{J}"},
        {"\"\">", {"-w", "3"}, "\"\"\"\">{J}"},
    };
    for (const Case& c : cases) {
        for (int method : {0, 1}) {
            Args args = c.args;
            if (method == 1) args.insert(args.begin(), "--method=write");
            SCOPED_TRACE(Describe(args));
            ExpectConverted(RunCli(args, c.input), Framed(method, WithJoins(c.body, method)));
        }
    }
}

TEST(CliConversion, ReadsTheFileStandardInputOrDash) {
    const std::string input = "<p>a</p>\r\n<p>b</p>";
    const std::string expected = Framed(0, WithJoins("<p>a</p>{J}<p>b</p>", 0));
    const TempFile file("read_ways.html", input);
    const std::string& path = file.path();
    ExpectConverted(RunCli({}, input), expected);
    ExpectConverted(RunCli({"-"}, input), expected);
    ExpectConverted(RunCli({path}, ""), expected);
    ExpectConverted(RunCli({path}, "<p>not this</p>"), expected);  // the file wins over stdin
    ExpectConverted(RunCli({"--", path}, ""), expected);
}

// Each guard stops before any output and explains itself with its status line.
TEST(CliGuards, StopWithTheStatusAndExitOne) {
    struct Case {
        std::string input;
        Args args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"", {}, kNoInput},
        {"", {"-n", "1", "-w", "0"}, kNoInput},  // the first guard speaks
        {"<p>", {"-n", "s1"}, kBadName},
        {"<p>", {"--name="}, kBadName},
        {"<p>", {"-n", "my name"}, kBadName},
        {"<p>", {"-n", "my-name", "-m", "write"}, kBadName},  // checked under either method
        {"<p>", {"-n", "caf\xc3\xa9"}, kBadName},
        {"<p>", {"-n", "x1", "-w", "0"}, kBadName},
        {"<p>", {"-w", "0"}, kBadWidth},
        {"<p>", {"-w", "1001"}, kBadWidth},
        {"<p>", {"-w", "-5"}, kBadWidth},
        {"<p>", {"-w", "99999999999"}, kBadWidth},
        {"<p>", {"-w", "-99999999999"}, kBadWidth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.args));
        const ProcessResult r = RunCli(c.args, c.input);
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.message);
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
            ExpectConverted(r, Framed(0, input));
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

// Any bytes at all go through: NUL, bytes of 128 and above, lone CRs. A
// deterministic scramble of every byte value is run through every mode.
TEST(CliBytes, ArbitraryBytesConvertInEveryMode) {
    const std::string odd("a\0b\xff\xfe\r<c>\x80\x01}", 12);
    ExpectConverted(RunCli({}, odd), Framed(0, odd));
    // Re-wrapping drops the lone CR with the other line-break bytes.
    ExpectConverted(RunCli({"-m", "write", "-w", "1"}, odd),
                    Framed(1, WithJoins(std::string("a\0b", 3) + "\xff\xfe<c>{J}\x80\x01}{J}", 1)));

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
        SCOPED_TRACE(testing::PrintToString(c.replies));
        const ProcessResult r = RunCliOnTerminal({path_}, c.replies);
        ASSERT_FALSE(r.timed_out);
        EXPECT_THAT(r.err, HasSubstr(kAsk100k + " [Y/n] "));
        EXPECT_EQ(r.exit_code, c.converted ? 0 : 1);
        EXPECT_EQ(r.out, c.converted ? Framed(0, input_) : "");
        if (c.replies.size() > 1) {
            EXPECT_THAT(r.err, HasSubstr("Please answer y or n. [Y/n] "));
        }
    }
}

TEST_F(CliTerminal, YesOrAnErrorStreamOffTheTerminalMeansNoQuestion) {
    const ProcessResult yes = RunCliOnTerminal({"--yes", path_}, {});
    ASSERT_FALSE(yes.timed_out);
    EXPECT_EQ(yes.exit_code, 0);
    EXPECT_EQ(yes.out, Framed(0, input_));
    EXPECT_EQ(yes.err.find("[Y/n]"), std::string::npos);

    const ProcessResult piped = RunCliOnTerminal({path_}, {"y\n"}, /*stderr_on_terminal=*/false);
    ASSERT_FALSE(piped.timed_out);
    EXPECT_EQ(piped.exit_code, 1);
    EXPECT_EQ(piped.out, "");
    EXPECT_THAT(piped.err, StartsWith(kAsk100k + "\nquillvane-cli: no terminal"));
}

}  // namespace
}  // namespace quillvane::cli_test
