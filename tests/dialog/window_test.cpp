// SPDX-License-Identifier: GPL-3.0-or-later
// The converter window as a user meets it: its state when it opens, CONVERT
// through the real controls, the exchange between controls and members, and
// the keyboard.
#include <QGuiApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>

#include <cstring>

#include "dialog/control_ids.h"
#include "dialog_harness.h"
#include "tests/support/windowless_host.h"
#include "platform/win_app.h"

namespace {



std::string Repeat(const std::string& unit, std::size_t total) {
    std::string text;
    while (text.size() + unit.size() <= total) text += unit;
    text.append(total - text.size(), 'x');
    return text;
}

}  // namespace

TEST_F(DialogTest, OpensWithEveryDefault) {
    QDialog* w = dlg.window();
    EXPECT_EQ(w->windowTitle(), "Quillvane v1.0");
    EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "not resizable";
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);

    EXPECT_EQ(QApplication::focusWidget(), HtmlBox());
    EXPECT_TRUE(Checked("IDC_METHOD_STRING"));
    EXPECT_FALSE(Checked("IDC_METHOD_WRITE"));
    EXPECT_TRUE(Checked("IDC_USE_DEFAULT_NAME"));
    EXPECT_TRUE(Checked("IDC_PRESERVE_BREAKS"));
    EXPECT_TRUE(Checked("IDC_ADD_DELIMITERS"));
    EXPECT_FALSE(Checked("IDC_STRIP_WHITESPACE"));
    EXPECT_EQ(WidthBox()->text(), "75");
    EXPECT_EQ(NameBox()->text(), "");
    EXPECT_EQ(HtmlBox()->Bytes(), "");
    EXPECT_EQ(Preview()->Bytes(), "");
    EXPECT_TRUE(Preview()->isReadOnly());
    EXPECT_EQ(Status(), kPrompt);

    for (const char* name : {"IDC_STRING_NAME", "IDC_CHARS_PER_LINE", "IDC_STRIP_WHITESPACE",
                             "IDC_CHARS_LABEL"}) {
        EXPECT_FALSE(Enabled(name)) << name;
    }
    for (const char* name : {"IDC_HTML_CODE", "IDC_METHOD_STRING", "IDC_METHOD_WRITE",
                             "IDC_CONVERT", "IDC_CLEAR", "IDC_COPY_CODE", "IDC_USE_DEFAULT_NAME",
                             "IDC_PRESERVE_BREAKS", "IDOK", "IDC_ASP_CODE", "IDC_ADD_DELIMITERS"}) {
        EXPECT_TRUE(Enabled(name)) << name;
    }
    EXPECT_TRUE(Find<QPushButton>("IDC_CONVERT")->isDefault());
    EXPECT_TRUE(responder.boxes.empty());
}

TEST_F(DialogTest, TabVisitsEnabledControlsInTemplateOrder) {
    const std::vector<std::string> expected = {
        "IDC_METHOD_STRING",    "IDC_CONVERT",         "IDC_CLEAR",
        "IDC_COPY_CODE",        "IDC_USE_DEFAULT_NAME", "IDC_PRESERVE_BREAKS",
        "IDOK",                 "IDC_ASP_CODE",        "IDC_ADD_DELIMITERS",
        "IDC_HTML_CODE"};
    for (const std::string& name : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), name);
    }
}

// Option settings as a user makes them, and the same settings on the engine.
struct ConvertCase {
    const char* label;
    std::string html;
    bool response_write;
    bool keep_breaks;
    const char* width;
    bool strip;
    bool delimiters;
};

class ConvertThroughWindow : public DialogTest,
                             public ::testing::WithParamInterface<ConvertCase> {};

TEST_P(ConvertThroughWindow, ShowsTheEnginesBytes) {
    const ConvertCase& c = GetParam();
    if (c.response_write) Click("IDC_METHOD_WRITE");
    if (!c.keep_breaks) {
        Click("IDC_PRESERVE_BREAKS");
        TypeInto(WidthBox(), QString::fromLatin1(c.width));
        if (c.strip) Click("IDC_STRIP_WHITESPACE");
    }
    if (!c.delimiters) Click("IDC_ADD_DELIMITERS");
    HtmlBox()->SetBytes(c.html);
    Click("IDC_CONVERT");

    quillvane::ConversionOptions options;
    options.method = c.response_write ? 1 : 0;
    options.preserve_line_breaks = c.keep_breaks;
    options.chars_per_line = std::atoi(c.width);
    options.strip_whitespace = c.strip;
    options.add_delimiters = c.delimiters;

    EXPECT_EQ(Preview()->Bytes(), quillvane::testing::ConvertedCode(c.html, options));
    EXPECT_EQ(HtmlBox()->Bytes(), c.html) << "the input is put back";
    EXPECT_EQ(Status(), kDone);
    EXPECT_TRUE(responder.boxes.empty());
}

const std::string kPage =
    "<table class=\"list\">\r\n  <tr>\r\n\t<td>Name</td>  <td><%= x %></td>\r\n  </tr>\r\n\r\n</table>  \r\n";

INSTANTIATE_TEST_SUITE_P(
    Options, ConvertThroughWindow,
    ::testing::Values(ConvertCase{"StringKeepBreaks", kPage, false, true, "75", false, true},
                      ConvertCase{"WriteKeepBreaks", kPage, true, true, "75", false, true},
                      ConvertCase{"StringWidth10Strip", kPage, false, false, "10", true, true},
                      ConvertCase{"WriteWidth1NoDelimiters", kPage, true, false, "1", false, false},
                      ConvertCase{"Utf8AndLoneCr", "<p>caf\xC3\xA9 \xE2\x82\xAC</p>\r<b>\"x\"</b>",
                                  false, true, "75", false, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(DialogTest, TheFirstWorkedPageComesOutExactly) {
    HtmlBox()->SetBytes("<p>Hello</p>\r\n<b>World</b>");
    Click("IDC_CONVERT");
    EXPECT_EQ(Preview()->Bytes(),
              "<% \r\nDim sHTML : sHTML = \"\" \r\n sHTML = \" <p>Hello</p>\" & vbcrlf & _ \r\n"
              "\"<b>World</b>\" \r\n%>");
}

struct GuardCase {
    const char* label;
    std::string html;
    const char* name;   // nullptr: default name kept
    const char* width;  // nullptr: line breaks kept
    const char* status;
};

class GuardThroughWindow : public DialogTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(GuardThroughWindow, StopsWithItsStatusAndAnEmptyPreview) {
    const GuardCase& c = GetParam();
    Preview()->SetBytes("old result");
    if (c.name) {
        Click("IDC_USE_DEFAULT_NAME");
        TypeInto(NameBox(), QString::fromLatin1(c.name));
    }
    if (c.width) {
        Click("IDC_PRESERVE_BREAKS");
        TypeInto(WidthBox(), QString::fromLatin1(c.width));
    }
    HtmlBox()->SetBytes(c.html);
    Click("IDC_CONVERT");
    EXPECT_EQ(Status(), c.status);
    EXPECT_EQ(Preview()->Bytes(), "");
    EXPECT_EQ(HtmlBox()->Bytes(), c.html);
    EXPECT_TRUE(responder.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Guards, GuardThroughWindow,
    ::testing::Values(
        GuardCase{"NoInput", "", nullptr, nullptr, "Error - You must first paste some HTML code"},
        GuardCase{"EmptyName", "<p>", "", nullptr, "Error - Invalid or empty ASP string name"},
        GuardCase{"NameWithDigit", "<p>", "s1", nullptr, "Error - Invalid or empty ASP string name"},
        GuardCase{"WidthZero", "<p>", nullptr, "0", "Number of chars has to be between 1 and 1000"},
        GuardCase{"Width1001", "<p>", nullptr, "1001", "Number of chars has to be between 1 and 1000"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(DialogTest, CustomNameIsUsedAsTyped) {
    Click("IDC_USE_DEFAULT_NAME");
    TypeInto(NameBox(), "My_Page");
    HtmlBox()->SetBytes("x");
    Click("IDC_CONVERT");
    EXPECT_EQ(Preview()->Bytes(),
              "<% \r\nDim My_Page : My_Page = \"\" \r\n My_Page = \" x\" \r\n%>");
}

struct SizeCase {
    std::size_t bytes;
    int answer;
    const char* question;  // nullptr: none asked
    bool converted;
};

class SizeQuestions : public DialogTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SizeQuestions, AskBeforeLargeInputAndRefuseTheLargest) {
    const SizeCase& c = GetParam();
    ConvertText("<p>converted before</p>");  // leaves "Done." in the status line
    HtmlBox()->SetBytes(Repeat("<p>x</p>\r\n", c.bytes));
    responder.answers.push_back(c.answer);
    Click("IDC_CONVERT");
    if (c.bytes > 500000) {
        ASSERT_EQ(responder.boxes.size(), 1u);
        EXPECT_EQ(responder.boxes[0].caption, "Input too big");
        EXPECT_EQ(responder.boxes[0].type, MB_ICONWARNING | MB_OK);
        EXPECT_EQ(responder.boxes[0].text,
                  "The HTML code contains more than 500,000 characters\nthis program cannot "
                  "process input of this size.\nPlease process your code in smaller chunks.");
    } else if (c.question) {
        ASSERT_EQ(responder.boxes.size(), 1u);
        EXPECT_EQ(responder.boxes[0].caption, "Confirmation");
        EXPECT_EQ(responder.boxes[0].type, MB_ICONWARNING | MB_YESNO);
        EXPECT_EQ(responder.boxes[0].text.substr(0, std::strlen(c.question)), c.question);
    } else {
        EXPECT_TRUE(responder.boxes.empty());
    }
    // A stop empties the status line with the preview: no "Done." of the
    // conversion before stays beside an empty preview.
    EXPECT_EQ(Status(), c.converted ? kDone : "");
    EXPECT_EQ(Preview()->Bytes().empty(), !c.converted);
    EXPECT_EQ(HtmlBox()->Length(), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, SizeQuestions,
    ::testing::Values(
        SizeCase{100000, IDNO, nullptr, true},
        SizeCase{100001, IDNO, "The HTML code contains more than 100,000 characters.", false},
        SizeCase{100001, IDYES, "The HTML code contains more than 100,000 characters.", true},
        SizeCase{250001, IDNO, "The HTML code contains more than 250,000 characters.", false},
        SizeCase{500000, IDYES, "The HTML code contains more than 250,000 characters.", true},
        SizeCase{500001, IDYES, nullptr, false}));

// What the width box's text becomes at the next command that reads it.
struct WidthCase {
    const char* label;
    QString typed;
    bool accepted;
    const char* shown_after;  // the box after the command's closing exchange
};

class WidthBoxExchange : public DialogTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(WidthBoxExchange, ReadsAnIntegerOrRefusesTheText) {
    const WidthCase& c = GetParam();
    Click("IDC_PRESERVE_BREAKS");  // enables the box
    TypeInto(WidthBox(), c.typed);
    HtmlBox()->SetBytes("<b>x</b>");
    Click("IDC_CLEAR");
    if (c.accepted) {
        EXPECT_TRUE(responder.boxes.empty());
    } else {
        ASSERT_EQ(responder.boxes.size(), 1u);
        EXPECT_EQ(responder.boxes[0].text, kNotAnInteger);
        EXPECT_EQ(responder.boxes[0].caption, AfxGetAppName());
        EXPECT_EQ(responder.boxes[0].type, MB_OK | MB_ICONEXCLAMATION);
        EXPECT_EQ(QApplication::focusWidget(), WidthBox());
    }
    EXPECT_EQ(WidthBox()->text().toStdString(), c.shown_after);
    EXPECT_EQ(Status(), kPrompt);
    EXPECT_EQ(HtmlBox()->Bytes(), "") << "CLEAR goes on after a refused exchange";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WidthBoxExchange,
    ::testing::Values(WidthCase{"Empty", "", false, "75"},
                      WidthCase{"SignedZero", "-0", false, "75"},
                      WidthCase{"TrailingJunk", "12a", false, "75"},
                      WidthCase{"LoneZero", "0", true, "0"},
                      WidthCase{"Blanks", " 80 ", true, "80"},
                      WidthCase{"Negative", "-5", true, "-5"},
                      WidthCase{"FortyDigits", QString(40, QLatin1Char('9')), true, "2147483647"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(DialogTest, RefusedWidthUndoesTheClickedCheckBox) {
    Click("IDC_PRESERVE_BREAKS");
    TypeInto(WidthBox(), "");
    Click("IDC_PRESERVE_BREAKS");  // checks it again, but the exchange fails first
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_FALSE(Checked("IDC_PRESERVE_BREAKS"));
    EXPECT_TRUE(Enabled("IDC_CHARS_PER_LINE"));
    EXPECT_EQ(WidthBox()->text(), "75");
}

TEST_F(DialogTest, RefusedWidthSelectsTheWholeText) {
    Click("IDC_PRESERVE_BREAKS");
    TypeInto(WidthBox(), "1x2");
    dlg.UpdateData(TRUE);
    EXPECT_EQ(QApplication::focusWidget(), WidthBox());
    EXPECT_EQ(WidthBox()->selectedText(), "1x2");
}

struct LengthCase {
    const char* box;
    std::size_t limit;
};

class OverLongBox : public DialogTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(OverLongBox, FailsTheExchangeAfterReadingTheText) {
    const LengthCase& c = GetParam();
    const std::string text(c.limit + 1, 'a');
    Find<afx::TextBox>(c.box)->SetBytes(text);
    NameBox()->setText("kept");
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text,
              "Please enter no more than " + std::to_string(c.limit) + " characters.");
    EXPECT_EQ(responder.boxes[0].type, MB_OK | MB_ICONEXCLAMATION);
    const std::string& member = c.limit == 600000 ? dlg.m_strAspCode : dlg.m_strHtml;
    EXPECT_EQ(member.size(), text.size()) << "the over-long text was read before the check";
    EXPECT_EQ(dlg.m_strStringName, "") << "later steps are skipped";
    EXPECT_EQ(QApplication::focusWidget(), Find<afx::TextBox>(c.box));
}

INSTANTIATE_TEST_SUITE_P(Boxes, OverLongBox,
                         ::testing::Values(LengthCase{"IDC_HTML_CODE", 2000000},
                                           LengthCase{"IDC_ASP_CODE", 600000}));

class TextRoundTrip : public DialogTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(TextRoundTrip, BothBoxesKeepEveryByte) {
    const std::string& text = GetParam();
    dlg.m_strHtml = text;
    dlg.m_strAspCode = text;
    dlg.UpdateData(FALSE);
    EXPECT_EQ(HtmlBox()->Bytes(), text);
    EXPECT_EQ(Preview()->Bytes(), text);
    dlg.m_strHtml.clear();
    dlg.m_strAspCode.clear();
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_strHtml, text);
    EXPECT_EQ(dlg.m_strAspCode, text);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextRoundTrip,
                         ::testing::Values(std::string("a\r\nb\r\n"), std::string("\tx\t\r\n\r\n"),
                                           std::string("lone\rcr and lone\nlf"),
                                           std::string("trailing   "),
                                           std::string("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"),
                                           std::string(" \r\n ")));

TEST_F(DialogTest, TypedAndPastedLineEndsBecomeCrLf) {
    HtmlBox()->setFocus();
    QTest::keyClicks(HtmlBox(), "ab");
    QTest::keyClick(HtmlBox(), Qt::Key_Return);
    QTest::keyClicks(HtmlBox(), "cd");
    EXPECT_EQ(HtmlBox()->Bytes(), "ab\r\ncd");
    EXPECT_EQ(Status(), kPrompt) << "Enter in the HTML box does not convert";

    HtmlBox()->SetBytes("");
    QGuiApplication::clipboard()->setText(QStringLiteral("x\ny\rz\r\n"));
    HtmlBox()->paste();
    EXPECT_EQ(HtmlBox()->Bytes(), "x\r\ny\r\nz\r\n");
}

TEST_F(DialogTest, TypingAndPastingStopAtTheLimit) {
    dlg.UpdateData(FALSE);  // sets the input limit
    ASSERT_EQ(HtmlBox()->LimitText(), 2000000u);
    HtmlBox()->SetBytes(std::string(1999998, 'a'));
    QApplication::processEvents();  // the text reaches the editor
    HtmlBox()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    QGuiApplication::clipboard()->setText(QStringLiteral("bcdef"));
    HtmlBox()->paste();
    EXPECT_EQ(HtmlBox()->Length(), 2000000u);
    QTest::keyClicks(HtmlBox(), "z");
    EXPECT_EQ(HtmlBox()->Length(), 2000000u);
    EXPECT_EQ(HtmlBox()->Bytes().substr(1999998), "bc");

    HtmlBox()->SetBytes(std::string(2000005, 'a'));
    EXPECT_EQ(HtmlBox()->Length(), 2000005u) << "the program's own text is not cut";
}

TEST_F(DialogTest, EnterPressesConvertUnlessOnAnotherButton) {
    Find<QWidget>("IDC_ADD_DELIMITERS")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Status(), "Error - You must first paste some HTML code");

    HtmlBox()->SetBytes("x");
    Preview()->setFocus();
    QTest::keyClick(Preview(), Qt::Key_Return);
    EXPECT_EQ(Status(), kDone);

    Find<QWidget>("IDC_CLEAR")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Status(), kPrompt);
    EXPECT_EQ(HtmlBox()->Bytes(), "");
}

// Alt+letter is pressed for real in the end-to-end test under X; here each
// captioned control must carry its shortcut.
TEST_F(DialogTest, CaptionsCarryTheirMnemonics) {
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"IDC_METHOD_STRING", "Alt+A"},    {"IDC_METHOD_WRITE", "Alt+R"},
        {"IDC_CONVERT", "Alt+N"},          {"IDC_CLEAR", "Alt+L"},
        {"IDC_COPY_CODE", "Alt+C"},        {"IDC_USE_DEFAULT_NAME", "Alt+U"},
        {"IDC_PRESERVE_BREAKS", "Alt+B"},  {"IDC_STRIP_WHITESPACE", "Alt+T"},
        {"IDOK", "Alt+X"},                 {"IDC_ADD_DELIMITERS", "Alt+D"}};
    for (const auto& [name, keys] : expected) {
        EXPECT_EQ(Find<QAbstractButton>(name)->shortcut(), QKeySequence(QString::fromLatin1(keys)))
            << name;
    }
}

// A real question box, answered as a user would, and then the keyboard:
// Alt+letter must reach the dialog's buttons, not type into the HTML box.
TEST_F(DialogTest, AltLetterReachesTheDialogAfterAQuestionBoxCloses) {
    afx::SetMessageBoxResponder(nullptr);  // the real boxes
    std::vector<std::string> asked;
    // Presses Yes in the box once it is up; checks again each time the loop
    // turns until it is.
    QTimer answer;
    answer.setInterval(0);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        asked.push_back(box->text().toStdString());
        answer.stop();
        box->button(QMessageBox::Yes)->click();
    });
    answer.start();
    const std::string page(100001, 'x');  // over 100,000 bytes: asked about
    HtmlBox()->SetBytes(page);
    HtmlBox()->setFocus();
    Click("IDC_CONVERT");
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_EQ(Status(), kDone);
    // What the window system has to say about the box's closing arrives as
    // the loop turns, before the user's next key.
    QApplication::processEvents();

    EXPECT_EQ(QApplication::activeWindow(), dlg.window()) << "the window has the keyboard again";
    QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : HtmlBox();
    auto* copy = Find<QPushButton>("IDC_COPY_CODE");
    QSignalSpy pressed(copy, &QAbstractButton::pressed), clicked(copy, &QAbstractButton::clicked);
    QTest::keyClick(keys, Qt::Key_C, Qt::AltModifier);  // COPY CODE
    EXPECT_EQ(pressed.count(), 1) << "Alt+C pressed COPY CODE";
    // A mnemonic shows the button pressed for a moment before it clicks.
    if (clicked.count() == 0) clicked.wait(30000);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_TRUE(clipboard.text == Preview()->Bytes()) << "COPY CODE copied the preview";
    EXPECT_TRUE(HtmlBox()->Bytes() == page) << "nothing typed into the HTML box";
}
