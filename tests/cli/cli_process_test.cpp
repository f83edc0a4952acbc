// SPDX-License-Identifier: GPL-3.0-or-later
// quillvane-cli run as a process, beyond the case files in tests/cases (see
// case_files_test.cpp): the ways to give the input, widths beyond the int32
// range, the size questions, usage errors, arbitrary input bytes, a closed
// output and the terminal. Where a conversion runs, the expected bytes are
// the engine's for the same input.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <unistd.h>
#ifdef _WIN32
#define NOMINMAX
#include <windows.h>
#endif

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/quoting.h"
#include "tests/cli/process_runner.h"
#include "tests/support/converted_code.h"
#include "tests/support/size_cases.h"

namespace quillvane::cli_test {
namespace {

using ::testing::HasSubstr;

using Args = std::vector<std::string>;


// The command line's words for input over 500,000 bytes.
const std::string kRefused = "the input is over 500,000 bytes; nothing converted";

std::string UsageMessage(const std::string& reason) {
    return "quillvane-cli: " + reason + "\nTry 'quillvane-cli --help'.\n";
}

std::string Describe(const Args& args) {
    std::string s;
    for (const std::string& a : args) s += " " + a;
    return s;
}

// The engine's code for `input` under the tool's defaults (ASP string, or
// `method`; default name, line breaks kept, delimiters), every question answered Yes.
std::string EngineCode(const std::string& input,
                       quillvane::Method method = quillvane::Method::kAspString) {
    quillvane::ConversionOptions options;
    options.method = method;
    return quillvane::testing::ConvertedCode(input, options);
}

// A path of this process and test alone, so that tests run in parallel (and
// suites run from several build trees at once) never share a file.
std::string TempPath(const std::string& name) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return ::testing::TempDir() + "quillvane_cli_" + std::to_string(getpid()) + "_" +
           (test != nullptr ? test->name() : "") + "_" + name;
}

// A path given in UTF-8, as the tool takes it on every system.
std::filesystem::path PathOf(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// A path as messages show it, without the quotes around it.
std::string Shown(const std::string& word) {
    const std::string quoted = cli::Quoted(word);
    return quoted.substr(1, quoted.size() - 2);
}

// A file holding the given bytes for the life of the object.
class TempFile {
public:
    TempFile(const std::string& name, const std::string& bytes) : path_(TempPath(name)) {
        std::ofstream(PathOf(path_), std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    ~TempFile() {
        std::error_code ignored;
        std::filesystem::remove(PathOf(path_), ignored);
    }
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
    const TempFile file("read_ways.html", input);
    const std::string& path = file.path();
    ExpectConverted(RunCli({}, input), expected);
    ExpectConverted(RunCli({"-"}, input), expected);
    ExpectConverted(RunCli({path}, ""), expected);
    ExpectConverted(RunCli({path}, "<p>not this</p>"), expected);  // the file wins over stdin
    ExpectConverted(RunCli({"--", path}, ""), expected);

    // A name beyond ASCII reaches the system whole (on Windows through the
    // wide API, whatever the code page).
    const TempFile named("caf\xc3\xa9 \xe2\x80\x9cq\xe2\x80\x9d \xe6\x97\xa5\xe6\x9c\xac.html", input);
    ExpectConverted(RunCli({named.path()}, ""), expected);
}

// Every way a conversion stops: exit status 1, nothing on standard output and
// one line on standard error saying why, in the command line's words. Words
// from the command line are quoted with their control bytes escaped.
TEST(CliStops, OneLineSaysWhyAndExitIsOne) {
    struct Case {
        std::string input;
        Args args;
        std::string reason;
    };
    std::string nul_late(100001, 'a');
    nul_late[100000] = '\0';
    std::string nul_too_big(500001, 'a');
    nul_too_big[7] = '\0';
    const std::vector<Case> cases = {
        {"", {}, "the input is empty"},
        // The sizes around the thresholds are CliSizes'; past the most read.
        {std::string(2000000, 'a'), {"-y"}, kRefused},
        // A NUL is refused before anything else is looked at, unless the input
        // is too big to convert anyway.
        {std::string("\0", 1), {}, "the input holds a NUL byte at offset 0"},
        {std::string("<p>\0</p>\0", 9), {"-y", "-w", "5"}, "the input holds a NUL byte at offset 3"},
        {std::string("a\0", 2), {"-n", "sName"}, "the input holds a NUL byte at offset 1"},
        {nul_late, {}, "the input holds a NUL byte at offset 100000"},  // and no question
        {nul_too_big, {"-y"}, kRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.args) + " on " + std::to_string(c.input.size()) + " bytes");
        const ProcessResult r = RunCli(c.args, c.input);
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "quillvane-cli: " + c.reason + "\n");
    }
}

// The sizes of tests/support/size_cases.h, under both methods: with no
// terminal to ask on (standard error is a pipe here) a question is a stop
// that says so; --yes converts whatever is not refused.
TEST(CliSizes, EachThresholdWithAndWithoutYes) {
    using quillvane::testing::SizeBox;
    for (const quillvane::testing::SizeCase& c : quillvane::testing::kSizeCases) {
        for (const quillvane::Method method :
             {quillvane::Method::kAspString, quillvane::Method::kResponseWrite}) {
            const Args method_args = {"-m",
                                      method == quillvane::Method::kAspString ? "string" : "write"};
            SCOPED_TRACE(std::string(c.name) + Describe(method_args));
            const std::string input(c.bytes, 'a');
            const std::string code = EngineCode(input, method);
            Args yes = method_args;
            yes.push_back("--yes");
            const ProcessResult asked = RunCli(method_args, input);
            const ProcessResult answered = RunCli(yes, input);
            switch (c.box) {
                case SizeBox::kNone:
                    ExpectConverted(asked, code);
                    ExpectConverted(answered, code);
                    break;
                case SizeBox::kAsk:
                case SizeBox::kAskAgain:
                    EXPECT_EQ(asked.exit_code, 1);
                    EXPECT_EQ(asked.out, "");
                    EXPECT_EQ(asked.err, std::string("quillvane-cli: the input has ") +
                                             c.grouped + std::string(" bytes, more than ") +
                                             quillvane::testing::AskedLimit(c.box) +
                                             "; no terminal to ask on, so use --yes to convert it\n");
                    ExpectConverted(answered, code);
                    break;
                case SizeBox::kRefuse:
                    for (const ProcessResult* r : {&asked, &answered}) {
                        EXPECT_EQ(r->exit_code, 1);
                        EXPECT_EQ(r->out, "");
                        EXPECT_EQ(r->err, "quillvane-cli: " + kRefused + "\n");
                    }
                    break;
            }
        }
    }
}

#ifndef _WIN32  // a device without end
TEST(CliSizes, EndlessInputIsRefusedNotHeldInMemory) {
    const ProcessResult r = RunCli({"--yes", "/dev/zero"}, "");
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "quillvane-cli: " + kRefused + "\n");
}
#endif

// How a usage error reaches the user: its reason on standard error, the
// hint, exit status 2 and nothing on standard output. The reasons for each
// command line are the parser's (options_test.cpp); here one of them, and
// the words that must reach the terminal escaped, through a real process.
TEST(CliUsage, ErrorsGiveAReasonAndTheHintAndExitTwo) {
    struct Case {
        Args args;
        std::string reason;
    };
    std::vector<Case> cases = {
        {{"--bogus"}, "unrecognized option '--bogus'"},
        // Control bytes and escape sequences are shown, never sent raw.
        {{"--\x1b]0;title\x07"}, "unrecognized option '--\\x1b]0;title\\x07'"},
        {{"-\x1b"}, "invalid option -- '\\x1b'"},
        {{"-w", "\x1b[2J"}, "invalid --width '\\x1b[2J': use a number from 1 to 1000"},
        {{"-m", "write\r"}, "invalid --method 'write\\r': use 'string' or 'write'"},
        {{"a", "b\nc"}, "extra operand 'b\\nc'"},
        // Names the engine refuses, as typed: bytes beyond ASCII whole,
        // control bytes and quotes escaped, a backslash as typed.
        {{"-n", "caf\xc3\xa9"}, "invalid --name 'caf\xc3\xa9': use letters and '_' only"},
        {{"-n", "\x1b[31mred"}, "invalid --name '\\x1b[31mred': use letters and '_' only"},
        {{"-n", "a\tb\nc\rd'e\\"},
         "invalid --name 'a\\tb\\nc\\rd\\'e\\': use letters and '_' only"},
        // A backslash is shown once, as typed (and as "cannot open" shows it).
        {{"a", "b\\c"}, "extra operand 'b\\c'"},
        {{"-n", "a\\b"}, "invalid --name 'a\\b': use letters and '_' only"},
        {{"-w", "1\\2"}, "invalid --width '1\\2': use a number from 1 to 1000"},
        {{"-m", "C:\\write"}, "invalid --method 'C:\\write': use 'string' or 'write'"},
        {{"--b\\x"}, "unrecognized option '--b\\x'"},
        // Widths beyond the int32 range, as the process receives them.
        {{"-w", "99999999999"}, "invalid --width '99999999999': use a number from 1 to 1000"},
        {{"-w", "-99999999999"}, "invalid --width '-99999999999': use a number from 1 to 1000"},
    };
#ifndef _WIN32  // Windows passes arguments as UTF-16, which cannot hold these bytes
    cases.push_back({{"-n", "\xff\xc2\x9b\x7f"},
                     "invalid --name '\\xff\\xc2\\x9b\\x7f': use letters and '_' only"});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.args));
        const ProcessResult r = RunCli(c.args, "<p>x</p>");
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, UsageMessage(c.reason));
    }
}

// A bad option is told before standard input is read at all: here standard
// input is a pipe that is never written to nor closed, so a tool that read
// first would wait until the run's guard ended it.
TEST(CliUsage, BadOptionsAreToldBeforeTheInputIsRead) {
    const std::vector<Args> cases = {
        {"-w", "0"}, {"-n", "1x"}, {"-r", "-n", ""}, {"--width=abc"}, {"-s"}, {"--root", "x"},
        {"-w", "5000", "--yes"}, {"-", "extra"},
    };
    for (const Args& args : cases) {
        SCOPED_TRACE(Describe(args));
        RunOptions options;
        options.stdin_left_open = true;
        const ProcessResult r = RunCli(args, "", options);
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_THAT(r.err, ::testing::EndsWith("\nTry 'quillvane-cli --help'.\n"));
    }
}

// An input that cannot be read is no usage error: exit 2, but no hint.
TEST(CliUsage, UnreadableInputExitsTwoWithoutTheHint) {
    const std::string dir = ::testing::TempDir();
    const std::string missing = TempPath("no_such_file.html");
    // A folder that is not there on Windows, a file name elsewhere.
    const std::string backslash = TempPath("no_such\\file.html");
    const std::string raw_name = "no\x1b[1mfile";
    const std::string escape = TempPath(raw_name);
    const std::string escape_shown =
        escape.substr(0, escape.size() - raw_name.size()) + "no\\x1b[1mfile";
    struct Case {
        Args args;
        std::string message;
    };
    std::vector<Case> cases = {
        {{missing}, "cannot open '" + Shown(missing) + "': No such file or directory"},
        {{""}, "cannot open '': No such file or directory"},
        {{backslash}, "cannot open '" + backslash + "': No such file or directory"},
    };
#ifdef _WIN32
    // A folder does not open as a file; a control byte is no part of a name.
    cases.push_back({{dir}, "cannot open '" + Shown(dir) + "': Permission denied"});
#else
    cases.push_back({{escape}, "cannot open '" + escape_shown + "': No such file or directory"});
    cases.push_back({{dir}, "cannot read '" + dir + "': Is a directory"});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.args));
        const ProcessResult r = RunCli(c.args, "<p>x</p>");
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "quillvane-cli: " + c.message + "\n");
    }
}

// The help and the version are text a user may keep in a file: on Windows
// with CR LF line ends (as Notepad and every Windows tool expect), LF
// elsewhere.
std::string WithSystemLineEnds(const std::string& text) {
#ifdef _WIN32
    std::string out;
    for (const char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
#else
    return text;
#endif
}

// The text with LF line ends, when the system's are CR LF.
std::string WithLineFeeds(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
    }
    return out;
}

TEST(CliUsage, HelpFitsIn79ColumnsAndIsTheReadmeUsage) {
    const ProcessResult run = RunCli({"--help"}, "");
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, WithSystemLineEnds(cli::UsageText()));
    EXPECT_EQ(RunCli({"-h"}, "").out, run.out);
    // The same text to a file as to a pipe.
    const std::string file = TempPath("help.txt");
    RunOptions to_file;
    to_file.stdout_path = file;
    {
        std::ofstream(PathOf(file), std::ios::binary | std::ios::trunc);
    }
    EXPECT_EQ(RunCli({"--help"}, "", to_file).exit_code, 0);
    std::ifstream written(PathOf(file), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>()), run.out);
    written.close();
    std::error_code ignored;
    std::filesystem::remove(PathOf(file), ignored);

    const std::string help = WithLineFeeds(run.out);
    for (const char* option : {"--method string|write", "--name NAME", "--width N", "--strip",
                               "--no-delimiters", "--yes", "--help", "--version"}) {
        EXPECT_THAT(help, HasSubstr(option));
    }
    std::size_t line_start = 0;
    for (std::size_t end = help.find('\n'); end != std::string::npos;
         line_start = end + 1, end = help.find('\n', line_start)) {
        EXPECT_LE(end - line_start, 79u) << help.substr(line_start, end - line_start);
        EXPECT_EQ(help.find('\t', line_start), help.find('\t', end));
    }

    // README.md's section on the command line shows the usage as its first
    // code block.
    std::ifstream readme_file(QUILLVANE_README_PATH, std::ios::binary);
    ASSERT_TRUE(readme_file) << QUILLVANE_README_PATH;
    const std::string readme((std::istreambuf_iterator<char>(readme_file)),
                             std::istreambuf_iterator<char>());
    const std::size_t section = readme.find("\n## The command line\n");
    ASSERT_NE(section, std::string::npos);
    const std::size_t open = readme.find("```\n", section);
    ASSERT_NE(open, std::string::npos);
    const std::size_t close = readme.find("\n```\n", open);
    ASSERT_NE(close, std::string::npos);
    EXPECT_EQ(readme.substr(open + 4, close + 1 - (open + 4)), help);
}

TEST(CliUsage, VersionShowsCopyrightLicenceAndWarranty) {
    const ProcessResult version = RunCli({"--version"}, "");
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_EQ(version.err, "");
    EXPECT_EQ(version.out, WithSystemLineEnds(
              "quillvane-cli (Quillvane) 1.0.0.1\n"
              "Copyright (C) 2026 the Quillvane developers\n"
              "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
              "This is free software: you are free to change and redistribute it.\n"
              "There is NO WARRANTY, to the extent permitted by law.\n"));
}

// Any bytes but NUL go through, past the first read too (the case files hold
// short inputs of high bytes, control bytes and a lone CR): a deterministic
// scramble of all byte values but NUL, larger than one read of standard input,
// comes out as the engine's code for it in every mode.
TEST(CliBytes, ArbitraryBytesConvertInEveryMode) {
    std::string noise(200000, '\0');
    uint32_t state = 12345;
    for (char& c : noise) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
        if (c == '\0') c = '\x01';
    }
    struct Mode {
        Args args;
        quillvane::ConversionOptions options;
    };
    const std::vector<Mode> modes = {
        {{}, {}},
        {{"-w", "75"}, {.preserve_line_breaks = false, .chars_per_line = 75}},
        {{"-w", "75", "-s"},
         {.preserve_line_breaks = false, .chars_per_line = 75, .strip_whitespace = true}},
        {{"-w", "1"}, {.preserve_line_breaks = false, .chars_per_line = 1}},
        {{"-w", "1", "-s"},
         {.preserve_line_breaks = false, .chars_per_line = 1, .strip_whitespace = true}},
    };
    for (const Mode& mode : modes) {
        for (const quillvane::Method method :
             {quillvane::Method::kAspString, quillvane::Method::kResponseWrite}) {
            Args args = mode.args;
            args.insert(args.end(),
                        {"-y", "-m", method == quillvane::Method::kAspString ? "string" : "write"});
            SCOPED_TRACE(Describe(args));
            quillvane::ConversionOptions options = mode.options;
            options.method = method;
            const std::string expected = quillvane::testing::ConvertedCode(noise, options);
            ASSERT_FALSE(expected.empty());
            const ProcessResult r = RunCli(args, noise);
            EXPECT_EQ(r.term_signal, 0);
            EXPECT_EQ(r.exit_code, 0);
            EXPECT_EQ(r.err, "");
            // Compared as a boolean: a failure prints sizes, not 400 KB of bytes.
            EXPECT_TRUE(r.out == expected)
                << "output of " << r.out.size() << " bytes, the engine's of " << expected.size();
        }
    }
}

// A device that is always full, or "" where the system has none. Under Wine,
// Linux's /dev/full is Z:\dev\full, and a write to it fails as a full
// disk does on Windows (ERROR_DISK_FULL); Windows itself has no such device.
std::string FullDevice() {
#ifdef _WIN32
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const bool wine = ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
    return wine ? "Z:\\dev\\full" : "";
#else
    return "/dev/full";
#endif
}

// A reader that went away ends the tool quietly; any other failure to write,
// for the code or for --help and --version, is reported (a full disk in the
// system's words, on every system).
TEST(CliOutput, BrokenPipeIsQuietOtherWriteFailuresAreReported) {
    const std::string big(300000, 'a');
    struct Case {
        Args args;
        std::string input;
        bool to_full_device;  // else a pipe whose reader has gone
    };
    std::vector<Case> cases = {
        {{}, "<p>x</p>", false},
        {{"-y"}, big, false},
        {{"--help"}, "", false},
        {{"--version"}, "", false},
    };
    const std::string full = FullDevice();
    if (!full.empty()) {
        cases.insert(cases.end(), {
        {{}, "<p>x</p>", true},
        {{"-y"}, big, true},
        {{"--help"}, "", true},
        {{"--version"}, "", true},
        });
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.args) + (c.to_full_device ? " > " + full : " | closed"));
        RunOptions options;
        if (c.to_full_device) {
            options.stdout_path = full;
        } else {
            options.close_stdout = true;
        }
        const ProcessResult r = RunCli(c.args, c.input, options);
        EXPECT_EQ(r.term_signal, 0);
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.err, c.to_full_device
                             ? "quillvane-cli: cannot write the output: No space left on device\n"
                             : "");
    }
}

// Input over 100,000 bytes is asked about when standard error is a terminal
// and /dev/tty opens (on Windows: a console, and CONIN$), whatever standard
// input is; the answer is read from the terminal. `err` below is what the
// terminal showed, typed replies included.
class CliTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HavePseudoTerminal()) GTEST_SKIP() << "no pseudo-terminal on this system";
    }

    // `text` as the terminal shows it: a Windows console keeps no blanks at
    // the end of a row.
    static std::string OnTerminal(const std::string& text) {
#ifdef _WIN32
        std::string out;
        for (const char c : text) {
            if (c == '\n') {
                while (!out.empty() && out.back() == ' ') out.pop_back();
            }
            out += c;
        }
        return out;
#else
        return text;
#endif
    }

    const std::string input_ = std::string(100001, 'a');
    const TempFile file_{"terminal.html", input_};
    const std::string& path_ = file_.path();
};

const std::string kPrompt100k =
    "quillvane-cli: the input has 100,001 bytes, more than 100,000; convert it? [Y/n] ";
const std::string kAgain = "quillvane-cli: please answer y or n [Y/n] ";

TEST_F(CliTerminal, RepliesDecideTheQuestion) {
    struct Case {
        std::vector<std::string> replies;
        bool converted;
        std::string shown;  // after the first prompt
    };
    const std::vector<Case> cases = {
        {{"\n"}, true, "\n"},  // Yes is the default
        {{"y\n"}, true, "y\n"},
        {{" YES \n"}, true, " YES \n"},
        {{"n\n"}, false, "n\n"},
        {{"No\n"}, false, "No\n"},
#ifndef _WIN32  // a console ends its input with Ctrl+Z and Enter, which it shows
        {{"\x04"}, false, "\n"},  // end of file
#endif
        {{"maybe\n", "y\n"}, true, "maybe\n" + kAgain + "y\n"},
        {{"maybe\n", "n\n"}, false, "maybe\n" + kAgain + "n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.replies));
        const ProcessResult r = RunCliOnTerminal({path_}, c.replies);
        ASSERT_FALSE(r.timed_out);
        EXPECT_EQ(r.err, OnTerminal(kPrompt100k + c.shown));
        EXPECT_EQ(r.exit_code, c.converted ? 0 : 1);
        EXPECT_EQ(r.out, c.converted ? EngineCode(input_) : "");
    }
}

TEST_F(CliTerminal, WhereTheStreamsAreDecidesWhetherToAsk) {
    const std::string no_terminal =
        "quillvane-cli: the input has 100,001 bytes, more than 100,000; no terminal to ask on, "
        "so use --yes to convert it\n";
    const std::string big(250001, '<');
    struct Case {
        const char* name;
        Args args;
        TerminalSetup setup;
        std::vector<std::string> replies;
        int exit_code;
        std::string err;
    };
    std::vector<Case> cases = {
        // quillvane-cli < big.html > out.asp and cat big.html | quillvane-cli
        {"stdin piped", {}, {.stdin_on_terminal = false, .input = input_}, {"y\n"}, 0,
         kPrompt100k + "y\n"},
        {"stdin piped, No", {}, {.stdin_on_terminal = false, .input = input_}, {"n\n"}, 1,
         kPrompt100k + "n\n"},
        {"file, stdin on the terminal", {path_}, {}, {"y\n"}, 0, kPrompt100k + "y\n"},
        {"over 250,000", {"-m", "write"}, {.stdin_on_terminal = false, .input = big}, {"\n"}, 0,
         "quillvane-cli: the input has 250,001 bytes, more than 250,000; convert it? [Y/n] \n"},
        {"--yes", {"--yes", path_}, {}, {}, 0, ""},
        // Standard error off the terminal: nobody to ask, even with a terminal
        // on standard input.
        {"stderr piped", {path_}, {.stderr_on_terminal = false}, {"y\n"}, 1, no_terminal},
    };
#ifndef _WIN32  // a console on standard error is always one CONIN$ opens
    // A terminal on standard error but no /dev/tty to read the answer from.
    cases.push_back({"no controlling terminal", {path_}, {.controlling = false}, {"y\n"}, 1, no_terminal});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessResult r = RunCliOnTerminal(c.args, c.replies, c.setup);
        ASSERT_FALSE(r.timed_out);
        EXPECT_EQ(r.err, c.setup.stderr_on_terminal ? OnTerminal(c.err) : c.err);
        EXPECT_EQ(r.exit_code, c.exit_code);
        if (c.exit_code == 0) {
            EXPECT_EQ(r.out, c.setup.input == big ? EngineCode(big, quillvane::Method::kResponseWrite) : EngineCode(input_));
        } else {
            EXPECT_EQ(r.out, "");
        }
    }
}

}  // namespace
}  // namespace quillvane::cli_test
