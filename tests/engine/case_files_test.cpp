// SPDX-License-Identifier: GPL-3.0-or-later
// Every conversion case in tests/cases through the engine: the options as the
// window's controls would hold them, CONVERT, then the exact output (or the
// status of the stop), the input put back, no message box, and the host
// calls in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "status_texts.h"
#include "tests/support/conversion_case.h"
#include "tests/support/windowless_host.h"

namespace quillvane::testing {
namespace {

const std::string kStatusBefore = "Status left by an earlier command";
const std::string kOldPreview = "code of an earlier conversion";

const std::vector<ConversionCase>& Cases() { return AllCases().cases; }

// Puts the case into the controls, with an old preview and an old status
// line, as the window would hold them when CONVERT is pressed.
void Prepare(WindowlessHost& host, const ConversionCase& c) {
    ControlValues& v = host.controls;
    v.html = c.input;
    v.asp_code = kOldPreview;
    v.status = kStatusBefore;
    v.method = c.method;
    v.use_default_name = c.custom_name ? FALSE : TRUE;
    v.string_name = c.custom_name ? *c.custom_name : c.ignored_name.value_or("");
    v.preserve_line_breaks = c.width ? FALSE : TRUE;
    v.chars_per_line = c.width ? *c.width : c.ignored_width.value_or(0);
    v.strip_whitespace = c.strip || c.ignored_strip ? TRUE : FALSE;
    v.add_delimiters = c.delimiters ? TRUE : FALSE;
}

// The host calls of the case: exchanges, the name check when a custom name is
// set (and there is input), then the status lines.
std::vector<std::string> ExpectedCalls(const ConversionCase& c) {
    std::vector<std::string> calls = {"from", "to"};
    if (c.custom_name && !c.input.empty()) calls.push_back("from");
    if (c.Stops()) {
        calls.insert(calls.end(), {"status:" + c.stop_status, "to"});
    } else {
        calls.insert(calls.end(), {"status:" + ProcessingStatus(c.input.size()), "to",
                                   "status:" + kDoneStatus, "to"});
    }
    return calls;
}

// How the conversion of the case ends, told by its status line.
ConversionOutcome ExpectedOutcome(const ConversionCase& c) {
    if (!c.Stops()) return ConversionOutcome::kDone;
    if (c.stop_status == kNoInputStatus) return ConversionOutcome::kNoInput;
    if (c.stop_status == kBadNameStatus) return ConversionOutcome::kBadName;
    return ConversionOutcome::kBadWidth;
}

class CaseFiles : public ::testing::TestWithParam<std::size_t> {};

TEST_P(CaseFiles, EngineGivesTheCase) {
    const ConversionCase& c = Cases()[GetParam()];
    WindowlessHost host(WindowlessHost::Controls::kBound);
    Prepare(host, c);
    host.OnConvert();
    const std::string expected_status = c.Stops() ? c.stop_status : kDoneStatus;
    const std::string expected_code = c.output.value_or("");
    EXPECT_TRUE(host.m_strAspCode == expected_code)
        << "got:\n" << EscapeCaseText(host.m_strAspCode) << "\nexpected:\n"
        << EscapeCaseText(expected_code);
    EXPECT_EQ(host.controls.asp_code, host.m_strAspCode);
    EXPECT_EQ(host.m_strStatus, expected_status);
    EXPECT_EQ(host.controls.status, expected_status);
    EXPECT_EQ(host.m_strHtml, c.input);
    EXPECT_EQ(host.controls.html, c.input);
    EXPECT_EQ(host.boxes, 0);
    EXPECT_EQ(host.calls, ExpectedCalls(c));
    EXPECT_EQ(host.m_eOutcome, ExpectedOutcome(c));
}

TEST(CaseFilesFolder, EveryFileReads) {
    EXPECT_FALSE(Cases().empty()) << CasesFolder();
    for (const std::string& e : AllCases().errors) ADD_FAILURE() << e;
}

INSTANTIATE_TEST_SUITE_P(Cases, CaseFiles, ::testing::Range<std::size_t>(0, Cases().size()),
                         [](const auto& info) { return TestNameOf(Cases()[info.param]); });

}  // namespace
}  // namespace quillvane::testing
