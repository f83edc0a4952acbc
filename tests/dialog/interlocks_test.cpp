// SPDX-License-Identifier: GPL-3.0-or-later
// Option clicks on the real window: which controls each click enables, the
// strip option cleared when line breaks are kept again, the preview emptied
// by either method button, and what a click does while the chars-per-line
// box holds a text the exchange refuses.
#include <algorithm>
#include <ostream>

#include "dialog_harness.h"

namespace {

constexpr char kSample[] = "<p class=\"intro\">One</p>\r\n<p>Two</p>";

class InterlocksTest : public DialogTest {
protected:
    // Fills the preview with code for kSample under the current options.
    void ConvertSample() { ConvertText(kSample); }
    int IntegerMessages() const {
        return static_cast<int>(
            std::count_if(responder.boxes.begin(), responder.boxes.end(),
                          [](const auto& box) { return box.text == kNotAnInteger; }));
    }
    // The three controls that matter only while line breaks are not kept.
    void ExpectLineWidthControlsEnabled(bool enabled) {
        EXPECT_EQ(Enabled("IDC_CHARS_PER_LINE"), enabled);
        EXPECT_EQ(Enabled("IDC_CHARS_LABEL"), enabled);
        EXPECT_EQ(Enabled("IDC_STRIP_WHITESPACE"), enabled);
    }
};

TEST_F(InterlocksTest, PreserveLineBreaksDisablesTheLineWidthControlsAndKeepsTheNumber) {
    ExpectLineWidthControlsEnabled(false);

    Click("IDC_PRESERVE_BREAKS");
    EXPECT_FALSE(Checked("IDC_PRESERVE_BREAKS"));
    ExpectLineWidthControlsEnabled(true);
    EXPECT_EQ(Text("IDC_CHARS_PER_LINE"), "75");
    EXPECT_FALSE(Checked("IDC_STRIP_WHITESPACE"));

    TypeInto("IDC_CHARS_PER_LINE", "120");
    Click("IDC_PRESERVE_BREAKS");
    EXPECT_TRUE(Checked("IDC_PRESERVE_BREAKS"));
    ExpectLineWidthControlsEnabled(false);
    EXPECT_EQ(Text("IDC_CHARS_PER_LINE"), "120");
    EXPECT_TRUE(responder.boxes.empty());
}

TEST_F(InterlocksTest, KeepingLineBreaksClearsTheStripOptionForGood) {
    Click("IDC_PRESERVE_BREAKS");
    Click("IDC_STRIP_WHITESPACE");
    ASSERT_TRUE(Checked("IDC_STRIP_WHITESPACE"));

    Click("IDC_PRESERVE_BREAKS");
    EXPECT_FALSE(Checked("IDC_STRIP_WHITESPACE"));
    EXPECT_FALSE(Enabled("IDC_STRIP_WHITESPACE"));

    Click("IDC_PRESERVE_BREAKS");
    EXPECT_TRUE(Enabled("IDC_STRIP_WHITESPACE"));
    EXPECT_FALSE(Checked("IDC_STRIP_WHITESPACE"));
}

TEST_F(InterlocksTest, DefaultNameCheckBoxEnablesTheNameBoxWhenUnchecked) {
    ASSERT_FALSE(Enabled("IDC_STRING_NAME"));
    Click("IDC_USE_DEFAULT_NAME");
    EXPECT_FALSE(Checked("IDC_USE_DEFAULT_NAME"));
    EXPECT_TRUE(Enabled("IDC_STRING_NAME"));

    TypeInto("IDC_STRING_NAME", "sPage");
    Click("IDC_USE_DEFAULT_NAME");
    EXPECT_TRUE(Checked("IDC_USE_DEFAULT_NAME"));
    EXPECT_FALSE(Enabled("IDC_STRING_NAME"));
    EXPECT_EQ(Text("IDC_STRING_NAME"), "sPage");
}

// Response Write disables both name controls without touching them; ASP
// String enables the check box again, and the name box only when the default
// name is off.
class MethodNameControlsTest : public InterlocksTest,
                               public ::testing::WithParamInterface<bool> {};

TEST_P(MethodNameControlsTest, MethodButtonsSetTheNameControls) {
    const bool use_default = GetParam();
    if (!use_default) {
        Click("IDC_USE_DEFAULT_NAME");
        TypeInto("IDC_STRING_NAME", "sPage");
    }

    Click("IDC_METHOD_WRITE");
    EXPECT_FALSE(Enabled("IDC_USE_DEFAULT_NAME"));
    EXPECT_FALSE(Enabled("IDC_STRING_NAME"));
    EXPECT_EQ(Checked("IDC_USE_DEFAULT_NAME"), use_default);
    EXPECT_EQ(Text("IDC_STRING_NAME"), use_default ? "" : "sPage");

    Click("IDC_METHOD_STRING");
    EXPECT_TRUE(Enabled("IDC_USE_DEFAULT_NAME"));
    EXPECT_EQ(Enabled("IDC_STRING_NAME"), !use_default);
    EXPECT_EQ(Checked("IDC_USE_DEFAULT_NAME"), use_default);
    EXPECT_EQ(Text("IDC_STRING_NAME"), use_default ? "" : "sPage");
    EXPECT_TRUE(responder.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(DefaultName, MethodNameControlsTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

struct MethodClick {
    const char* name;
    const char* before;   // method chosen before the conversion
    const char* clicked;  // the method button clicked afterwards
    friend void PrintTo(const MethodClick& c, std::ostream* os) { *os << c.name; }
};

class MethodClickTest : public InterlocksTest,
                        public ::testing::WithParamInterface<MethodClick> {};

TEST_P(MethodClickTest, EmptiesThePreviewAndNothingElse) {
    Click(GetParam().before);
    ConvertSample();
    const std::string html = Html();

    Click(GetParam().clicked);
    EXPECT_EQ(Preview(), "");
    EXPECT_EQ(Html(), html);
    EXPECT_EQ(Status(), kDone);
    EXPECT_TRUE(Checked(GetParam().clicked));
    EXPECT_TRUE(responder.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Methods, MethodClickTest,
    ::testing::Values(
        MethodClick{"AspStringAlreadyChecked", "IDC_METHOD_STRING", "IDC_METHOD_STRING"},
        MethodClick{"ResponseWriteAfterAspString", "IDC_METHOD_STRING", "IDC_METHOD_WRITE"},
        MethodClick{"ResponseWriteAlreadyChecked", "IDC_METHOD_WRITE", "IDC_METHOD_WRITE"},
        MethodClick{"AspStringAfterResponseWrite", "IDC_METHOD_WRITE", "IDC_METHOD_STRING"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InterlocksTest, OtherOptionClicksLeaveTheBoxesAndTheStatusAlone) {
    ConvertSample();
    const std::string html = Html();
    const std::string code = Preview();
    for (const char* button : {"IDC_PRESERVE_BREAKS", "IDC_STRIP_WHITESPACE", "IDC_ADD_DELIMITERS",
                               "IDC_USE_DEFAULT_NAME", "IDC_PRESERVE_BREAKS"}) {
        SCOPED_TRACE(button);
        Click(button);
        EXPECT_EQ(Html(), html);
        EXPECT_EQ(Preview(), code);
        EXPECT_EQ(Status(), kDone);
    }
    EXPECT_TRUE(responder.boxes.empty());
}

// A click while the chars-per-line box is empty: the exchange that opens the
// handler fails at that box, so the members behind it keep their values from
// before the click.
struct RefusedWidthClick {
    const char* name;
    const char* clicked;
    int messages;             // "Please enter an integer." boxes for the one click
    bool preview_emptied;
    bool use_default_checked;
    bool use_default_enabled;  // follows the clicked method button
    friend void PrintTo(const RefusedWidthClick& c, std::ostream* os) { *os << c.name; }
};

class RefusedWidthClickTest : public InterlocksTest,
                              public ::testing::WithParamInterface<RefusedWidthClick> {};

TEST_P(RefusedWidthClickTest, ShowsTheMessageAndPutsTheNumberBack) {
    const RefusedWidthClick& c = GetParam();
    Click("IDC_PRESERVE_BREAKS");
    TypeInto("IDC_CHARS_PER_LINE", "120");
    ConvertSample();  // the exchange takes 120
    const std::string code = Preview();
    TypeInto("IDC_CHARS_PER_LINE", "");

    Click(c.clicked);
    EXPECT_EQ(IntegerMessages(), c.messages);
    EXPECT_EQ(static_cast<int>(responder.boxes.size()), c.messages);
    EXPECT_EQ(Text("IDC_CHARS_PER_LINE"), "120");
    EXPECT_FALSE(Checked("IDC_PRESERVE_BREAKS"));
    ExpectLineWidthControlsEnabled(true);
    EXPECT_EQ(Checked("IDC_USE_DEFAULT_NAME"), c.use_default_checked);
    EXPECT_EQ(Enabled("IDC_USE_DEFAULT_NAME"), c.use_default_enabled);
    EXPECT_FALSE(Enabled("IDC_STRING_NAME"));
    // The radio buttons go back to the method of the last good exchange.
    EXPECT_TRUE(Checked("IDC_METHOD_STRING"));
    EXPECT_FALSE(Checked("IDC_METHOD_WRITE"));
    EXPECT_EQ(Preview(), c.preview_emptied ? "" : code);
    EXPECT_EQ(Status(), kDone);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, RefusedWidthClickTest,
    ::testing::Values(
        RefusedWidthClick{"PreserveLineBreaks", "IDC_PRESERVE_BREAKS", 1, false, true, true},
        RefusedWidthClick{"UseDefaultName", "IDC_USE_DEFAULT_NAME", 1, false, true, true},
        RefusedWidthClick{"AspString", "IDC_METHOD_STRING", 2, true, true, true},
        RefusedWidthClick{"ResponseWrite", "IDC_METHOD_WRITE", 1, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
