// SPDX-License-Identifier: GPL-3.0-or-later
// CONVERT's adapter on a recording host: what the controls and the status
// line show along the way and at the end, the flags as the controls give
// them, the name check, the size questions asked in message boxes and what
// each stop leaves behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/forward/conversion_status_texts.h"
#include "tests/engine/test_text.h"
#include "tests/dialog/recording_command.h"
#include "tests/support/converted_code.h"
#include "tests/support/size_cases.h"

namespace quillvane::testing {
namespace {

const std::string kNoInput = kNoInputStatus;
const std::string kBadName = kBadNameStatus;
const std::string kDone = kDoneStatus;
const std::string kStatusBefore = "Status left by an earlier command";
const std::string kOldPreview = "code of an earlier conversion";

// A two-line page with a CR LF between its lines: 26 bytes.
const std::string kHello = "<p>Hello</p>\r\n<b>World</b>";

std::string Processing(std::size_t length) { return ProcessingStatus(std::to_string(length)); }

// A host standing in for the window, controls and all.
struct HostWithControls : RecordingCommand {
    HostWithControls() : RecordingCommand(Controls::kBound) {}
};

// Puts the input and options into the controls, with an old preview and an
// old status line, as the window would hold them when CONVERT is pressed.
void Prepare(HostWithControls& host, const std::string& input, const ConversionOptions& o) {
    host.controls.html = input;
    host.controls.asp_code = kOldPreview;
    host.controls.status = kStatusBefore;
    host.controls.options = o;
}

// The code for `input` under the options: the engine's, so that what the
// adapter passes on is compared with what it should have asked for.
std::string Converted(const std::string& input, const ConversionOptions& o) {
    return ConvertedCode(input, o);
}

// The code for a one-line `body` that needs no escaping, framed as the
// options frame it: a one-byte conversion with the byte replaced.
std::string Framed(const std::string& body, const ConversionOptions& o) {
    const std::string marker = "@";
    std::string code = Converted(marker, o);
    const std::size_t at = code.find(marker);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) code.replace(at, marker.size(), body);
    return code;
}

// What the window shows once CONVERT is done: the code, the input as it was,
// the status `status`, and no message box unless the input's size asked one.
void ExpectShownAtTheEnd(const HostWithControls& host, const std::string& input,
                         const std::string& code, const std::string& status) {
    EXPECT_EQ(host.controls.html, input);
    EXPECT_EQ(host.controls.asp_code, code);
    EXPECT_EQ(host.controls.status, status);
    EXPECT_EQ(host.m_strStatus, status);
}

// ---------------------------------------------------------------------------
// The generated text is checked against the case files (case_files_test.cpp).

// The method is the ASP string method or not: every other value, not only
// Method::kResponseWrite, writes the whole Response.Write code, closing ')'
// included (a value the window's radio group can give when none is chosen).
TEST(Method, EveryValueButAspStringWritesResponseWrite) {
    const std::string input = "<p>a</p>\r\n<b>\"b\"</b>";
    const ConversionOptions layouts[] = {
        {},
        {.preserve_line_breaks = false, .chars_per_line = 3},
        {.add_delimiters = false},
    };
    for (const ConversionOptions& layout : layouts) {
        ConversionOptions write = layout;
        write.method = Method::kResponseWrite;
        const std::string expected = Converted(input, write);
        ASSERT_NE(expected.find("\") \r\n"), std::string::npos) << expected;
        for (int32_t method : {2, -1, INT32_MAX, INT32_MIN}) {
            SCOPED_TRACE("method " + std::to_string(method) + ", width " +
                         (layout.preserve_line_breaks ? "kept" : "3"));
            RecordingCommand host;  // no controls: the members are what is read
            host.SetOptions(layout);
            host.m_nMethod = method;
            host.m_strHtml = input;
            host.OnConvert();
            EXPECT_EQ(host.m_strAspCode, expected);
        }
    }
}

// A flag is on for any value but 0, in the guards and in the code alike: a
// flag of 2 neither skips the width guard nor writes an unchecked name. The
// input has a line break, a run of spaces after a '>' and TABs, so that each
// flag changes the code; the expected code is the engine's for the options
// the flags mean.
TEST(Flags, AnyNonZeroValueIsOn) {
    const std::string input = "<td>\r\n    <b>x</b>\t\t</td>";
    const ConversionOptions wrapped = {.preserve_line_breaks = false, .chars_per_line = 75};
    ConversionOptions stripped = wrapped;
    stripped.strip_whitespace = true;
    ASSERT_NE(ConvertedCode(input, stripped), ConvertedCode(input, wrapped));
    ASSERT_NE(ConvertedCode(input, {.add_delimiters = false}), ConvertedCode(input, {}));
    const struct {
        const char* label;
        void (*set)(RecordingCommand&);
        ConversionOutcome outcome;
        std::string code;
    } cases[] = {
        {"use default name 2 ignores a bad name",
         [](RecordingCommand& h) { h.m_bUseDefaultName = 2; h.m_strStringName = "1 bad"; },
         ConversionOutcome::kDone, ConvertedCode(input, {})},
        {"keep breaks 2 ignores a bad width",
         [](RecordingCommand& h) { h.m_bPreserveLineBreaks = 2; h.m_nCharsPerLine = 0; },
         ConversionOutcome::kDone, ConvertedCode(input, {})},
        {"delimiters -1 writes them",
         [](RecordingCommand& h) { h.m_bAddDelimiters = -1; },
         ConversionOutcome::kDone, ConvertedCode(input, {.add_delimiters = true})},
        {"strip 7 strips",
         [](RecordingCommand& h) { h.m_bPreserveLineBreaks = 0; h.m_nCharsPerLine = 75; h.m_bStripWhitespace = 7; },
         ConversionOutcome::kDone, ConvertedCode(input, stripped)},
        {"strip -1 strips",
         [](RecordingCommand& h) { h.m_bPreserveLineBreaks = 0; h.m_nCharsPerLine = 75; h.m_bStripWhitespace = -1; },
         ConversionOutcome::kDone, ConvertedCode(input, stripped)},
        {"default name 0 checks the name",
         [](RecordingCommand& h) { h.m_bUseDefaultName = 0; h.m_strStringName = "1 bad"; },
         ConversionOutcome::kBadName, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        RecordingCommand host;
        host.SetOptions({});
        host.m_strHtml = input;
        c.set(host);
        host.OnConvert();
        EXPECT_EQ(host.m_eOutcome, c.outcome);
        EXPECT_EQ(host.m_strAspCode, c.code);
    }
}

// ---------------------------------------------------------------------------
// What the controls show along the way.

// A conversion that runs to the end shows the processing status, then "Done."
// beside the code, and asks nothing.
TEST(ConversionLifecycle, CompleteConversionShowsTheCodeAndDone) {
    for (bool use_default : {true, false}) {
        SCOPED_TRACE(use_default ? "default name" : "custom name");
        const ConversionOptions options = {
            .method = Method::kAspString, .use_default_name = use_default, .string_name = "sPage"};
        HostWithControls host;
        Prepare(host, kHello, options);
        host.OnConvert();
        ExpectShownAtTheEnd(host, kHello, ConvertedCode(kHello, options), kDone);
        EXPECT_EQ(host.statuses, (std::vector<std::string>{Processing(26), kDone}));
        EXPECT_TRUE(host.box_texts.empty());
    }
}

TEST(ConversionLifecycle, ProcessingStatusCountsInputBytesBeforeEscaping) {
    const struct {
        std::string input;
        std::string status;
    } cases[] = {
        {kHello, "Processing... (26 characaters in HTML code)"},  // each CR LF counts two
        {"\"\"", "Processing... (2 characaters in HTML code)"},     // counted before doubling
        {"%>", "Processing... (2 characaters in HTML code)"},       // the escape is longer
        {"  \r\n x \t\r\n", "Processing... (10 characaters in HTML code)"},  // trimmed bytes too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        HostWithControls host;
        Prepare(host, c.input, {});
        host.OnConvert();
        EXPECT_EQ(host.statuses, (std::vector<std::string>{c.status, kDone}));
    }
}

// The preview is emptied and shown empty first, and stays empty while the
// processing status shows; at the end the preview shows the whole code and
// the HTML box the input as it was.
TEST(ConversionLifecycle, WhatEachExchangeShows) {
    const std::string input = "  <p>\"a\"</p>%>  \r\n";
    HostWithControls host;
    Prepare(host, input, {.method = Method::kResponseWrite});
    host.OnConvert();
    ASSERT_GE(host.shown.size(), 2u);

    EXPECT_EQ(host.shown.front().asp_code, "");
    EXPECT_EQ(host.shown.front().html, input);
    EXPECT_EQ(host.shown.front().status, kStatusBefore);
    for (const ControlValues& shown : host.shown) {
        EXPECT_EQ(shown.html, input);
        if (shown.status != kDone) EXPECT_EQ(shown.asp_code, "") << "beside " << shown.status;
    }

    const std::string whole = "<% \r\nResponse.Write(\"<p>\"\"a\"\"</p>%\" & \">\") \r\n%>";
    EXPECT_EQ(host.shown.back().asp_code, whole);
    EXPECT_EQ(host.shown.back().status, kDone);
    EXPECT_EQ(host.statuses, (std::vector<std::string>{Processing(input.size()), kDone}));
    EXPECT_EQ(host.controls.html, input);
    EXPECT_EQ(host.controls.asp_code, whole);
}

TEST(ConversionLifecycle, InputIsPutBackAfterConversion) {
    const std::string inputs[] = {
        "<a href=\"x\">\"\"</a>",
        "<%=a%> %%> %>",
        "<p>x</p> \t\r\n\r\n",
        "\r\n\t <ul>\r\n\t<li>a</li>\r\n</ul>   ",
        "<td>\r\n    <b>x</b>\t\t</td>",
    };
    const ConversionOptions options[] = {
        {.method = Method::kResponseWrite},
        {.preserve_line_breaks = false, .chars_per_line = 1},
        {.method = Method::kResponseWrite, .preserve_line_breaks = false, .chars_per_line = 7,
         .strip_whitespace = true},
    };
    for (const std::string& input : inputs) {
        for (const ConversionOptions& o : options) {
            SCOPED_TRACE(input + " | width " + std::to_string(o.chars_per_line) +
                         (o.preserve_line_breaks ? " kept" : " wrapped"));
            HostWithControls host;
            Prepare(host, input, o);
            host.OnConvert();
            ExpectShownAtTheEnd(host, input, ConvertedCode(input, o), kDone);
            EXPECT_EQ(host.m_strHtml, input);
        }
    }
}

TEST(ConversionLifecycle, ConvertingTwiceGivesTheSameOutput) {
    const ConversionOptions options[] = {
        {.method = Method::kAspString},
        {.method = Method::kResponseWrite, .preserve_line_breaks = false, .chars_per_line = 5,
         .strip_whitespace = true, .add_delimiters = false},
    };
    for (const ConversionOptions& o : options) {
        SCOPED_TRACE(o.preserve_line_breaks ? "kept" : "wrapped");
        HostWithControls host;
        Prepare(host, "<table>\r\n  <tr>\"%>\"</tr>\r\n</table>\r\n", o);
        host.OnConvert();
        const std::string first = host.m_strAspCode;
        EXPECT_EQ(host.m_strStatus, kDone);
        host.OnConvert();
        EXPECT_EQ(host.m_strAspCode, first);
        EXPECT_EQ(host.controls.asp_code, first);
    }
}

// No earlier result survives a CONVERT that stops at a guard.
TEST(ConversionLifecycle, GuardStopAfterConversionEmptiesPreview) {
    HostWithControls host;
    Prepare(host, kHello, {});
    host.OnConvert();
    ASSERT_FALSE(host.controls.asp_code.empty());
    ASSERT_EQ(host.m_eOutcome, ConversionOutcome::kDone);
    host.controls.html.clear();
    host.OnConvert();
    EXPECT_EQ(host.m_strAspCode, "");
    EXPECT_EQ(host.controls.asp_code, "");
    EXPECT_EQ(host.m_strStatus, kNoInput);
    EXPECT_EQ(host.m_eOutcome, ConversionOutcome::kNoInput);
}

// ---------------------------------------------------------------------------
// String names.

struct NameCase {
    const char* label;
    std::string name;
    bool valid;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.label; }

const NameCase kNameCases[] = {
    {"Empty", "", false},
    {"LowerCase", "shtml", true},
    {"MixedCaseAndUnderscores", "my_Page_HTML", true},
    {"LeadingUnderscore", "_x", false},
    {"OnlyUnderscores", "__", false},
    {"OneUpperCaseLetter", "Z", true},
    {"AllLetters", "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", true},
    {"TrailingDigit", "sPage1", false},
    {"LeadingDigit", "1sPage", false},
    {"Space", "s Page", false},
    {"TrailingSpace", "sPage ", false},
    {"Hyphen", "s-Page", false},
    {"Dollar", "sPage$", false},
    {"Dot", "s.Page", false},
    {"Tab", "s\tPage", false},
    // The ASCII neighbours of the letter ranges.
    {"At", "@", false},
    {"OpenBracket", "[", false},
    {"Backquote", "`", false},
    {"OpenBrace", "{", false},
    {"Utf8Letter", "caf\xC3\xA9", false},
    {"Latin1Letter", "\xC4pfel", false},
    {"Byte128", "a\x80", false},
    {"Byte255", "\xFF", false},
};

class NameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameTest, GuardsConversionWhenDefaultNameIsOff) {
    const NameCase& c = GetParam();
    for (const Method method : {Method::kAspString, Method::kResponseWrite}) {
        SCOPED_TRACE(method == Method::kAspString ? "ASP string" : "Response.Write");
        HostWithControls host;
        Prepare(host, "<p>x</p>", {.method = method, .use_default_name = false, .string_name = c.name});
        host.OnConvert();
        if (c.valid) {
            // The default name's code with the name in its place.
            const std::string with_default = ConvertedCode("<p>x</p>", {.method = method});
            const std::string expected = method == Method::kAspString
                                             ? NaiveReplaceAll(with_default, "sHTML", c.name)
                                             : with_default;
            ExpectShownAtTheEnd(host, "<p>x</p>", expected, kDone);
        } else {
            ExpectShownAtTheEnd(host, "<p>x</p>", "", kBadName);
        }
        EXPECT_TRUE(host.box_texts.empty());
        EXPECT_EQ(host.m_strStringName, c.name);
    }
}

TEST_P(NameTest, NeverCheckedWhenDefaultNameIsOn) {
    const NameCase& c = GetParam();
    for (const Method method : {Method::kAspString, Method::kResponseWrite}) {
        SCOPED_TRACE(method == Method::kAspString ? "ASP string" : "Response.Write");
        HostWithControls host;
        Prepare(host, "<p>x</p>", {.method = method, .use_default_name = true, .string_name = c.name});
        host.OnConvert();
        ExpectShownAtTheEnd(host, "<p>x</p>", ConvertedCode("<p>x</p>", {.method = method}), kDone);
    }
}

INSTANTIATE_TEST_SUITE_P(Names, NameTest, ::testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.label); });

// The name is checked as the controls hold it once the preview has been
// emptied and shown: a host whose name box shows another name after that
// exchange (as a box that reformats its text would) has that name checked.
struct NameBoxChangesOnShow : HostWithControls {
    std::string shown_name;
    bool changed = false;
    void ExchangeToControls() override {
        HostWithControls::ExchangeToControls();
        if (!changed) controls.options.string_name = shown_name;
        changed = true;
    }
};

TEST(StringName, CheckUsesFreshlyReadName) {
    const struct {
        std::string typed, shown;
        ConversionOutcome outcome;
    } cases[] = {
        {"Good", "1bad", ConversionOutcome::kBadName},
        {"1bad", "Good", ConversionOutcome::kDone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed + " shown as " + c.shown);
        NameBoxChangesOnShow host;
        host.shown_name = c.shown;
        Prepare(host, "x", {.use_default_name = false, .string_name = c.typed});
        host.OnConvert();
        EXPECT_EQ(host.m_eOutcome, c.outcome);
        EXPECT_EQ(host.m_strStringName, c.shown);
    }
}

// ---------------------------------------------------------------------------
// Input size.

// A page of the given length in bytes: "<p>x</p>" over and over, topped up
// with "x".
std::string PageOfSize(std::size_t bytes) {
    const std::string piece = "<p>x</p>";
    return Repeat(piece, bytes / piece.size()) + std::string(bytes % piece.size(), 'x');
}

// The answers a box gives back: Yes, No, and any other value, which goes on
// as Yes does.
struct AnswerCase {
    const char* name;
    int answer;
    bool yes;
};
const AnswerCase kAnswers[] = {{"Yes", IDYES, true}, {"No", IDNO, false},
                               {"Cancel", IDCANCEL, true}, {"Zero", 0, true}};

struct SizeAnswerCase {
    SizeCase size;
    AnswerCase answer;
};

void PrintTo(const SizeAnswerCase& c, std::ostream* os) { *os << c.size.name << c.answer.name; }

class InputSizeTest : public ::testing::TestWithParam<SizeAnswerCase> {};

// The sizes of tests/support/size_cases.h, each with every answer: the box
// the engine asks for, shown as a question or a warning with the engine's
// text, and what the window holds after.
TEST_P(InputSizeTest, AsksOrRefusesAtThresholds) {
    const SizeCase& c = GetParam().size;
    const AnswerCase& a = GetParam().answer;
    const std::string input = PageOfSize(c.bytes);
    ASSERT_EQ(input.size(), c.bytes);
    HostWithControls host;
    Prepare(host, input, {.method = Method::kResponseWrite});
    host.answers = {a.answer};
    host.OnConvert();

    switch (c.box) {
        case SizeBox::kNone:
            EXPECT_TRUE(host.box_texts.empty());
            break;
        case SizeBox::kAsk:
        case SizeBox::kAskAgain:
            ASSERT_EQ(host.box_texts.size(), 1u);
            EXPECT_EQ(host.box_texts[0].caption, "Confirmation");
            EXPECT_EQ(host.box_texts[0].text, c.box == SizeBox::kAsk ? AskText() : AskAgainText());
            break;
        case SizeBox::kRefuse:
            ASSERT_EQ(host.box_texts.size(), 1u);
            EXPECT_EQ(host.box_texts[0].caption, "Input too big");
            EXPECT_EQ(host.box_texts[0].text, TooBigText());
            break;
    }
    // A question is asked (Ask), the refusal only told (Warn): the scripted
    // answer is used up by a question alone.
    EXPECT_EQ(host.answers.empty(), c.box == SizeBox::kAsk || c.box == SizeBox::kAskAgain);
    const bool converted = Converts(c.box, a.yes);
    if (converted) {
        EXPECT_EQ(host.statuses, (std::vector<std::string>{Processing(c.bytes), kDone}));
        EXPECT_EQ(host.controls.status, kDone);
        // A single line: the whole input is one literal.
        EXPECT_TRUE(host.controls.asp_code == Framed(input, {.method = Method::kResponseWrite}))
            << "output of " << host.controls.asp_code.size() << " bytes";
    } else {
        // The status line is emptied, so that the status of an earlier
        // command does not stand beside the emptied preview.
        EXPECT_EQ(host.statuses, (std::vector<std::string>{""}));
        EXPECT_EQ(host.controls.status, "");
        EXPECT_EQ(host.controls.asp_code, "");
    }
    EXPECT_TRUE(host.m_strHtml == input);
    EXPECT_EQ(host.m_eOutcome, converted                 ? ConversionOutcome::kDone
                               : c.box == SizeBox::kRefuse ? ConversionOutcome::kTooBig
                                                           : ConversionOutcome::kDeclined);
}

std::vector<SizeAnswerCase> SizeAnswerCases() {
    std::vector<SizeAnswerCase> cases;
    for (const SizeCase& size : kSizeCases) {
        for (const AnswerCase& answer : kAnswers) cases.push_back({size, answer});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Conversions, InputSizeTest, ::testing::ValuesIn(SizeAnswerCases()),
                         [](const auto& info) {
                             return std::string(info.param.size.name) + info.param.answer.name;
                         });

// The limits count the input as read: escaping may make the body far longer.
TEST(InputSize, LimitsCountBytesBeforeEscaping) {
    const std::string input(100000, '"');
    HostWithControls host;
    Prepare(host, input, {.method = Method::kResponseWrite, .add_delimiters = false});
    host.OnConvert();
    EXPECT_TRUE(host.box_texts.empty());
    EXPECT_EQ(host.m_strStatus, kDone);
    EXPECT_TRUE(host.m_strAspCode == Framed(std::string(200000, '"'), {.method = Method::kResponseWrite, .add_delimiters = false}));
}

}  // namespace
}  // namespace quillvane::testing
