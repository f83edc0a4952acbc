// SPDX-License-Identifier: GPL-3.0-or-later
// Every case of the way back in tests/cases/reverse through the built
// quillvane-cli --reverse, one test per file. A source that reads no file is
// given on standard input; one that reads files is written as page.asp in a
// scratch site folder with its includes, and named with --root at that
// folder. A written case: the exact bytes on standard output and exit 0. A
// refusal: exit 1, nothing on standard output, and the one line of error
// the case's file, line, column and message make (the site folder's path,
// which the case cannot know, is taken out of it first). When a case does
// not hold, what quillvane-cli gave is written beside it
// (`<case>.case.cli.actual`) for review; see tests/cases/README.md.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "tests/cli/process_runner.h"
#include "tests/support/conversion_case.h"
#include "tests/support/reverse_case.h"

namespace quillvane::cli_test {
namespace {

using testing::ReverseCase;
using testing::ReverseCaseResult;

const std::vector<ReverseCase>& Cases() { return testing::AllReverseCases().cases; }

// The case's files in a folder of their own, removed at the end.
class Site {
public:
    explicit Site(const ReverseCase& c)
        : path_(::testing::TempDir() + "quillvane_reverse_case_" + std::to_string(getpid())) {
        for (char& ch : path_) {
            if (ch == '\\') ch = '/';
        }
        Remove();
        Write(std::string(testing::kCasePageName), c.source);
        for (const auto& [name, bytes] : c.includes) Write(name, bytes);
    }
    ~Site() { Remove(); }
    const std::string& path() const { return path_; }

private:
    void Write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path file = std::filesystem::path(path_) / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
    void Remove() const {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string path_;
};

std::string WithoutFolder(std::string text, const std::string& folder) {
    const std::string prefix = folder + "/";
    for (std::size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at)) {
        text.erase(at, prefix.size());
    }
    return text;
}

// The one line quillvane-cli writes for a refusal.
std::string ErrorLine(const ReverseCaseResult& r) {
    return "quillvane-cli: " + (r.file.empty() ? "" : "'" + r.file + "', ") + "line " + std::to_string(r.line) +
           ", column " + std::to_string(r.column) + ": " + r.message + "\n";
}

// What quillvane-cli gave, in the case file's terms: a refusal by the place
// and message of its line of error, or the whole of it as the message when
// that line is not of that form.
ReverseCaseResult ResultOf(const ProcessResult& p, const std::string& err) {
    ReverseCaseResult r;
    if (p.exit_code == 0) {
        r.writes = p.out;
        return r;
    }
    r.message = err;
    const std::string lead = "quillvane-cli: ";
    std::string rest = err.starts_with(lead) ? err.substr(lead.size()) : err;
    if (rest.ends_with('\n')) rest.pop_back();
    if (rest.starts_with('\'')) {
        const std::size_t close = rest.find("', ");
        if (close == std::string::npos) return r;
        r.file = rest.substr(1, close - 1);
        rest = rest.substr(close + 3);
    }
    if (std::sscanf(rest.c_str(), "line %d, column %d: ", &r.line, &r.column) != 2) return r;
    const std::size_t colon = rest.find(": ");
    r.message = colon == std::string::npos ? rest : rest.substr(colon + 2);
    return r;
}

class ReverseCaseFiles : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ReverseCaseFiles, CommandLineWritesOrRefuses) {
    const ReverseCase& c = Cases()[GetParam()];
    std::vector<std::string> args = {"--reverse"};
    if (c.variable) args.push_back("--name=" + *c.variable);
    ProcessResult p;
    std::string err;
    if (c.ReadsFiles()) {
        const Site site(c);
        if (c.parent_paths) args.push_back("--parent-paths");
        args.insert(args.end(), {"--root", site.path(), site.path() + "/" + std::string(testing::kCasePageName)});
        p = RunCli(args, "");
        err = WithoutFolder(p.err, site.path());
    } else {
        p = RunCli(args, c.source);
        err = p.err;
    }
    EXPECT_EQ(p.term_signal, 0);
    if (c.expected.writes) {
        EXPECT_EQ(p.exit_code, 0) << err;
        EXPECT_TRUE(p.out == *c.expected.writes) << "got:\n" << testing::EscapeCaseText(p.out) << "\nexpected:\n"
                                                 << testing::EscapeCaseText(*c.expected.writes);
    } else {
        EXPECT_EQ(p.exit_code, 1);
        EXPECT_EQ(p.out, "");
        EXPECT_EQ(err, ErrorLine(c.expected));
    }
    const std::string note = testing::KeepActualAt(testing::ReverseCasePath(c, ".cli.actual"), HasFailure(),
                                                   testing::FormatReverseCase(c, ResultOf(p, err)));
    if (!note.empty()) ADD_FAILURE() << note;
}

INSTANTIATE_TEST_SUITE_P(Cases, ReverseCaseFiles, ::testing::Range<std::size_t>(0, Cases().size()),
                         [](const auto& info) { return testing::TestNameOf(Cases()[info.param]); });

}  // namespace
}  // namespace quillvane::cli_test
