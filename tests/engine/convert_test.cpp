// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's one call from HTML to code, beyond the case files in
// tests/cases: the size questions (when each is asked, what a No leaves,
// the refusal), the guards' order, and what a stop returns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/forward/conversion_status_texts.h"
#include "engine/forward/convert.h"
#include "engine/reverse/reverse.h"
#include "tests/support/size_cases.h"

namespace quillvane {
namespace {

const std::string kAsk100k =
    "The HTML code contains more than 100,000 characters.\n"
    "Processing may take some time, do you want to continue processing?";
const std::string kAsk250k =
    "The HTML code contains more than 250,000 characters.\n"
    "Processing may be extremely long, are you sure you want to continue?";
const std::string kTooBig =
    "The HTML code contains more than 500,000 characters\n"
    "this program cannot process input of this size.\n"
    "Please process your code in smaller chunks.";

// The sizes around each bound (tests/support/size_cases.h), each answered
// both ways. The texts are written out here, the one place that pins their
// wording; the other tests take them from conversion_status_texts.h.
TEST(SizeQuestions, AskedAboveEachBoundAndAnswered) {
    using testing::SizeBox;
    for (const testing::SizeCase& c : testing::kSizeCases) {
        for (const bool answer : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (answer ? " yes" : " no"));
            std::vector<std::string> questions;
            const std::string html(c.bytes, 'x');
            const Conversion result = Convert(html, {}, [&](const SizeMessage& q) {
                EXPECT_EQ(q.caption, "Confirmation");
                EXPECT_EQ(q.limit, c.box == SizeBox::kAskAgain ? 250000u : 100000u);
                questions.emplace_back(q.text);
                return answer;
            });
            const ConversionOutcome outcome = testing::Converts(c.box, answer)
                                                  ? ConversionOutcome::kDone
                                              : c.box == SizeBox::kRefuse ? ConversionOutcome::kTooBig
                                                                          : ConversionOutcome::kDeclined;
            EXPECT_EQ(result.outcome, outcome);
            switch (c.box) {
                case SizeBox::kNone:
                case SizeBox::kRefuse: EXPECT_TRUE(questions.empty()); break;
                case SizeBox::kAsk: EXPECT_EQ(questions, std::vector<std::string>{kAsk100k}); break;
                case SizeBox::kAskAgain: EXPECT_EQ(questions, std::vector<std::string>{kAsk250k}); break;
            }
            if (outcome == ConversionOutcome::kDone) {
                EXPECT_EQ(result.status, kDoneStatus);
                // One line, the whole input one literal (compared as a
                // boolean: a failure prints no 500 KB of bytes).
                EXPECT_TRUE(result.code == "<% \r\nDim sHTML : sHTML = \"\" \r\n sHTML = \" " + html +
                                               "\" \r\n%>")
                    << "code of " << result.code.size() << " bytes";
            } else {
                EXPECT_EQ(result.status, kSizeStopStatus);
                EXPECT_EQ(result.code, "");
            }
            if (outcome == ConversionOutcome::kTooBig) {
                EXPECT_EQ(result.refusal.text, kTooBig);
                EXPECT_EQ(result.refusal.caption, "Input too big");
                EXPECT_EQ(result.refusal.limit, 500000u);
            } else {
                EXPECT_TRUE(result.refusal.text.empty());
            }
        }
    }
}

// The guards come before the size: a bad name or width over 500,000 bytes
// asks nothing and refuses nothing but the option.
TEST(Guards, ComeBeforeTheSize) {
    const std::string big(500001, 'x');
    int boxes = 0;
    const auto count = [&](const SizeMessage&) { return ++boxes, true; };
    EXPECT_EQ(Convert(big, {.use_default_name = false, .string_name = "1x"}, count).outcome,
              ConversionOutcome::kBadName);
    EXPECT_EQ(Convert(big, {.preserve_line_breaks = false, .chars_per_line = 0}, count).outcome,
              ConversionOutcome::kBadWidth);
    EXPECT_EQ(Convert("", {.use_default_name = false}, count).outcome, ConversionOutcome::kNoInput);
    EXPECT_EQ(boxes, 0);
}

// What is not read is not checked: the name with the default name on, the
// width and the strip with line breaks kept.
TEST(Guards, UnreadOptionsAreNotChecked) {
    const Conversion plain = Convert("<p>a</p>", {});
    const ConversionOptions unread[] = {
        {.use_default_name = true, .string_name = "not a name!"},
        {.preserve_line_breaks = true, .chars_per_line = -5, .strip_whitespace = true},
    };
    for (const ConversionOptions& o : unread) EXPECT_EQ(Convert("<p>a</p>", o).code, plain.code);
}

// Every kind of line end in kept lines, the lone CR of old Mac files
// included, gives code that our way back reads, and that writes one CR LF
// for each run of line-break bytes.
TEST(KeptLines, EveryLineEndGivesCodeThatWritesCrLf) {
    const struct {
        std::string html, written;
    } cases[] = {
        {"<p>a\rb</p>", "<p>a\r\nb</p>"},
        {"a\rb\rc", "a\r\nb\r\nc"},
        {"a\r\rb", "a\r\nb"},
        {"a\r\r\nb", "a\r\nb"},
        {"a\n\rb", "a\r\nb"},
        {"a\r\n\r\rb", "a\r\nb"},
        {"a\nb", "a\r\nb"},
        {"\r\"%\r>\r", "\"%\r\n>"},
    };
    for (const auto& c : cases) {
        for (const Method method : {Method::kAspString, Method::kResponseWrite}) {
            const Conversion done = Convert(c.html, {.method = method});
            ASSERT_EQ(done.outcome, ConversionOutcome::kDone);
            const ReverseResult back = ReverseAsp(done.code);
            ASSERT_TRUE(back.ok) << back.message << "\n" << done.code;
            // The ASP string's value starts with the header's space.
            EXPECT_EQ(back.bytes, (method == Method::kAspString ? " " : "") + c.written) << done.code;
        }
    }
}

}  // namespace
}  // namespace quillvane
