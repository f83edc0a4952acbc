// SPDX-License-Identifier: GPL-3.0-or-later
// quillvane-cli --reverse run as a process: the markup back from the code the
// tool itself writes in every mode, hand-written pages, the one-line error
// with line and column, the size limit, and the options it cannot be used with.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/cli/process_runner.h"

namespace quillvane::cli_test {
namespace {

using ::testing::HasSubstr;

using Args = std::vector<std::string>;

std::string Describe(const Args& args) {
    std::string s;
    for (const std::string& a : args) s += " " + a;
    return s;
}

void ExpectWritten(const ProcessResult& r, const std::string& expected) {
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, expected);
}

void ExpectRefused(const ProcessResult& r, int exit_code, const std::string& err) {
    EXPECT_EQ(r.exit_code, exit_code);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, err);
}

// The tool's own code, in every mode, reverses to what that code writes: the
// ASP string's value (with the space its code puts first) or everything
// Response.Write writes.
TEST(CliReverse, TheToolsOwnCodeComesBackInEveryMode) {
    const std::string markup = "<table>\r\n  <tr>\t<td class=\"n\">50%> \xC3\xA9</td> </tr>\r\n</table>";
    struct Mode {
        Args args;
        std::string written;  // by the Response.Write method; the ASP string adds a space first
    };
    const std::vector<Mode> modes = {
        {{}, markup},
        {{"--no-delimiters"}, markup},
        // Cut after the first '>' once a line has 10 bytes (9 after a cut),
        // counted in the code: the escaped quotes and "%>" count in full.
        {{"-w", "10"}, "<table>  <tr>\r\n\t<td class=\"n\">\r\n50%> \xC3\xA9</td>\r\n </tr></table>\r\n"},
        {{"-w", "10", "-s", "--no-delimiters"},
         "<table><tr>\r\n<td class=\"n\">\r\n50%> \xC3\xA9</td>\r\n</tr></table>\r\n"},
        {{"-w", "1000"}, "<table>  <tr>\t<td class=\"n\">50%> \xC3\xA9</td> </tr></table>"},
    };
    for (const Mode& mode : modes) {
        for (const char* method : {"string", "write"}) {
            Args args = mode.args;
            args.insert(args.end(), {"-m", method, "-n", "sPage"});
            SCOPED_TRACE(Describe(args));
            const ProcessResult code = RunCli(args, markup);
            ASSERT_EQ(code.exit_code, 0) << code.err;
            const std::string expected = (std::string(method) == "string" ? " " : "") + mode.written;
            ExpectWritten(RunCli({"--reverse"}, code.out), expected);
            if (std::string(method) == "string") ExpectWritten(RunCli({"-r", "-n", "SPAGE"}, code.out), expected);
        }
    }
}

// Hand-written pages, from standard input, "-" or a file.
TEST(CliReverse, HandWrittenPagesFromEveryKindOfInput) {
    const std::string page =
        "<%@ Language=\"VBScript\" %>\r\n<html>\r\n<%\r\nDim sTitle\r\nsTitle = \"Price\" & vbTab\r\n"
        "Response.Write \"<h1>\" + sTitle + \"</h1>\" & vbNewLine\r\n%>\r\n<p><%= Chr(34) %></p>\r\n";
    const std::string expected = "\r\n<html>\r\n<h1>Price\t</h1>\r\n\r\n<p>\"</p>\r\n";
    ExpectWritten(RunCli({"-r"}, page), expected);
    ExpectWritten(RunCli({"-r", "-"}, page), expected);

    const std::string path = ::testing::TempDir() + "quillvane_reverse_" + std::to_string(getpid()) + ".asp";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << page;
    ExpectWritten(RunCli({path, "--reverse"}, "<% not this %>"), expected);
    unlink(path.c_str());

    // Several variables: nothing without a name, each one with it.
    const std::string two = "<% sHead = \"<h1>\"\r\nsBody = \"<p>\" %>";
    ExpectRefused(RunCli({"-r"}, two), 1,
                  "quillvane-cli: line 2, column 1: the code writes nothing and assigns 2 string "
                  "variables (sHead, sBody); name the one to recover\n");
    ExpectWritten(RunCli({"-r", "--name", "shead"}, two), "<h1>");
    ExpectWritten(RunCli({"-r", "--name=sBody"}, two), "<p>");
}

TEST(CliReverse, ARefusalIsOneLineWithLineAndColumn) {
    struct Case {
        std::string input;
        Args args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"<p>\r\n<% If bShow Then %>", {}, "line 2, column 4: unsupported statement 'If'"},
        {"<%\r\n\r\nResponse.Write Server.HTMLEncode(s)\r\n%>", {},
         "line 3, column 16: unsupported call 'Server.HTMLEncode'"},
        {"<% Response.Write \"a%>b\" %>", {}, "line 1, column 21: '%>' ends the ASP block inside a string literal"},
        {"x = \"a\"", {"--name", "y"}, "line 1, column 8: no string variable named 'y' is assigned"},
        {"", {}, "line 1, column 1: the code writes nothing and assigns no string variable"},
    };
    for (const Case& c : cases) {
        Args args = c.args;
        args.insert(args.begin(), "--reverse");
        SCOPED_TRACE(c.input);
        ExpectRefused(RunCli(args, c.input), 1, "quillvane-cli: " + c.message + "\n");
    }
}

TEST(CliReverse, InputOverTwoMillionBytesIsRefused) {
    const std::string largest = "<" + std::string(1999999, 'a');
    const ProcessResult fits = RunCli({"-r"}, largest);
    EXPECT_EQ(fits.exit_code, 0) << fits.err;
    EXPECT_TRUE(fits.out == largest);

    const std::string too_big = "quillvane-cli: the input is over 2,000,000 bytes, the most --reverse takes\n";
    ExpectRefused(RunCli({"-r"}, largest + "a"), 1, too_big);
#ifndef _WIN32  // a device without end
    const ProcessResult endless = RunCli({"-r", "/dev/zero"}, "");
    EXPECT_FALSE(endless.timed_out);
    ExpectRefused(endless, 1, too_big);
#endif
}

TEST(CliReverse, ConversionOptionsAreUsageErrors) {
    const std::vector<std::pair<Args, std::string>> cases = {
        {{"-r", "-m", "string"}, "--method"},
        {{"--method=write", "--reverse"}, "--method"},
        {{"-r", "-w", "75"}, "--width"},
        {{"-r", "-w", "75", "-s"}, "--width"},
        {{"-r", "--no-delimiters"}, "--no-delimiters"},
        {{"-ry"}, "--yes"},
    };
    for (const auto& [args, option] : cases) {
        SCOPED_TRACE(Describe(args));
        ExpectRefused(RunCli(args, "<p>"), 2,
                      "quillvane-cli: option '--reverse' cannot be combined with '" + option +
                          "'\nTry 'quillvane-cli --help'.\n");
    }
    EXPECT_THAT(RunCli({"--help"}, "").out, HasSubstr("-r, --reverse"));
}

}  // namespace
}  // namespace quillvane::cli_test
