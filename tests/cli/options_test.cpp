// SPDX-License-Identifier: GPL-3.0-or-later
// The option parser on its own: what each accepted command line sets, and
// the reason given for each one that is refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"

namespace quillvane::cli {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

ParseResult Parse(const std::vector<std::string>& words) {
    std::vector<std::string_view> views(words.begin(), words.end());
    return ParseCommandLine(views);
}

std::string Join(const std::vector<std::string>& words) {
    std::string s;
    for (const std::string& w : words) s += "[" + w + "]";
    return s;
}

struct Accepted {
    std::vector<std::string> args;
    CliOptions expected;
};

CliOptions With(void (*edit)(CliOptions&)) {
    CliOptions o;
    edit(o);
    return o;
}

TEST(ParseCommandLine, AcceptedCommandLinesSetTheirOptions) {
    const std::vector<Accepted> cases = {
        {{}, CliOptions{}},
        {{"-m", "write"}, With([](CliOptions& o) { o.method = 1; })},
        {{"--method=write"}, With([](CliOptions& o) { o.method = 1; })},
        {{"-mwrite"}, With([](CliOptions& o) { o.method = 1; })},
        {{"--method", "write", "-m", "string"}, CliOptions{}},  // the last one wins
        {{"-n", "sPage"}, With([](CliOptions& o) { o.has_name = true; o.name = "sPage"; })},
        {{"--name=sPage"}, With([](CliOptions& o) { o.has_name = true; o.name = "sPage"; })},
        {{"--name="}, With([](CliOptions& o) { o.has_name = true; })},  // checked, and refused, later
        {{"--name", "-w"}, With([](CliOptions& o) { o.has_name = true; o.name = "-w"; })},
        {{"-w", "75"}, With([](CliOptions& o) { o.has_width = true; o.width = 75; })},
        {{"--width=1"}, With([](CliOptions& o) { o.has_width = true; o.width = 1; })},
        {{"-w", "-5"}, With([](CliOptions& o) { o.has_width = true; o.width = -5; })},
        {{"-w0001000"}, With([](CliOptions& o) { o.has_width = true; o.width = 1000; })},
        {{"-w", "2147483647"}, With([](CliOptions& o) { o.has_width = true; o.width = kMax; })},
        {{"-w", "99999999999999999999"}, With([](CliOptions& o) { o.has_width = true; o.width = kMax; })},
        {{"-w", "-2147483648"}, With([](CliOptions& o) { o.has_width = true; o.width = kMin; })},
        {{"-w", "-99999999999"}, With([](CliOptions& o) { o.has_width = true; o.width = kMin; })},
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
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(Join(c.args));
        const ParseResult r = Parse(c.args);
        ASSERT_EQ(r.outcome, ParseOutcome::kConvert) << r.error;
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
    }
}

TEST(ParseCommandLine, RefusedCommandLinesGiveTheirReason) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--bogus"}, "unrecognized option '--bogus'"},
        {{"--wid=5"}, "unrecognized option '--wid=5'"},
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
        {{"-w"}, "option requires an argument -- 'w'"},
        {{"--name"}, "option '--name' requires an argument"},
        {{"-n"}, "option requires an argument -- 'n'"},
        {{"-m"}, "option requires an argument -- 'm'"},
        {{"--method", "html"}, "invalid --method 'html': use 'string' or 'write'"},
        {{"--method=Write"}, "invalid --method 'Write': use 'string' or 'write'"},
        {{"--yes=1"}, "option '--yes' doesn't allow an argument"},
        {{"--strip"}, "option '--strip' needs '--width N'"},
        {{"-s", "-y"}, "option '--strip' needs '--width N'"},
        {{"a.html", "b.html"}, "extra operand 'b.html'"},
        {{"-", "-"}, "extra operand '-'"},
        {{"--bogus", "--help"}, "unrecognized option '--bogus'"},  // met before --help
    };
    for (const auto& [args, reason] : cases) {
        SCOPED_TRACE(Join(args));
        const ParseResult r = Parse(args);
        EXPECT_EQ(r.outcome, ParseOutcome::kUsageError);
        EXPECT_EQ(r.error, reason);
    }
}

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
    };
    for (const auto& [args, outcome] : cases) {
        SCOPED_TRACE(Join(args));
        EXPECT_EQ(Parse(args).outcome, outcome);
    }
}

}  // namespace
}  // namespace quillvane::cli
