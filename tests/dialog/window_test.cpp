// SPDX-License-Identifier: GPL-3.0-or-later
// The converter window as a user meets it: its state when it opens, CONVERT
// through the real controls, the exchange between controls and members, and
// the keyboard.
#include <cstring>

#include "dialog/box_limits.h"
#include "dialog/control_ids.h"
#include "dialog_harness.h"
#include "tests/support/converted_code.h"
#include "platform/win_app.h"

namespace {



// The result is exactly `total` bytes long: whole units first, then 'x' for the remainder, so no
// tag or CRLF is cut in two. With the ten-byte unit "<p>x</p>\r\n" and a total of 100001 that is
// 10000 units and one 'x'. The unit must not be empty, or the loop would not end.
std::string Repeat(const std::string& unit, std::size_t total) {
    std::string text;
    while (text.size() + unit.size() <= total) text += unit;
    text.append(total - text.size(), 'x');
    return text;
}

}  // namespace

// Checks the window before any input. The later tests click check boxes as toggles, so they depend
// on these starting states: one click on IDC_PRESERVE_BREAKS, for instance, turns it off only
// because it opens checked.
TEST_F(DialogTest, OpensWithEveryDefault) {
    EXPECT_EQ(driver->WindowTitle(), "Quillvane v1.0");
    EXPECT_FALSE(driver->IsResizable());
    EXPECT_FALSE(driver->HasMinimiseBox());
    EXPECT_FALSE(driver->HasMaximiseBox());
    EXPECT_TRUE(driver->HasCloseBox());

    EXPECT_EQ(Focused(), "IDC_HTML_CODE");
    EXPECT_TRUE(Checked("IDC_METHOD_STRING"));
    EXPECT_FALSE(Checked("IDC_METHOD_WRITE"));
    EXPECT_TRUE(Checked("IDC_USE_DEFAULT_NAME"));
    EXPECT_TRUE(Checked("IDC_PRESERVE_BREAKS"));
    EXPECT_TRUE(Checked("IDC_ADD_DELIMITERS"));
    EXPECT_FALSE(Checked("IDC_STRIP_WHITESPACE"));
    // The width is shown although its box is disabled; it is also the value a refused width falls
    // back to in the tests below.
    EXPECT_EQ(Text("IDC_CHARS_PER_LINE"), "75");
    EXPECT_EQ(Text("IDC_STRING_NAME"), "");
    EXPECT_EQ(Html(), "");
    EXPECT_EQ(Preview(), "");
    EXPECT_TRUE(driver->IsReadOnly(Index("IDC_ASP_CODE")));
    EXPECT_FALSE(driver->IsReadOnly(Index("IDC_HTML_CODE")));
    EXPECT_EQ(Status(), kPrompt);

    // These follow from the defaults above: the name box waits for IDC_USE_DEFAULT_NAME to be
    // cleared, the width and whitespace controls for IDC_PRESERVE_BREAKS.
    for (const char* name : {"IDC_STRING_NAME", "IDC_CHARS_PER_LINE", "IDC_STRIP_WHITESPACE",
                             "IDC_CHARS_LABEL"}) {
        EXPECT_FALSE(Enabled(name)) << name;
    }
    // The preview is in this list although it is read-only: it can still take the focus, and the
    // tab walk below stops at it.
    for (const char* name : {"IDC_HTML_CODE", "IDC_METHOD_STRING", "IDC_METHOD_WRITE",
                             "IDC_CONVERT", "IDC_CLEAR", "IDC_COPY_CODE", "IDC_USE_DEFAULT_NAME",
                             "IDC_PRESERVE_BREAKS", "IDOK", "IDC_ASP_CODE", "IDC_ADD_DELIMITERS"}) {
        EXPECT_TRUE(Enabled(name)) << name;
    }
    EXPECT_TRUE(driver->IsDefaultButton(Index("IDC_CONVERT")));
    EXPECT_FALSE(driver->IsDefaultButton(Index("IDC_CLEAR")));
    EXPECT_TRUE(responder.boxes.empty());
}

// Tab in the HTML box types a tab, so the walk leaves it with Ctrl+Tab.
TEST_F(DialogTest, TabVisitsEnabledControlsInTemplateOrder) {
    // The walk starts in the HTML box, which has the focus on opening, and its last step returns
    // there, so the ten steps close the circle. IDC_METHOD_WRITE is enabled but is no stop of its
    // own: from the checked IDC_METHOD_STRING the focus goes straight to IDC_CONVERT.
    const std::vector<std::string> expected = {
        "IDC_METHOD_STRING",    "IDC_CONVERT",         "IDC_CLEAR",
        "IDC_COPY_CODE",        "IDC_USE_DEFAULT_NAME", "IDC_PRESERVE_BREAKS",
        "IDOK",                 "IDC_ASP_CODE",        "IDC_ADD_DELIMITERS",
        "IDC_HTML_CODE"};
    for (const std::string& name : expected) {
        // The key goes to whichever control has the focus now, so each step builds on the one
        // before. The assertion stops the test before an empty optional is dereferenced.
        const std::optional<std::size_t> focused = driver->FocusedControl();
        ASSERT_TRUE(focused.has_value());
        driver->PressKey(*focused, *focused == Index("IDC_HTML_CODE") ? kCtrlTab : kTab);
        EXPECT_EQ(Focused(), name);
    }
}

// Indenting markup: the tab goes into the box, the focus stays, and the
// letters typed after it are text, not mnemonics (l is CLEAR's, x EXIT's).
TEST_F(DialogTest, TabInTheHtmlBoxTypesATab) {
    driver->TypeText(Index("IDC_HTML_CODE"), "<ul>");
    Press("IDC_HTML_CODE", kReturn);
    Press("IDC_HTML_CODE", kTab);
    driver->TypeText(Index("IDC_HTML_CODE"), "<li>x</li>");
    EXPECT_EQ(Html(), "<ul>\r\n\t<li>x</li>");
    EXPECT_EQ(Focused(), "IDC_HTML_CODE");
    EXPECT_FALSE(dlg.ended());
    // CLEAR also leaves the prompt in the status line, so this line only rules out a conversion;
    // that CLEAR was not pressed is shown by the text still being in the box.
    EXPECT_EQ(Status(), kPrompt);

    // The four characters selected are "<ul>"; the line end after them is outside the selection
    // and stays.
    driver->Select(Index("IDC_HTML_CODE"), 0, 4);
    Press("IDC_HTML_CODE", kTab);
    EXPECT_EQ(Html(), "\t\r\n\t<li>x</li>") << "the tab replaces the selection";
}

// One key press: the control that receives it, the chord, and the control that must have the focus
// afterwards.
struct FocusKeyCase {
    const char* from;
    afx::KeyChord keys;
    const char* to;
};

class FocusKeys : public DialogTest, public ::testing::WithParamInterface<FocusKeyCase> {};

// The box is filled first so that a tab typed by mistake, or one that replaced the text, would
// show in the last check.
TEST_P(FocusKeys, MoveTheFocusWithoutTyping) {
    const FocusKeyCase& c = GetParam();
    SetText("IDC_HTML_CODE", "<p>");
    Press(c.from, c.keys);
    EXPECT_EQ(Focused(), c.to);
    EXPECT_EQ(Html(), "<p>");
}

// The HTML box comes first in the order and IDC_ADD_DELIMITERS last, so going back from the former
// wraps round to the latter. Unlike the HTML box, the preview lets a plain Tab move on, and on a
// button Ctrl+Tab moves just as Tab does.
INSTANTIATE_TEST_SUITE_P(
    Keys, FocusKeys,
    ::testing::Values(FocusKeyCase{"IDC_HTML_CODE", kCtrlTab, "IDC_METHOD_STRING"},
                      FocusKeyCase{"IDC_HTML_CODE", kShiftTab, "IDC_ADD_DELIMITERS"},
                      FocusKeyCase{"IDC_HTML_CODE", kCtrlShiftTab, "IDC_ADD_DELIMITERS"},
                      FocusKeyCase{"IDC_METHOD_STRING", kCtrlShiftTab, "IDC_HTML_CODE"},
                      FocusKeyCase{"IDC_ASP_CODE", kTab, "IDC_ADD_DELIMITERS"},
                      FocusKeyCase{"IDC_CONVERT", kCtrlTab, "IDC_CLEAR"}));

// Option settings as a user makes them, and the same settings on the engine.
struct ConvertCase {
    const char* label;
    std::string html;
    bool response_write;
    bool keep_breaks;
    // Typed into the window only when `keep_breaks` is false, but always passed to the engine. A
    // case that keeps the breaks must therefore say "75", the window's default, for both sides to
    // have the same options.
    const char* width;
    // Clicked only when `keep_breaks` is false, since the check box is disabled otherwise; leave
    // it false in cases that keep the breaks.
    bool strip;
    bool delimiters;
};

class ConvertThroughWindow : public DialogTest,
                             public ::testing::WithParamInterface<ConvertCase> {};

// Runs the same input along two paths, through the clicked controls and straight through the
// engine with matching options, and compares the bytes. It shows that the window passes its
// settings on correctly, not that the engine's output is right.
TEST_P(ConvertThroughWindow, ShowsTheEnginesBytes) {
    const ConvertCase& c = GetParam();
    if (c.response_write) Click("IDC_METHOD_WRITE");
    if (!c.keep_breaks) {
        // This click has to come first: it enables the width box and the whitespace check box used
        // next.
        Click("IDC_PRESERVE_BREAKS");
        TypeInto("IDC_CHARS_PER_LINE", c.width);
        if (c.strip) Click("IDC_STRIP_WHITESPACE");
    }
    if (!c.delimiters) Click("IDC_ADD_DELIMITERS");
    SetText("IDC_HTML_CODE", c.html);
    Click("IDC_CONVERT");

    quillvane::ConversionOptions options;
    options.method = c.response_write ? quillvane::Method::kResponseWrite : quillvane::Method::kAspString;
    options.preserve_line_breaks = c.keep_breaks;
    options.chars_per_line = std::atoi(c.width);
    options.strip_whitespace = c.strip;
    options.add_delimiters = c.delimiters;

    EXPECT_EQ(Preview(), quillvane::testing::ConvertedCode(c.html, options));
    EXPECT_EQ(Html(), c.html) << "the input is put back";
    EXPECT_EQ(Status(), kDone);
    EXPECT_TRUE(responder.boxes.empty());
}

// One page with several kinds of white space: indents by spaces and by a tab, blanks between
// cells, an empty line and blanks after the last tag. It also has quotes and an ASP expression.
const std::string kPage =
    "<table class=\"list\">\r\n  <tr>\r\n\t<td>Name</td>  <td><%= x %></td>\r\n  </tr>\r\n\r\n</table>  \r\n";

// The cases vary method, breaks, width, stripping and delimiters. The last one has characters of
// two and three UTF-8 bytes, a lone CR and quotes, which must pass through the controls unchanged
// for the previews to match.
INSTANTIATE_TEST_SUITE_P(
    Options, ConvertThroughWindow,
    ::testing::Values(ConvertCase{"StringKeepBreaks", kPage, false, true, "75", false, true},
                      ConvertCase{"WriteKeepBreaks", kPage, true, true, "75", false, true},
                      ConvertCase{"StringWidth10Strip", kPage, false, false, "10", true, true},
                      ConvertCase{"WriteWidth1NoDelimiters", kPage, true, false, "1", false, false},
                      ConvertCase{"Utf8AndLoneCr", "<p>caf\xC3\xA9 \xE2\x82\xAC</p>\r<b>\"x\"</b>",
                                  false, true, "75", false, false}),
    [](const auto& info) { return std::string(info.param.label); });

// The expected bytes are written out here, so a change in the engine's output fails this test,
// while ConvertThroughWindow would follow the change on both sides. The CRLF of the input becomes
// `" & vbcrlf & _ ` and a new quoted line.
TEST_F(DialogTest, TheFirstWorkedPageComesOutExactly) {
    SetText("IDC_HTML_CODE", "<p>Hello</p>\r\n<b>World</b>");
    Click("IDC_CONVERT");
    EXPECT_EQ(Preview(),
              "<% \r\nDim sHTML : sHTML = \"\" \r\n sHTML = \" <p>Hello</p>\" & vbcrlf & _ \r\n"
              "\"<b>World</b>\" \r\n%>");
}

struct GuardCase {
    const char* label;
    std::string html;
    // An empty string is not the same as nullptr: it clears the check box and leaves the name box
    // empty, which is the EmptyName case.
    const char* name;   // nullptr: default name kept
    const char* width;  // nullptr: line breaks kept
    const char* status;
};

class GuardThroughWindow : public DialogTest, public ::testing::WithParamInterface<GuardCase> {};

// A guard reports in the status line alone, without a message box, and leaves the HTML as it was.
TEST_P(GuardThroughWindow, StopsWithItsStatusAndAnEmptyPreview) {
    const GuardCase& c = GetParam();
    // Old text is put in the preview so that finding it empty afterwards proves the stop cleared
    // it.
    SetText("IDC_ASP_CODE", "old result");
    if (c.name) {
        Click("IDC_USE_DEFAULT_NAME");
        TypeInto("IDC_STRING_NAME", c.name);
    }
    if (c.width) {
        Click("IDC_PRESERVE_BREAKS");
        TypeInto("IDC_CHARS_PER_LINE", c.width);
    }
    SetText("IDC_HTML_CODE", c.html);
    Click("IDC_CONVERT");
    EXPECT_EQ(Status(), c.status);
    EXPECT_EQ(Preview(), "");
    EXPECT_EQ(Html(), c.html);
    EXPECT_TRUE(responder.boxes.empty());
}

// Each case breaks one rule and keeps the rest at valid values, so the status can only come from
// that rule. The widths 0 and 1001 lie just outside the accepted range of 1 to 1000.
INSTANTIATE_TEST_SUITE_P(
    Guards, GuardThroughWindow,
    ::testing::Values(
        GuardCase{"NoInput", "", nullptr, nullptr, "Error - You must first paste some HTML code"},
        GuardCase{"EmptyName", "<p>", "", nullptr, "Error - Invalid or empty ASP string name"},
        GuardCase{"NameWithDigit", "<p>", "s1", nullptr, "Error - Invalid or empty ASP string name"},
        GuardCase{"WidthZero", "<p>", nullptr, "0", "Number of chars has to be between 1 and 1000"},
        GuardCase{"Width1001", "<p>", nullptr, "1001", "Number of chars has to be between 1 and 1000"}),
    [](const auto& info) { return std::string(info.param.label); });

// The counterpart of the NameWithDigit guard: an underscore and mixed case are accepted, and the
// name appears unchanged in the declaration and in both assignments.
TEST_F(DialogTest, CustomNameIsUsedAsTyped) {
    Click("IDC_USE_DEFAULT_NAME");
    TypeInto("IDC_STRING_NAME", "My_Page");
    SetText("IDC_HTML_CODE", "x");
    Click("IDC_CONVERT");
    EXPECT_EQ(Preview(),
              "<% \r\nDim My_Page : My_Page = \"\" \r\n My_Page = \" x\" \r\n%>");
}

// The real window around a size box: the box's kind and icon, the engine's
// text, and a stop emptying the status line beside the emptied preview. The
// thresholds themselves are the engine's and the adapter's tests'
// (tests/support/size_cases.h).
struct SizeCase {
    const char* name;
    std::size_t bytes;
    int answer;
    // A pointer to the function that makes the text, so the expected question is built when the
    // test runs.
    const std::string& (*question)();  // nullptr: none asked
    bool converted;
};

class SizeQuestions : public DialogTest, public ::testing::WithParamInterface<SizeCase> {};

// The answer is queued before CONVERT is clicked, because the box is answered during the click.
// Refusal is tested first: above 500000 bytes there is only an OK box, while exactly 500000 still
// gets a question.
TEST_P(SizeQuestions, AskBeforeLargeInputAndRefuseTheLargest) {
    const SizeCase& c = GetParam();
    ConvertText("<p>converted before</p>");  // leaves "Done." in the status line
    SetText("IDC_HTML_CODE", Repeat("<p>x</p>\r\n", c.bytes));
    responder.answers.push_back(c.answer);
    Click("IDC_CONVERT");
    if (c.bytes > 500000) {
        ASSERT_EQ(responder.boxes.size(), 1u);
        EXPECT_EQ(responder.boxes[0].caption, "Input too big");
        EXPECT_EQ(responder.boxes[0].type, MB_ICONWARNING | MB_OK);
        EXPECT_EQ(responder.boxes[0].text, quillvane::TooBigText());
    } else if (c.question) {
        ASSERT_EQ(responder.boxes.size(), 1u);
        EXPECT_EQ(responder.boxes[0].caption, "Confirmation");
        EXPECT_EQ(responder.boxes[0].type, MB_ICONWARNING | MB_YESNO);
        EXPECT_EQ(responder.boxes[0].text, c.question());
    } else {
        EXPECT_TRUE(responder.boxes.empty());
    }
    // A stop empties the status line with the preview: no "Done." of the
    // conversion before stays beside an empty preview.
    EXPECT_EQ(Status(), c.converted ? kDone : "");
    EXPECT_EQ(Preview().empty(), !c.converted);
    // The input keeps its full length whether it was converted, declined or refused, so the user
    // can shorten it and try again.
    EXPECT_EQ(Html().size(), c.bytes);
}

// The last two cases differ by one byte, on either side of the refusal. The refused case has Yes
// queued as well, and still nothing is converted.
INSTANTIATE_TEST_SUITE_P(
    Boxes, SizeQuestions,
    ::testing::Values(SizeCase{"AskedNo", 100001, IDNO, &quillvane::AskText, false},
                      SizeCase{"AskedAgainYes", 500000, IDYES, &quillvane::AskAgainText, true},
                      SizeCase{"Refused", 500001, IDYES, nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

// What the width box's text becomes at the next command that reads it.
struct WidthCase {
    const char* label;
    std::string typed;
    bool accepted;
    const char* shown_after;  // the box after the command's closing exchange
};

class WidthBoxExchange : public DialogTest, public ::testing::WithParamInterface<WidthCase> {};

// CLEAR serves as the command because it reads the controls first and writes the members back at
// the end. A refused text leaves the member at 75, and the closing exchange then puts 75 over it;
// an accepted text comes back as the plain number.
TEST_P(WidthBoxExchange, ReadsAnIntegerOrRefusesTheText) {
    const WidthCase& c = GetParam();
    Click("IDC_PRESERVE_BREAKS");  // enables the box
    TypeInto("IDC_CHARS_PER_LINE", c.typed);
    SetText("IDC_HTML_CODE", "<b>x</b>");
    Click("IDC_CLEAR");
    if (c.accepted) {
        EXPECT_TRUE(responder.boxes.empty());
    } else {
        ASSERT_EQ(responder.boxes.size(), 1u);
        EXPECT_EQ(responder.boxes[0].text, kNotAnInteger);
        EXPECT_EQ(responder.boxes[0].caption, AfxGetAppName());
        EXPECT_EQ(responder.boxes[0].type, MB_OK | MB_ICONEXCLAMATION);
        EXPECT_EQ(Focused(), "IDC_CHARS_PER_LINE");
    }
    EXPECT_EQ(Text("IDC_CHARS_PER_LINE"), c.shown_after);
    EXPECT_EQ(Status(), kPrompt);
    EXPECT_EQ(Html(), "") << "CLEAR goes on after a refused exchange";
}

// Only the form of the number matters here; the range is CONVERT's to check, so "0" and "-5" are
// accepted. Blanks around the digits are dropped, "-0" is refused although "0" is not, and forty
// nines end at 2147483647, the largest 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Texts, WidthBoxExchange,
    ::testing::Values(WidthCase{"Empty", "", false, "75"},
                      WidthCase{"SignedZero", "-0", false, "75"},
                      WidthCase{"TrailingJunk", "12a", false, "75"},
                      WidthCase{"LoneZero", "0", true, "0"},
                      WidthCase{"Blanks", " 80 ", true, "80"},
                      WidthCase{"Negative", "-5", true, "-5"},
                      WidthCase{"FortyDigits", std::string(40, '9'), true, "2147483647"}),
    [](const auto& info) { return std::string(info.param.label); });

// The first click is read successfully, so the member says that breaks are not kept. The second
// exchange fails before it stores the new check mark, and writing the members back removes the
// mark and restores the width 75.
TEST_F(DialogTest, RefusedWidthUndoesTheClickedCheckBox) {
    Click("IDC_PRESERVE_BREAKS");
    TypeInto("IDC_CHARS_PER_LINE", "");
    Click("IDC_PRESERVE_BREAKS");  // checks it again, but the exchange fails first
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_FALSE(Checked("IDC_PRESERVE_BREAKS"));
    EXPECT_TRUE(Enabled("IDC_CHARS_PER_LINE"));
    EXPECT_EQ(Text("IDC_CHARS_PER_LINE"), "75");
}

TEST_F(DialogTest, RefusedWidthSelectsTheWholeText) {
    Click("IDC_PRESERVE_BREAKS");
    TypeInto("IDC_CHARS_PER_LINE", "1x2");
    // The exchange is called directly, since a command would go on to write 75 back into the box,
    // and the refused text and its selection would be gone.
    dlg.UpdateData(TRUE);
    EXPECT_EQ(Focused(), "IDC_CHARS_PER_LINE");
    EXPECT_EQ(driver->SelectedText(Index("IDC_CHARS_PER_LINE")), "1x2");
}

// The HTML box's limit counts characters as the box holds them, not UTF-8
// bytes; the read-only preview's is never checked.
struct LengthCase {
    const char* label;
    const char* box;
    std::string unit;  // one character
    std::size_t count;
    bool refused;
    // GoogleTest prints a parameter when a test fails; this makes it print the label instead of
    // the contents of the struct.
    friend void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.label; }
};

class BoxLength : public DialogTest, public ::testing::WithParamInterface<LengthCase> {};

// Fills one box with `count` characters and reads all the controls in one exchange, which either
// completes or stops at the length check.
TEST_P(BoxLength, IsCheckedInCharacters) {
    const LengthCase& c = GetParam();
    std::string text;
    text.reserve(c.unit.size() * c.count);
    for (std::size_t i = 0; i < c.count; ++i) text += c.unit;
    SetText(c.box, text);
    // A marker for how far the exchange gets: the name is read after the HTML box, so its member
    // receives "kept" only if the length check let the exchange go on.
    SetText("IDC_STRING_NAME", "kept");
    EXPECT_EQ(dlg.UpdateData(TRUE), c.refused ? FALSE : TRUE);
    // Both choices are members of `dlg`, so the reference binds to the member itself and no text
    // of several megabytes is copied.
    const std::string& member = std::string(c.box) == "IDC_ASP_CODE" ? dlg.m_strAspCode : dlg.m_strHtml;
    EXPECT_EQ(member.size(), text.size()) << "the text was read before the check";
    if (!c.refused) {
        EXPECT_TRUE(responder.boxes.empty());
        EXPECT_EQ(dlg.m_strStringName, "kept");
        return;
    }
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text, "Please enter no more than 2000000 characters.");
    EXPECT_EQ(responder.boxes[0].type, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(dlg.m_strStringName, "") << "later steps are skipped";
    EXPECT_EQ(Focused(), c.box);
}

// An accented letter takes two bytes, so 2000000 of them are 4000000 bytes and still pass, while
// one character more is refused, just as with plain letters.
INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxLength,
    ::testing::Values(LengthCase{"HtmlAsciiOver", "IDC_HTML_CODE", "a", 2000001, true},
                      LengthCase{"HtmlAccentsAtTheLimit", "IDC_HTML_CODE", "\xC3\xA9", 2000000, false},
                      LengthCase{"HtmlAccentsOver", "IDC_HTML_CODE", "\xC3\xA9", 2000001, true},
                      LengthCase{"PreviewFarOver", "IDC_ASP_CODE", "\xC3\xA9", 1200000, false}),
    [](const auto& info) { return std::string(info.param.label); });

// Text set by the program must come back byte for byte, lone CR and LF included; only typed and
// pasted line ends are turned into CRLF, as the next test shows.
class TextRoundTrip : public DialogTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(TextRoundTrip, BothBoxesKeepEveryByte) {
    const std::string& text = GetParam();
    dlg.m_strHtml = text;
    dlg.m_strAspCode = text;
    dlg.UpdateData(FALSE);
    EXPECT_EQ(Html(), text);
    EXPECT_EQ(Preview(), text);
    // The members are emptied so that the texts compared below can only have come from the
    // controls.
    dlg.m_strHtml.clear();
    dlg.m_strAspCode.clear();
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_strHtml, text);
    EXPECT_EQ(dlg.m_strAspCode, text);
}

// The texts cover what a text control might alter: mixed line ends, blanks at the end, white space
// alone, and characters of two, three and four UTF-8 bytes.
INSTANTIATE_TEST_SUITE_P(Texts, TextRoundTrip,
                         ::testing::Values(std::string("a\r\nb\r\n"), std::string("\tx\t\r\n\r\n"),
                                           std::string("lone\rcr and lone\nlf"),
                                           std::string("trailing   "),
                                           std::string("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"),
                                           std::string(" \r\n ")));

TEST_F(DialogTest, TypedAndPastedLineEndsBecomeCrLf) {
    driver->TypeText(Index("IDC_HTML_CODE"), "ab");
    Press("IDC_HTML_CODE", kReturn);
    driver->TypeText(Index("IDC_HTML_CODE"), "cd");
    EXPECT_EQ(Html(), "ab\r\ncd");
    EXPECT_EQ(Status(), kPrompt) << "Enter in the HTML box does not convert";

    SetText("IDC_HTML_CODE", "");
    // One line end of each kind: the lone LF and the lone CR each become CRLF, and the existing
    // CRLF is not doubled.
    driver->PutOnClipboard("x\ny\rz\r\n");
    Press("IDC_HTML_CODE", kCtrlV);
    EXPECT_EQ(Html(), "x\r\ny\r\nz\r\n");
}

// Characters, not bytes: a box of accents takes as many as one of letters.
TEST_F(DialogTest, TypingStopsAtTheLimitInCharacters) {
    dlg.UpdateData(FALSE);
    std::string text;
    // 1999998 characters, or 3999996 bytes, leave room for exactly two more characters; a limit
    // counted in bytes would already be far exceeded.
    for (int i = 0; i < 1999998; ++i) text += "\xC3\xA9";
    SetText("IDC_HTML_CODE", text);
    driver->ProcessEvents();
    driver->MoveCaretToEnd(Index("IDC_HTML_CODE"));
    driver->PutOnClipboard("\xC3\xA9\xC3\xA9\xC3\xA9");
    Press("IDC_HTML_CODE", kCtrlV);
    // The sizes are in bytes, so the two accents that fit add four.
    EXPECT_EQ(Html().size(), text.size() + 4) << "two of the three fit";
    Press("IDC_HTML_CODE", kTab);
    EXPECT_EQ(Html().size(), text.size() + 4) << "nor does a tab";
    // The box now holds exactly 2000000 characters, and the check on reading agrees with the input
    // limit that this is still allowed.
    EXPECT_TRUE(dlg.UpdateData(TRUE));
}

TEST_F(DialogTest, TypingAndPastingStopAtTheLimit) {
    dlg.UpdateData(FALSE);  // sets the input limit
    ASSERT_EQ(driver->TextLimit(Index("IDC_HTML_CODE")), 2000000u);
    SetText("IDC_HTML_CODE", std::string(1999998, 'a'));
    driver->ProcessEvents();  // the text reaches the box
    driver->MoveCaretToEnd(Index("IDC_HTML_CODE"));
    // Five letters with room for two: this box takes the part that fits, "bc", unlike the name
    // box, which refuses an overflowing paste as a whole.
    driver->PutOnClipboard("bcdef");
    Press("IDC_HTML_CODE", kCtrlV);
    EXPECT_EQ(Html().size(), 2000000u);
    driver->TypeText(Index("IDC_HTML_CODE"), "z");
    EXPECT_EQ(Html().size(), 2000000u);
    EXPECT_EQ(Html().substr(1999998), "bc");

    // The input limit holds for typing and pasting only. Text set by the program can exceed it,
    // which is why the exchange has to check the length again when it reads the box.
    SetText("IDC_HTML_CODE", std::string(2000005, 'a'));
    EXPECT_EQ(Html().size(), 2000005u) << "the program's own text is not cut";
}

// The status line tells which button was pressed. On a check box Enter reaches CONVERT, which
// complains of the empty input; in the read-only preview it converts too, though in the HTML box
// it types a line end.
TEST_F(DialogTest, EnterPressesConvertUnlessOnAnotherButton) {
    Press("IDC_ADD_DELIMITERS", kReturn);
    EXPECT_EQ(Status(), "Error - You must first paste some HTML code");

    SetText("IDC_HTML_CODE", "x");
    Press("IDC_ASP_CODE", kReturn);
    EXPECT_EQ(Status(), kDone);

    // CLEAR has the focus and takes Enter itself. The HTML box still holds "x", so CONVERT would
    // have left kDone here instead of the prompt.
    Press("IDC_CLEAR", kReturn);
    EXPECT_EQ(Status(), kPrompt);
    EXPECT_EQ(Html(), "");
}

// Alt+letter is pressed for real in the end-to-end test under X; here each
// captioned control must carry its shortcut.
TEST_F(DialogTest, CaptionsCarryTheirMnemonics) {
    // The ten letters all differ; keep it so when a caption changes, because a letter shared by
    // two controls would no longer press one of them directly.
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"IDC_METHOD_STRING", "Alt+A"},    {"IDC_METHOD_WRITE", "Alt+R"},
        {"IDC_CONVERT", "Alt+N"},          {"IDC_CLEAR", "Alt+L"},
        {"IDC_COPY_CODE", "Alt+C"},        {"IDC_USE_DEFAULT_NAME", "Alt+U"},
        {"IDC_PRESERVE_BREAKS", "Alt+B"},  {"IDC_STRIP_WHITESPACE", "Alt+T"},
        {"IDOK", "Alt+X"},                 {"IDC_ADD_DELIMITERS", "Alt+D"}};
    for (const auto& [name, keys] : expected) {
        // A zero character means that the caption has no mnemonic; the comparison then sees a bare
        // "Alt+" and fails with the control's name.
        const char mnemonic = driver->Mnemonic(Index(name));
        EXPECT_EQ(std::string("Alt+") + (mnemonic ? std::string(1, mnemonic) : ""), keys) << name;
    }
}
