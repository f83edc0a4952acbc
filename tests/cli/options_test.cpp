// SPDX-License-Identifier: GPL-3.0-or-later
// The option parser on its own: what each accepted command line sets, and
// the reason given for each one that is refused.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"

namespace quillvane::cli {
namespace {

// The views point into the strings of `words`, so the caller's vector has to stay alive while they
// are in use. The words start at the first argument, with no program name in front: an empty
// vector stands for a command line without arguments and has to give the defaults.
ParseResult Parse(const std::vector<std::string>& words) {
    std::vector<std::string_view> views(words.begin(), words.end());
    return ParseCommandLine(views);
}

// Each word gets its own brackets in the failure trace, so empty words and blanks inside a word
// stay visible: {"-r", "-n", ""} is shown as [-r][-n][], and {"-w", " 5"} as [-w][ 5].
std::string Join(const std::vector<std::string>& words) {
    std::string s;
    for (const std::string& w : words) s += "[" + w + "]";
    return s;
}

// `expected` holds the full set of options and not just the ones the command line names, so a case
// also fails when parsing changes an option it should have left at its default.
struct Accepted {
    std::vector<std::string> args;
    CliOptions expected;
};

// Starts from a default CliOptions and lets `edit` change it, so a case spells out only what
// differs from the defaults. The parameter is a plain function pointer, which means the lambdas
// passed here cannot capture anything.
CliOptions With(void (*edit)(CliOptions&)) {
    CliOptions o;
    edit(o);
    return o;
}

// Covers the spellings that lead to the same options: short and long forms, a value attached or in
// the next word, unambiguous prefixes of long names and grouped short options. In "-syw10" the
// letters s and y are switches, then w takes the rest of the word, 10, as its value. Leading zeros
// do not count against a width, so "-w0001000" is 1000.
TEST(ParseCommandLine, AcceptedCommandLinesSetTheirOptions) {
    const std::vector<Accepted> cases = {
        {{}, CliOptions{}},
        {{"-m", "write"}, With([](CliOptions& o) { o.method = Method::kResponseWrite; })},
        {{"--method=write"}, With([](CliOptions& o) { o.method = Method::kResponseWrite; })},
        {{"-mwrite"}, With([](CliOptions& o) { o.method = Method::kResponseWrite; })},
        {{"--method", "write", "-m", "string"}, CliOptions{}},  // the last one wins
        {{"-n", "sPage"}, With([](CliOptions& o) { o.has_name = true; o.name = "sPage"; })},
        {{"--name=sPage"}, With([](CliOptions& o) { o.has_name = true; o.name = "sPage"; })},
        {{"--na", "sPage"}, With([](CliOptions& o) { o.has_name = true; o.name = "sPage"; })},
        {{"-n", "Sub_Total"}, With([](CliOptions& o) { o.has_name = true; o.name = "Sub_Total"; })},
        {{"-w", "75"}, With([](CliOptions& o) { o.has_width = true; o.width = 75; })},
        {{"--width=1"}, With([](CliOptions& o) { o.has_width = true; o.width = 1; })},
        {{"--wid=1000"}, With([](CliOptions& o) { o.has_width = true; o.width = 1000; })},
        {{"-w0001000"}, With([](CliOptions& o) { o.has_width = true; o.width = 1000; })},
        {{"-s", "--width", "10"},
         With([](CliOptions& o) { o.strip = true; o.has_width = true; o.width = 10; })},
        {{"-syw10"},
         With([](CliOptions& o) { o.strip = o.yes = o.has_width = true; o.width = 10; })},
        {{"--no-delimiters"}, With([](CliOptions& o) { o.delimiters = false; })},
        {{"-y"}, With([](CliOptions& o) { o.yes = true; })},
        {{"--yes"}, With([](CliOptions& o) { o.yes = true; })},
        {{"page.html"}, With([](CliOptions& o) { o.has_file = true; o.file = "page.html"; })},
        {{"page.html", "-y"},
         With([](CliOptions& o) { o.has_file = o.yes = true; o.file = "page.html"; })},
        {{"-"}, With([](CliOptions& o) { o.has_file = true; o.file = "-"; })},
        {{"--", "-w"}, With([](CliOptions& o) { o.has_file = true; o.file = "-w"; })},
        {{"-y", "--", "-n"},  // "--" ends the options wherever it stands
         With([](CliOptions& o) { o.has_file = o.yes = true; o.file = "-n"; })},
        {{"-r"}, With([](CliOptions& o) { o.reverse = true; })},
        {{"--rev", "-n", "s1"},  // the way back looks for any variable
         With([](CliOptions& o) { o.reverse = o.has_name = true; o.name = "s1"; })},
        {{"page.asp", "--root", "/srv/www", "-r"}, With([](CliOptions& o) {
             // The operand comes first on this command line and the options after it still count.
             // "/srv/www" belongs to --root, which leaves page.asp as the only operand.
             o.reverse = o.has_root = o.has_file = true;
             o.root = "/srv/www";
             o.file = "page.asp";
         })},
        {{"--ro=site", "--reverse"},
         With([](CliOptions& o) { o.reverse = o.has_root = true; o.root = "site"; })},
        {{"-r", "--parent-paths", "page.asp"}, With([](CliOptions& o) {
             // --parent-paths takes no value, so the word after it is the operand and not its
             // argument.
             o.reverse = o.parent_paths = o.has_file = true;
             o.file = "page.asp";
         })},
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(Join(c.args));
        const ParseResult r = Parse(c.args);
        // The options mean nothing unless the parse succeeded, so a refused command line ends the
        // whole test here and prints the parser's reason.
        ASSERT_EQ(r.outcome, ParseOutcome::kConvert) << r.error;
        // The options are compared one by one. A field added to CliOptions needs its own line
        // here, or a wrong value in it goes unnoticed. The has_ flags are checked apart from their
        // values, so a value stored without its flag fails too.
        EXPECT_EQ(r.options.method, c.expected.method);
        EXPECT_EQ(r.options.has_name, c.expected.has_name);
        EXPECT_EQ(r.options.name, c.expected.name);
        EXPECT_EQ(r.options.has_width, c.expected.has_width);
        EXPECT_EQ(r.options.width, c.expected.width);
        EXPECT_EQ(r.options.strip, c.expected.strip);
        EXPECT_EQ(r.options.delimiters, c.expected.delimiters);
        EXPECT_EQ(r.options.yes, c.expected.yes);
        EXPECT_EQ(r.options.has_file, c.expected.has_file);
        EXPECT_EQ(r.options.file, c.expected.file);
        EXPECT_EQ(r.options.reverse, c.expected.reverse);
        EXPECT_EQ(r.options.has_root, c.expected.has_root);
        EXPECT_EQ(r.options.root, c.expected.root);
        EXPECT_EQ(r.options.parent_paths, c.expected.parent_paths);
    }
}

// A command line with several mistakes gives one reason, so these cases also fix the order of the
// checks. Unknown options and missing arguments are found while the words are read, values are
// judged afterwards, and the name comes before the width: {"-w", "0", "-n", "x1"} complains about
// x1, although the 0 is out of range as well.
TEST(ParseCommandLine, RefusedCommandLinesGiveTheirReason) {
    // An option that needs an argument takes the next word even when it starts with a dash, so
    // {"--name", "-w"} is a bad name and not a missing one. Messages about a missing or unwanted
    // argument give the option's full name: "--wi" is reported as '--width'. An unrecognized
    // option is shown as typed. A width too long for any integer type is refused with its digits
    // intact.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--bogus"}, "unrecognized option '--bogus'"},
        {{"--widths=5"}, "unrecognized option '--widths=5'"},
        {{"--n", "x"}, "option '--n' is ambiguous; possibilities: '--name' '--no-delimiters'"},
        {{"--r"}, "option '--r' is ambiguous; possibilities: '--reverse' '--root'"},
        {{"-x"}, "invalid option -- 'x'"},
        {{"-yx"}, "invalid option -- 'x'"},
        {{"--width", "abc"}, "invalid --width 'abc': use a number from 1 to 1000"},
        {{"-w", "7x"}, "invalid --width '7x': use a number from 1 to 1000"},
        {{"--width="}, "invalid --width '': use a number from 1 to 1000"},
        {{"-w", "-"}, "invalid --width '-': use a number from 1 to 1000"},
        {{"-w", "+5"}, "invalid --width '+5': use a number from 1 to 1000"},
        {{"-w", " 5"}, "invalid --width ' 5': use a number from 1 to 1000"},
        {{"-w", "1.5"}, "invalid --width '1.5': use a number from 1 to 1000"},
        {{"--width"}, "option '--width' requires an argument"},
        {{"--wi"}, "option '--width' requires an argument"},
        {{"-r", "--root"}, "option '--root' requires an argument"},
        {{"-w"}, "option requires an argument -- 'w'"},
        {{"--name"}, "option '--name' requires an argument"},
        {{"-n"}, "option requires an argument -- 'n'"},
        {{"-m"}, "option requires an argument -- 'm'"},
        {{"--method", "html"}, "invalid --method 'html': use 'string' or 'write'"},
        {{"--method=Write"}, "invalid --method 'Write': use 'string' or 'write'"},
        {{"--yes=1"}, "option '--yes' doesn't allow an argument"},
        {{"--no-delimiters=yes"}, "option '--no-delimiters' doesn't allow an argument"},
        {{"--rev=1"}, "option '--reverse' doesn't allow an argument"},
        // Values the engine would refuse, and the options that need another.
        {{"--name="}, "invalid --name '': use letters and '_' only"},
        {{"--name", "-w"}, "invalid --name '-w': use letters and '_' only"},
        {{"-n", "s1", "-w", "0"}, "invalid --name 's1': use letters and '_' only"},
        {{"-w", "0", "-n", "x1"}, "invalid --name 'x1': use letters and '_' only"},  // the name first
        {{"-n", "my-name", "-m", "write"},  // checked under either method
         "invalid --name 'my-name': use letters and '_' only"},
        {{"-w", "0"}, "invalid --width '0': use a number from 1 to 1000"},
        {{"-w", "1001"}, "invalid --width '1001': use a number from 1 to 1000"},
        {{"-w", "-5"}, "invalid --width '-5': use a number from 1 to 1000"},
        {{"-w", "-2147483648"}, "invalid --width '-2147483648': use a number from 1 to 1000"},
        {{"-w", "99999999999999999999"},
         "invalid --width '99999999999999999999': use a number from 1 to 1000"},
        {{"-r", "-n", ""}, "invalid --name '': give the name of a string variable"},
        {{"-r", "-w", "5"}, "option '--reverse' cannot be combined with '--width'"},
        {{"--root", "site"}, "option '--root' needs '--reverse'"},
        {{"--parent-paths"}, "option '--parent-paths' needs '--reverse'"},
        {{"--strip"}, "option '--strip' needs '--width N'"},
        {{"-s", "-y"}, "option '--strip' needs '--width N'"},
        {{"a.html", "b.html"}, "extra operand 'b.html'"},
        {{"-", "-"}, "extra operand '-'"},
        {{"--bogus", "--help"}, "unrecognized option '--bogus'"},  // met before --help
    };
    for (const auto& [args, reason] : cases) {
        SCOPED_TRACE(Join(args));
        const ParseResult r = Parse(args);
        // Both checks let the loop go on after a failure, so one run shows every case whose
        // outcome or wording has changed.
        EXPECT_EQ(r.outcome, ParseOutcome::kUsageError);
        EXPECT_EQ(r.error, reason);
    }
}

// Reading stops at the first --help or --version, and nothing after it matters: "--version --help"
// gives the version, and "--help --bogus" gives the help. A mistake found while reading the words
// still wins if it stands earlier, as the refused case "--bogus --help" shows.
TEST(ParseCommandLine, HelpAndVersionWinOnceMet) {
    const std::vector<std::pair<std::vector<std::string>, ParseOutcome>> cases = {
        {{"--help"}, ParseOutcome::kHelp},
        {{"-h"}, ParseOutcome::kHelp},
        {{"-yh"}, ParseOutcome::kHelp},
        {{"-s", "--help"}, ParseOutcome::kHelp},  // --strip's missing --width is never checked
        {{"--help", "--bogus"}, ParseOutcome::kHelp},
        {{"--version"}, ParseOutcome::kVersion},
        {{"--version", "--help"}, ParseOutcome::kVersion},
        {{"a.html", "--version"}, ParseOutcome::kVersion},
        {{"a.html", "b.html", "--help"}, ParseOutcome::kHelp},  // operands are looked at last
        {{"-w", "0", "--help"}, ParseOutcome::kHelp},  // and so are the values
        {{"--he"}, ParseOutcome::kHelp},
        {{"--vers"}, ParseOutcome::kVersion},
    };
    for (const auto& [args, outcome] : cases) {
        SCOPED_TRACE(Join(args));
        EXPECT_EQ(Parse(args).outcome, outcome);
    }
}

// Sets or removes an environment variable on either system.
void SetEnvironment(const char* name, const char* value) {
#ifdef _WIN32
    // On Windows, setting a variable to an empty string removes it, so a null `value` is passed on
    // as "".
    _putenv_s(name, value != nullptr ? value : "");
#else
    if (value != nullptr) {
        // The final 1 makes setenv replace a value that is already there.
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
#endif
}

// With POSIXLY_CORRECT in the environment the first operand ends the
// options, as the standard's utilities do; without it they may follow.
TEST(ParseCommandLine, PosixlyCorrectEndsTheOptionsAtTheFirstOperand) {
    // The option stands after the operand because only this order tells the two readings apart: -y
    // is either the switch or a second operand.
    const std::vector<std::string> args = {"page.html", "-y"};
    // The normal reading has to hold first, so this test needs an environment in which
    // POSIXLY_CORRECT is not already set.
    ASSERT_EQ(Parse(args).outcome, ParseOutcome::kConvert);
    EXPECT_TRUE(Parse(args).options.yes);

    // The environment belongs to the whole process, so the variable is set for a single parse and
    // removed before the result is checked. Left in place, it would change how later tests in the
    // same process read options that follow an operand.
    SetEnvironment("POSIXLY_CORRECT", "1");
    const ParseResult strict = Parse(args);
    SetEnvironment("POSIXLY_CORRECT", nullptr);
    EXPECT_EQ(strict.outcome, ParseOutcome::kUsageError);
    // page.html is the one operand allowed, so -y, now read as an operand too, gets the same
    // reason as a second file name would.
    EXPECT_EQ(strict.error, "extra operand '-y'");

    EXPECT_TRUE(Parse(args).options.yes);  // read afresh on every call
}

}  // namespace
}  // namespace quillvane::cli
