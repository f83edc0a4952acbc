// SPDX-License-Identifier: GPL-3.0-or-later
// quillvane-cli --reverse run as a process: the markup back from the code the
// tool itself writes in every mode, hand-written pages, the one-line error
// with line and column, the size limit, the options it cannot be used with,
// pages that include files from disk, and the string names both ways take.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>
#include <string>
#include <vector>

#include "bench/sample_page.h"
#include "tests/cli/process_runner.h"

namespace quillvane::cli_test {
namespace {

using ::testing::HasSubstr;

using Args = std::vector<std::string>;

// Each argument gets a space in front, so the trace of an empty list is an empty string and {"-w",
// "10"} reads " -w 10".
std::string Describe(const Args& args) {
    std::string s;
    for (const std::string& a : args) s += " " + a;
    return s;
}

// A success must leave standard error empty as well, so a stray warning fails the test even when
// the output is right. The tool's error text is printed when the exit code is wrong, since it
// usually tells why.
void ExpectWritten(const ProcessResult& r, const std::string& expected) {
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, expected);
}

// Standard output must be empty: a page that fails half way may not leave the part it had already
// written. In these tests exit code 1 goes with input that cannot be reversed, and 2 with wrong
// usage or a page that cannot be opened.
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
            const bool string = std::string(method) == "string";
            const std::string expected = (string ? " " : "") + mode.written;
            // The string's value is the answer, and the note says so; a
            // variable asked for by name needs no note.
            const ProcessResult back = RunCli({"--reverse"}, code.out);
            EXPECT_EQ(back.exit_code, 0) << back.err;
            EXPECT_EQ(back.out, expected);
            EXPECT_EQ(back.err, string ? "quillvane-cli: note: the code writes nothing; the output is the final "
                                         "value of its string variable sPage\n"
                                       : "");
            if (std::string(method) == "string") ExpectWritten(RunCli({"-r", "-n", "SPAGE"}, code.out), expected);
        }
    }
}

// Hand-written pages, from standard input, "-" or a file.
TEST(CliReverse, HandWrittenPagesFromEveryKindOfInput) {
    // Mixes a directive, literal markup, a variable, both joining operators ('&' and '+'), the
    // built-in constants and an output expression.
    const std::string page =
        "<%@ Language=\"VBScript\" %>\r\n<html>\r\n<%\r\nDim sTitle\r\nsTitle = \"Price\" & vbTab\r\n"
        "Response.Write \"<h1>\" + sTitle + \"</h1>\" & vbNewLine\r\n%>\r\n<p><%= Chr(34) %></p>\r\n";
    // The directive writes nothing, but the CR LF after it stays, hence the empty first line. Of
    // the two line ends after </h1> the first is vbNewLine's and the second follows the closing
    // "%>" in the page. Chr(34) is the double quote.
    const std::string expected = "\r\n<html>\r\n<h1>Price\t</h1>\r\n\r\n<p>\"</p>\r\n";
    ExpectWritten(RunCli({"-r"}, page), expected);
    ExpectWritten(RunCli({"-r", "-"}, page), expected);

    // The process id keeps test processes that run at the same time from using the same file.
    const std::string path = ::testing::TempDir() + "quillvane_reverse_" + std::to_string(getpid()) + ".asp";
    // The stream is a temporary that is closed at the end of this statement, so the whole page is
    // on disk before the tool starts. Binary mode keeps the CR LF pairs as they are on every
    // system.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << page;
    // Standard input holds a different page, so the expected text can only come from the file. The
    // option also works after the file name.
    ExpectWritten(RunCli({path, "--reverse"}, "<% not this %>"), expected);
    unlink(path.c_str());

    // Several variables: nothing without a name, each one with it.
    const std::string two = "<% sHead = \"<h1>\"\r\nsBody = \"<p>\" %>";
    ExpectRefused(RunCli({"-r"}, two), 1,
                  "quillvane-cli: line 2, column 1: the code writes nothing and assigns 2 string "
                  "variables (sHead, sBody); name the one to recover\n");
    // The name is matched without regard to case, and the next line gives it in the '--name='
    // form.
    ExpectWritten(RunCli({"-r", "--name", "shead"}, two), "<h1>");
    ExpectWritten(RunCli({"-r", "--name=sBody"}, two), "<p>");
}

TEST(CliReverse, ARefusalIsOneLineWithLineAndColumn) {
    struct Case {
        std::string input;
        Args args;
        std::string message;
    };
    // The division fails only in the second round, where 2 - i is 0. The first round has already
    // written 10, and ExpectRefused still wants an empty output, so output must be held back until
    // the page has run to its end. The code `x = "a"` needs no ASP marks; it has 7 characters, and
    // column 8 is the place just after it.
    const std::vector<Case> cases = {
        {"<p>\r\n<% If bShow Then %>", {}, "line 2, column 4: 'If' is never closed (expected 'End If')"},
        {"<%\r\n\r\nResponse.Write Server.HTMLEncode(Request.Form(\"q\"))\r\n%>", {},
         "line 3, column 34: the page reads Request.Form, which only a server request can give"},
        {"<% For i = 1 To 3\r\n  Response.Write 10 \\ (2 - i)\r\nNext %>", {},
         "line 2, column 21: VBScript runtime error: Division by zero"},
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
    // One byte plus 1,999,999 gives exactly 2,000,000, the largest input taken. It is markup
    // without any code, so it must come back unchanged.
    const std::string largest = "<" + std::string(1999999, 'a');
    const ProcessResult fits = RunCli({"-r"}, largest);
    EXPECT_EQ(fits.exit_code, 0) << fits.err;
    // Compared inside EXPECT_TRUE, so that a mismatch does not print two strings of two million
    // bytes each.
    EXPECT_TRUE(fits.out == largest);

    const std::string too_big = "quillvane-cli: the input is over 2,000,000 bytes, the most --reverse takes\n";
    // One byte more, 2,000,001, is over the limit.
    ExpectRefused(RunCli({"-r"}, largest + "a"), 1, too_big);
#ifndef _WIN32  // a device without end
    // This input has no end, so the tool must stop reading once it is past the limit. If it read
    // everything before checking the size, only the run's time guard would end it.
    const ProcessResult endless = RunCli({"-r", "/dev/zero"}, "");
    EXPECT_FALSE(endless.timed_out);
    ExpectRefused(endless, 1, too_big);
#endif
}

// Sources whose length grows a chain of operators or the lines of one
// statement, at full size, and nesting past the bound, which is refused.
TEST(CliReverse, LongChainsAndDeepNesting) {
    std::string continued = "<% If 1 Then y = 1 %><%\r\nResponse.Write \"a\" & _\r\n";
    for (int i = 0; i < 50'000; ++i) continued += "\"b\" & _\r\n";
    ExpectWritten(RunCli({"-r"}, continued + "\"c\"\r\n%>"), "a" + std::string(50'000, 'b') + "c");

    std::string sum = "Response.Write 1";
    for (int i = 1; i < 100'000; ++i) sum += " + 1";
    ExpectWritten(RunCli({"-r"}, sum), "100000");

    const std::string deep = "Response.Write " + std::string(100'000, '(') + "1" + std::string(100'000, ')');
    ExpectRefused(RunCli({"-r"}, deep), 1,
                  "quillvane-cli: line 1, column 116: parentheses nested more than 100 deep\n");
}

// The tool's own code for the 490 KB sample page, after an If that the page
// reads first.
TEST(CliReverse, TheSamplePagesCodeAfterAnIf) {
    const ProcessResult code = RunCli({"--yes", "-m", "string"}, bench::MakeSamplePage());
    ASSERT_EQ(code.exit_code, 0) << code.err;
    const ProcessResult alone = RunCli({"-r"}, code.out);
    ASSERT_EQ(alone.exit_code, 0) << alone.err;
    const ProcessResult after_if = RunCli({"-r"}, "<% If 1 Then y = 1 %>" + code.out);
    EXPECT_EQ(after_if.exit_code, 0) << after_if.err;
    EXPECT_TRUE(after_if.out == alone.out);
    EXPECT_EQ(after_if.err, alone.err);
}

TEST(CliReverse, ConversionOptionsAreUsageErrors) {
    // The message gives the long name of the option even when the short one was typed, also for
    // letters run together as in "-ry". The order of the options does not matter, and where two of
    // them clash, as -w and -s do, only the first is named.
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
        // The input is valid markup, so the refusal can only come from the options.
        ExpectRefused(RunCli(args, "<p>"), 2,
                      "quillvane-cli: option '--reverse' cannot be combined with '" + option +
                          "'\nTry 'quillvane-cli --help'.\n");
    }
    EXPECT_THAT(RunCli({"--help"}, "").out, HasSubstr("-r, --reverse"));
}

// The string name: the forward conversion takes only names VBScript takes
// for a variable, and the code it makes of one reads back by that name.
TEST(CliStringName, TakenOnlyWhenVBScriptTakesIt) {
    struct Case {
        std::string name;
        std::string refusal;  // empty: taken
    };
    // The length limit is tested on both sides, 255 and 256 bytes, and the message for a name that
    // is too long gives its size, not the name. Reserved names are refused in any case and quoted
    // as they were typed. Names of VBScript functions and methods such as Date and write are still
    // free for a variable.
    const std::vector<Case> cases = {
        {"sHTML", ""},
        {"write", ""},
        {"Date", ""},
        {std::string(255, 'n'), ""},
        {std::string(256, 'n'), "invalid --name of 256 bytes: use at most 255"},
        {"Dim", "invalid --name 'Dim': VBScript keeps that name for itself"},
        {"dIM", "invalid --name 'dIM': VBScript keeps that name for itself"},
        {"vbCrLf", "invalid --name 'vbCrLf': VBScript keeps that name for itself"},
        {"_x", "invalid --name '_x': begin it with a letter"},
        {"s1", "invalid --name 's1': use letters and '_' only"},
    };
    for (const Case& c : cases) {
        // Cut to 20 bytes, so that the two longest names do not flood the trace.
        SCOPED_TRACE(c.name.substr(0, 20));
        for (const char* method : {"string", "write"}) {
            const ProcessResult code = RunCli({"-m", method, "-n", c.name}, "<p>x</p>");
            // A bad name is refused under both methods, so the loop goes on to the next method
            // instead of leaving the case.
            if (!c.refusal.empty()) {
                // A usage error, found before any input is read.
                ExpectRefused(code, 2, "quillvane-cli: " + c.refusal + "\nTry 'quillvane-cli --help'.\n");
                continue;
            }
            ASSERT_EQ(code.exit_code, 0) << code.err;
            // The space in front is the one the string method's code puts before the markup.
            if (std::string(method) == "string") ExpectWritten(RunCli({"-r", "-n", c.name}, code.out), " <p>x</p>");
        }
    }
}

// A folder of files for one test, removed with everything in it at the end.
class ScratchFolder {
public:
    // Named with '/' on every system (Windows takes it too), so that the
    // messages expected below need no escaped '\\'.
    ScratchFolder() : path_(::testing::TempDir() + "quillvane_include_" + std::to_string(getpid())) {
        // TempDir() gives backslashes on Windows. The path ends without a separator, so callers
        // add "/" themselves.
        for (char& c : path_) {
            if (c == '\\') c = '/';
        }
        // Clears what an earlier run with the same process id may have left. Every object in one
        // process gets the same path, so two of them must not be alive at the same time: the
        // second would delete the first one's files.
        Remove();
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() { Remove(); }
    const std::string& path() const { return path_; }
    // Creates the folders on the way to the file: for "site/inc/head.asp" the last '/' is at 8, so
    // "site/inc" is made first. A name without '/' goes straight into the scratch folder. An
    // existing file is replaced.
    void Write(const std::string& relative, const std::string& bytes) const {
        const std::size_t slash = relative.rfind('/');
        if (slash != std::string::npos) std::filesystem::create_directories(path_ + "/" + relative.substr(0, slash));
        std::ofstream(path_ + "/" + relative, std::ios::binary | std::ios::trunc) << bytes;
    }

private:
    void Remove() const {
        // With an error code remove_all reports a failure without throwing. The destructor calls
        // this, and an exception leaving a destructor would end the test program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string path_;
};

// Includes read from disk as the web server reads them, when the page is a
// FILE; from standard input they are refused by name.
TEST(CliReverse, IncludesOfAPageReadFromAFile) {
    ScratchFolder folder;
    const std::string& dir = folder.path();
    // Tests three rules at once: a backslash in file= separates folders, a virtual path starting
    // with '/' counts from --root, and a variable set in an included file is seen by the page
    // after it.
    folder.Write("site/page.asp",
                 "<%@ Language=\"VBScript\" %><html><!--#include file=\"inc\\head.asp\"-->"
                 "<% Response.Write sTitle %><!--#include virtual=\"/inc/foot.asp\"--></html>");
    // The name meta.asp is looked up beside head.asp in site/inc, not beside the page. Its <meta>
    // is written where the include stands, before the page writes T.
    folder.Write("site/inc/head.asp", "<% Dim sTitle : sTitle = \"T\" %><!--#include file=\"meta.asp\"-->");
    folder.Write("site/inc/meta.asp", "<meta>");
    folder.Write("site/inc/foot.asp", "<hr>");
    ExpectWritten(RunCli({"-r", "--root", dir + "/site", dir + "/site/page.asp"}, ""),
                  "<html><meta>T<hr></html>");
    // The root may also be given with '=' and with a '/' at its end.
    ExpectWritten(RunCli({"-r", "--root=" + dir + "/site/", dir + "/site/page.asp"}, ""),
                  "<html><meta>T<hr></html>");

    folder.Write("site/bad.asp", "<p>\r\n<!--#include file=\"inc/if.asp\"-->");
    // The accented letter is two bytes but one column: Foo then starts at column 5, where counting
    // bytes would give 6.
    folder.Write("site/inc/if.asp", "<b>\r\n\xC3\xA9<% Foo.Bar %>");
    folder.Write("site/gone.asp", "<p>\r\n  <!--#include file=\"inc/none.asp\"-->");
    folder.Write("site/a.asp", "a<!--#include file=\"b.asp\"-->");
    folder.Write("site/b.asp", "b\r<!--#include file=\"a.asp\"-->");
    folder.Write("site/up.asp", "<!--#include virtual=\"/../secret.asp\"-->");
    // This file really exists outside the site, so the refusals that name it come from the root
    // check and not from a missing file.
    folder.Write("secret.asp", "s");
    folder.Write("site/absolute.asp", "<!--#include file=\"/etc/passwd\"-->");
    folder.Write("site/folder.asp", "<!--#include file=\"inc\"-->");
    // The path goes up and comes back into the same folder. It never leaves the site, so '..'
    // itself is the reason for the refusal.
    folder.Write("site/inc/parent.asp", "<p>\r\n <!--#include file=\"../inc/meta.asp\"-->");
    // From site/inc two steps up end outside the site.
    folder.Write("site/inc/escape.asp", "<!--#include file=\"../../secret.asp\"-->");
    struct Case {
        Args args;
        std::string input;
        std::string message;
    };
    // A fault in the page is given by line and column alone; one inside an included file starts
    // with that file's path. Column 95 for page.asp counts the page's own text, not the text with
    // head.asp put in. For escape.asp --parent-paths allows the '..', but the root limit still
    // holds.
    const std::vector<Case> cases = {
        {{dir + "/site/bad.asp"}, "",
         "'" + dir + "/site/inc/if.asp', line 2, column 5: unsupported statement 'Foo.Bar' (objects are not understood)"},
        {{dir + "/site/gone.asp"}, "",
         "line 2, column 3: cannot read the include file=\"inc/none.asp\": '" + dir +
             "/site/inc/none.asp': No such file or directory"},
        {{dir + "/site/a.asp"}, "",
         "'" + dir + "/site/b.asp', line 2, column 1: the include file=\"a.asp\" includes '" + dir +
             "/site/a.asp' inside itself (a cycle)"},
        {{dir + "/site/page.asp"}, "",
         "line 1, column 95: cannot read the include virtual=\"/inc/foot.asp\": a virtual path from the "
         "site's root needs --root DIR"},
        {{"--root", dir + "/site", dir + "/site/up.asp"}, "",
         "line 1, column 1: cannot read the include virtual=\"/../secret.asp\": '" + dir +
             "/site/../secret.asp': outside the site's root '" + dir + "/site'"},
        {{dir + "/site/absolute.asp"}, "",
         "line 1, column 1: cannot read the include file=\"/etc/passwd\": file= takes a path relative to the "
         "including file, not '/etc/passwd'"},
        {{dir + "/site/folder.asp"}, "",
         "line 1, column 1: cannot read the include file=\"inc\": '" + dir + "/site/inc': not a regular file"},
        {{dir + "/site/inc/parent.asp"}, "",
         "line 2, column 2: the include file=\"../inc/meta.asp\" names a parent folder ('..'), which a server "
         "refuses unless the site allows parent paths (--parent-paths allows them here)"},
        {{"--parent-paths", "--root", dir + "/site", dir + "/site/inc/escape.asp"}, "",
         "line 1, column 1: cannot read the include file=\"../../secret.asp\": '" + dir +
             "/site/inc/../../secret.asp': outside the site's root '" + dir + "/site'"},
        {{}, "<p>\r\n<!--#include file=\"head.asp\"-->",
         "line 2, column 1: server-side include file=\"head.asp\" cannot be read here: only a page read from "
         "a file can include one"},
    };
    for (const Case& c : cases) {
        Args args = c.args;
        args.insert(args.begin(), "--reverse");
        SCOPED_TRACE(Describe(args));
        ExpectRefused(RunCli(args, c.input), 1, "quillvane-cli: " + c.message + "\n");
    }
    // Both include options mean nothing to the forward conversion, so they are usage errors there
    // and not silently ignored.
    ExpectRefused(RunCli({"--root", dir}, "<p>"), 2,
                  "quillvane-cli: option '--root' needs '--reverse'\nTry 'quillvane-cli --help'.\n");
    ExpectRefused(RunCli({"--parent-paths"}, "<p>"), 2,
                  "quillvane-cli: option '--parent-paths' needs '--reverse'\nTry 'quillvane-cli --help'.\n");
    // The page refused above for its '..' is read once the option is given, and no --root is
    // needed for a file= include.
    ExpectWritten(RunCli({"-r", "--parent-paths", dir + "/site/inc/parent.asp"}, ""), "<p>\r\n <meta>");
}

// An included file is read up to the size --reverse takes as its input.
TEST(CliReverse, AnIncludeOverTwoMillionBytesIsRefused) {
    ScratchFolder folder;
    const std::string& dir = folder.path();
    // A statement that writes nothing, of exactly `size` bytes.
    const auto code_of_size = [](std::size_t size) { return "<% s = \"" + std::string(size - 12, 'a') + "\" %>"; };
    folder.Write("fits.asp", code_of_size(2000000));
    folder.Write("over.asp", code_of_size(2000001));
    folder.Write("page.asp", "<!--#include file=\"fits.asp\"-->ok\r\n<!--#include file=\"over.asp\"-->");
    folder.Write("fits_page.asp", "<!--#include file=\"fits.asp\"-->ok");
    ExpectWritten(RunCli({"-r", dir + "/fits_page.asp"}, ""), "ok");
    ExpectRefused(RunCli({"-r", dir + "/page.asp"}, ""), 1,
                  "quillvane-cli: line 2, column 1: cannot read the include file=\"over.asp\": '" + dir +
                      "/over.asp': over 2,000,000 bytes, the most --reverse takes\n");
}

// Whole pages of the kinds people kept: a menu built with a loop, a table
// from an array, a header include and a Select Case on a constant.
TEST(CliReverse, WholeHandWrittenPages) {
    ScratchFolder folder;
    const std::string& dir = folder.path();
    // Only the first link gets the class, through an If on one line without End If. The address is
    // made from the label: "About Us" becomes "about-us".
    folder.Write("site/menu.asp",
                 "<%@ Language=\"VBScript\" %>\r\n<% Option Explicit\r\n"
                 "Dim aLinks, i\r\naLinks = Array(\"Home\", \"About Us\", \"Contact\")\r\n%>\r\n<ul class=\"menu\">\r\n"
                 "<% For i = 0 To UBound(aLinks) %>\r\n"
                 "  <li<% If i = 0 Then Response.Write \" class=\"\"first\"\"\" %>><a href=\"<%= LCase(Replace(aLinks(i), \" \", \"-\")) %>.asp\">"
                 "<%= Server.HTMLEncode(aLinks(i)) %></a></li>\r\n"
                 "<% Next %>\r\n</ul>\r\n");
    // The empty line before each item is the CR LF after the For tag, which belongs to the loop's
    // body and is written in every round.
    ExpectWritten(RunCli({"-r", dir + "/site/menu.asp"}, ""),
                  "\r\n\r\n<ul class=\"menu\">\r\n\r\n  <li class=\"first\"><a href=\"home.asp\">Home</a></li>\r\n\r\n"
                  "  <li><a href=\"about-us.asp\">About Us</a></li>\r\n\r\n"
                  "  <li><a href=\"contact.asp\">Contact</a></li>\r\n\r\n</ul>\r\n");

    // nTotal is never given a first value: an unset variable counts as 0 in the sum. Money is
    // declared in the first block and called from later ones.
    folder.Write("site/prices.asp",
                 "<%\r\nDim aItems(2, 1), r, nTotal\r\n"
                 "aItems(0, 0) = \"Pen\" : aItems(0, 1) = 1.5\r\n"
                 "aItems(1, 0) = \"Book\" : aItems(1, 1) = 12\r\n"
                 "aItems(2, 0) = \"Lamp\" : aItems(2, 1) = 1234.25\r\n"
                 "Function Money(n)\r\n  Money = \"$\" & FormatNumber(n, 2)\r\nEnd Function\r\n"
                 "%><table>\r\n<% For r = 0 To UBound(aItems, 1)\r\n"
                 "     nTotal = nTotal + aItems(r, 1) %>\r\n"
                 "<tr class=\"<% If r Mod 2 = 0 Then %>even<% Else %>odd<% End If %>\"><td><%= aItems(r, 0) %></td>"
                 "<td><%= Money(aItems(r, 1)) %></td></tr>\r\n<% Next %>\r\n"
                 "<tr><td>Total</td><td><%= Money(nTotal) %></td></tr>\r\n</table>");
    // Rows 0, 1 and 2 give even, odd, even. The total is 1.5 + 12 + 1234.25 = 1247.75, shown with
    // two decimals and a thousands comma.
    ExpectWritten(RunCli({"-r", dir + "/site/prices.asp"}, ""),
                  "<table>\r\n\r\n<tr class=\"even\"><td>Pen</td><td>$1.50</td></tr>\r\n\r\n"
                  "<tr class=\"odd\"><td>Book</td><td>$12.00</td></tr>\r\n\r\n"
                  "<tr class=\"even\"><td>Lamp</td><td>$1,234.25</td></tr>\r\n\r\n"
                  "<tr><td>Total</td><td>$1,247.75</td></tr>\r\n</table>");

    // Uses sTitle, which it does not declare: the including page must set it before the include.
    folder.Write("site/inc/header.asp",
                 "<% Const SITE_NAME = \"Acme\" %><html><head><title><%= SITE_NAME & \" - \" & sTitle %></title></head>\r\n");
    // The title is built as "N" from the first letter and "ews" from the rest. SECTION matches the
    // first value of the second Case, so the markup of the other branches is not written.
    folder.Write("site/section.asp",
                 "<% Const SECTION = \"news\"\r\nDim sTitle : sTitle = UCase(Left(SECTION, 1)) & Mid(SECTION, 2) %>"
                 "<!--#include file=\"inc/header.asp\"--><body>\r\n"
                 "<% Select Case SECTION\r\n   Case \"home\" %><p>Welcome</p>\r\n"
                 "<% Case \"news\", \"blog\" %><p>Latest <%= SECTION %></p>\r\n"
                 "<% Case Else %><p>?</p>\r\n<% End Select %></body></html>");
    ExpectWritten(RunCli({"-r", dir + "/site/section.asp"}, ""),
                  "<html><head><title>Acme - News</title></head>\r\n<body>\r\n<p>Latest news</p>\r\n</body></html>");
}

// A page named as the system names files (with '\\' on Windows) finds its
// file= includes beside it, and a message shows its name as it was given:
// a backslash that separates folders is not doubled.
TEST(CliReverse, PageNamedWithTheSystemsSeparators) {
    ScratchFolder folder;
    folder.Write("site/page.asp", "<p><!--#include file=\"inc.asp\"--></p>");
    folder.Write("site/inc.asp", "<b>");
    folder.Write("site/gone.asp", "<!--#include file=\"none.asp\"-->");
    const auto native = [&](const std::string& relative) {
        return std::filesystem::path(folder.path() + "/" + relative).make_preferred().string();
    };
    ExpectWritten(RunCli({"--reverse", native("site/page.asp")}, ""), "<p><b></p>");
    ExpectRefused(RunCli({"--reverse", native("site/gone.asp")}, ""), 1,
                  "quillvane-cli: line 1, column 1: cannot read the include file=\"none.asp\": '" +
                      native("site/none.asp") + "': No such file or directory\n");
    ExpectRefused(RunCli({native("site/nothing.html")}, ""), 2,
                  "quillvane-cli: cannot open '" + native("site/nothing.html") +
                      "': No such file or directory\n");

    // An include's path is shown as the page wrote it, after the folder of
    // the file that includes it (on Windows one separator throughout),
    // through an include in turn and from the site's root.
    folder.Write("site/outer.asp", "<!--#include file=\"inc\\head.asp\"-->");
    folder.Write("site/inc/head.asp", "<p>\r\n<!--#include file=\"sub\\none.asp\"-->");
    folder.Write("site/virtual.asp", "<!--#include virtual=\"/inc\\none.asp\"-->");
    const std::string separator = native("a/b").substr(native("a/b").size() - 2, 1);
    ExpectRefused(RunCli({"--reverse", native("site/outer.asp")}, ""), 1,
                  "quillvane-cli: '" + native("site/") + "inc\\head.asp', line 2, column 1: cannot read the include "
                  "file=\"sub\\none.asp\": '" + native("site/") + "inc\\sub\\none.asp': No such file or directory\n");
    ExpectRefused(RunCli({"--reverse", "--root", native("site"), native("site/virtual.asp")}, ""), 1,
                  "quillvane-cli: line 1, column 1: cannot read the include virtual=\"/inc\\none.asp\": '" +
                      native("site") + separator + "inc\\none.asp': No such file or directory\n");
}

}  // namespace
}  // namespace quillvane::cli_test
