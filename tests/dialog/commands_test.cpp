// SPDX-License-Identifier: GPL-3.0-or-later
// CLEAR, COPY CODE, EXIT, Esc and the close box, and the Enter key, on the
// real window with the in-memory clipboard and scripted message boxes.
#include <algorithm>
#include <functional>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>

#include "dialog/box_limits.h"
#include "dialog_harness.h"
#include "platform/control_text.h"
#include "engine/common/conversion_limits.h"
#include "tests/support/converted_code.h"

namespace {

constexpr char kEarlier[] = "copied earlier by another program";

// Quotes, an ASP closing mark, a tab, UTF-8 and CR LF line ends.
constexpr char kSample[] =
    "<table width=\"100%\">\r\n\t<tr><td>caf\xC3\xA9 50%></td></tr>\r\n</table>";


// True when the text has line breaks and each is a CR LF pair: no lone CR or LF.
bool OnlyCrLfLineEnds(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
    }
    return text.find("\r\n") != std::string::npos;
}

class CommandsTest : public DialogTest {
protected:
    void ConvertSample() { ConvertText(kSample); }
    void PutEarlierTextOnClipboard() { driver->PutOnClipboard(kEarlier); }
    // Unchecks "Preserve Line Breaks" and empties the chars-per-line box.
    void EmptyWidthBox() {
        Click("IDC_PRESERVE_BREAKS");
        TypeInto("IDC_CHARS_PER_LINE", "");
    }
    void Activate() { ASSERT_TRUE(driver->Activate()); }
    int Messages(const std::string& text) const {
        return static_cast<int>(std::count_if(responder.boxes.begin(), responder.boxes.end(),
                                              [text](const auto& b) { return b.text == text; }));
    }
    // Check state, enable state and text of every option control, to compare
    // before and after a command.
    std::string Options() {
        std::string s;
        for (const char* name : {"IDC_METHOD_STRING", "IDC_METHOD_WRITE", "IDC_USE_DEFAULT_NAME",
                                 "IDC_PRESERVE_BREAKS", "IDC_STRIP_WHITESPACE",
                                 "IDC_ADD_DELIMITERS"}) {
            s += std::string(name) + (Checked(name) ? " checked" : " unchecked") +
                 (Enabled(name) ? " enabled\n" : " disabled\n");
        }
        const auto line_edit = [this](const char* name) {
            return std::string(name) + " '" + Text(name) + (Enabled(name) ? "' enabled\n" : "' disabled\n");
        };
        s += line_edit("IDC_STRING_NAME");
        s += line_edit("IDC_CHARS_PER_LINE");
        s += Enabled("IDC_CHARS_LABEL") ? "IDC_CHARS_LABEL enabled\n" : "IDC_CHARS_LABEL disabled\n";
        return s;
    }
};

// ---- COPY CODE ----------------------------------------------------------

struct EmptyPreview {
    const char* name;
    bool convert_first;
    const char* then_click;  // empties the preview, or nullptr
    friend void PrintTo(const EmptyPreview& c, std::ostream* os) { *os << c.name; }
};

class NothingToCopyTest : public CommandsTest,
                          public ::testing::WithParamInterface<EmptyPreview> {};

TEST_P(NothingToCopyTest, LeavesTheClipboardAlone) {
    if (GetParam().convert_first) ConvertSample();
    if (GetParam().then_click) Click(GetParam().then_click);
    ASSERT_EQ(Preview(), "");
    PutEarlierTextOnClipboard();

    Click("IDC_COPY_CODE");
    EXPECT_EQ(Status(), kNothingToCopy);
    EXPECT_EQ(Clipboard(), kEarlier);
    EXPECT_TRUE(responder.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    EmptyPreviews, NothingToCopyTest,
    ::testing::Values(EmptyPreview{"AtStart", false, nullptr},
                      EmptyPreview{"AfterClear", true, "IDC_CLEAR"},
                      EmptyPreview{"AfterAspStringClick", true, "IDC_METHOD_STRING"},
                      EmptyPreview{"AfterResponseWriteClick", true, "IDC_METHOD_WRITE"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandsTest, CopyPutsThePreviewBytesOnTheClipboardEachTime) {
    ConvertSample();
    const std::string code = Preview();
    ASSERT_TRUE(OnlyCrLfLineEnds(code));
    PutEarlierTextOnClipboard();

    Click("IDC_COPY_CODE");
    EXPECT_EQ(Status(), kCopied);
    EXPECT_EQ(Clipboard(), code);

    // The second copy replaces whatever another program put there since.
    PutEarlierTextOnClipboard();
    Click("IDC_COPY_CODE");
    EXPECT_EQ(Status(), kCopied);
    EXPECT_EQ(Clipboard(), code);
    EXPECT_EQ(Preview(), code);
    EXPECT_TRUE(responder.boxes.empty());
}

TEST_F(CommandsTest, CopyWhileTheClipboardCannotBeOpenedKeepsItsContent) {
    ConvertSample();
    PutEarlierTextOnClipboard();
    driver->SetClipboardAvailable(false);

    Click("IDC_COPY_CODE");
    EXPECT_EQ(Status(), kClipboardOpenFailed);
    EXPECT_EQ(Clipboard(), kEarlier);
    EXPECT_TRUE(responder.boxes.empty());

    driver->SetClipboardAvailable(true);
    Click("IDC_COPY_CODE");
    EXPECT_EQ(Status(), kCopied);
    EXPECT_EQ(Clipboard(), Preview());
}

// When the storage for the copied text cannot be had nothing is written, the
// clipboard is left empty and closed again, so the next copy goes through.
TEST_F(CommandsTest, CopyWithoutMemoryForTheBlockWritesNothing) {
    ConvertSample();
    const std::string code = Preview();
    PutEarlierTextOnClipboard();

    driver->SetClipboardOutOfMemory(true);
    Click("IDC_COPY_CODE");
    EXPECT_EQ(Status(), kClipboardNoMemory);
    EXPECT_FALSE(Clipboard().has_value());
    EXPECT_TRUE(responder.boxes.empty());

    driver->SetClipboardOutOfMemory(false);
    Click("IDC_COPY_CODE");
    EXPECT_EQ(Status(), kCopied);
    EXPECT_EQ(Clipboard(), code);
}

// A page whose code is far beyond the preview's input limit: every command
// goes on working with it, with no message but the size question, and EXIT
// ends the window.
struct LargePage {
    const char* name;
    std::string html;
    friend void PrintTo(const LargePage& c, std::ostream* os) { *os << c.name; }
};

std::string AccentRows() {
    std::string html;
    while (html.size() < 490000) html += "<li>caf\xC3\xA9</li>\r\n";
    return html;
}

class LargeConversionTest : public CommandsTest, public ::testing::WithParamInterface<LargePage> {
protected:
    // `beyond`: the code is longer than the preview's input limit.
    void ConvertLarge(bool beyond = true) {
        Click("IDC_CONVERT");
        ASSERT_EQ(Status(), kDone);
        ASSERT_FALSE(Preview().empty());
        if (beyond) {
            ASSERT_GT(afx::CharacterCount(Preview()), static_cast<std::size_t>(kPreviewMaxChars));
        }
    }
    int Refusals() const {
        return static_cast<int>(std::count_if(responder.boxes.begin(), responder.boxes.end(), [](const auto& b) {
            return b.text.rfind("Please enter", 0) == 0;
        }));
    }
};

TEST_P(LargeConversionTest, EveryCommandWorksAfterIt) {
    const std::string& html = GetParam().html;
    SetText("IDC_HTML_CODE", html);
    ConvertLarge();
    ASSERT_FALSE(responder.boxes.empty()) << "the size question";

    Click("IDC_COPY_CODE");
    EXPECT_EQ(Status(), kCopied);
    EXPECT_TRUE(Clipboard() == Preview());

    Click("IDC_METHOD_WRITE");
    EXPECT_TRUE(Checked("IDC_METHOD_WRITE"));
    EXPECT_FALSE(Enabled("IDC_USE_DEFAULT_NAME"));
    ConvertLarge();
    Click("IDC_METHOD_STRING");
    EXPECT_TRUE(Checked("IDC_METHOD_STRING"));
    EXPECT_TRUE(Enabled("IDC_USE_DEFAULT_NAME"));
    ConvertLarge();
    Click("IDC_PRESERVE_BREAKS");
    EXPECT_FALSE(Checked("IDC_PRESERVE_BREAKS"));
    EXPECT_TRUE(Enabled("IDC_CHARS_PER_LINE"));
    ConvertLarge(false);  // re-wrapped without the line ends: shorter
    EXPECT_EQ(Html(), html);

    Click("IDC_CLEAR");
    EXPECT_EQ(Html(), "");
    EXPECT_EQ(Preview(), "");
    EXPECT_EQ(Status(), kPrompt);

    Click("IDC_PRESERVE_BREAKS");
    EXPECT_TRUE(Checked("IDC_PRESERVE_BREAKS"));
    SetText("IDC_HTML_CODE", html);
    ConvertLarge();
    EXPECT_EQ(Refusals(), 0);
    Click("IDOK");
    EXPECT_TRUE(dlg.ended());
    EXPECT_EQ(dlg.end_code(), IDOK);
    EXPECT_EQ(Refusals(), 0);
}

INSTANTIATE_TEST_SUITE_P(Pages, LargeConversionTest,
                         ::testing::Values(LargePage{"AccentRows", AccentRows()},
                                           LargePage{"Quotes", std::string(480000, '"')}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- CLEAR --------------------------------------------------------------

struct ClearCase {
    const char* name;
    const char* method;
    bool custom_name;
    friend void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }
};

class ClearTest : public CommandsTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ClearTest, EmptiesBothBoxesAndKeepsEveryOption) {
    Click(GetParam().method);
    Click("IDC_PRESERVE_BREAKS");
    TypeInto("IDC_CHARS_PER_LINE", "120");
    Click("IDC_STRIP_WHITESPACE");
    Click("IDC_ADD_DELIMITERS");
    if (GetParam().custom_name) {
        Click("IDC_USE_DEFAULT_NAME");
        TypeInto("IDC_STRING_NAME", "sPage");
    }
    ConvertSample();
    Click("IDC_COPY_CODE");
    const std::optional<std::string> copied = Clipboard();
    const std::string before = Options();

    Click("IDC_CLEAR");
    EXPECT_EQ(Html(), "");
    EXPECT_EQ(Preview(), "");
    EXPECT_EQ(Status(), kPrompt);
    EXPECT_EQ(Options(), before);
    EXPECT_EQ(Clipboard(), copied);
    EXPECT_TRUE(responder.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Options, ClearTest,
    ::testing::Values(ClearCase{"AspStringWithCustomName", "IDC_METHOD_STRING", true},
                      ClearCase{"ResponseWrite", "IDC_METHOD_WRITE", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandsTest, ClearWithAnEmptiedWidthBoxStillClearsAndPutsTheNumberBack) {
    ConvertSample();
    EmptyWidthBox();

    Click("IDC_CLEAR");
    EXPECT_EQ(Messages(kNotAnInteger), 1);
    EXPECT_EQ(Html(), "");
    EXPECT_EQ(Preview(), "");
    EXPECT_EQ(Status(), kPrompt);
    EXPECT_EQ(Text("IDC_CHARS_PER_LINE"), "75");
}

// ---- A command that fails -----------------------------------------------

// Answers the first question by throwing, as a command that fails part way
// would; later boxes are recorded and answered as usual.
class ThrowingResponder : public ScriptedResponder {
public:
    explicit ThrowingResponder(std::function<void()> fail) : fail_(std::move(fail)) {}
    int Show(HWND owner, const std::string& text, const std::string& caption, UINT type) override {
        const int answer = ScriptedResponder::Show(owner, text, caption, type);
        if ((type & MB_TYPEMASK) == MB_YESNO && fail_) std::exchange(fail_, nullptr)();
        return answer;
    }

private:
    std::function<void()> fail_;
};

// The exception ends the command, not the program: a box says what
// happened, the window stays open, the HTML box keeps its text, and the next
// command runs as usual.
TEST_F(CommandsTest, ACommandThatThrowsIsReportedAndTheWindowLivesOn) {
    const struct {
        const char* name;
        std::function<void()> fail;
        std::string box;
    } cases[] = {
        {"out of memory", [] { throw std::bad_alloc(); }, afx::kCommandOutOfMemoryText},
        {"another exception", [] { throw std::runtime_error("injected"); }, afx::CommandFailedText("injected")},
    };
    const std::string html(quillvane::kAskAbove + 1, 'x');  // CONVERT asks about its size
    SetText("IDC_HTML_CODE", html);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ThrowingResponder thrower(c.fail);
        afx::SetMessageBoxResponder(&thrower);
        Click("IDC_CONVERT");
        afx::SetMessageBoxResponder(&responder);

        EXPECT_TRUE(driver->IsWindowVisible());
        EXPECT_FALSE(dlg.ended());
        ASSERT_EQ(thrower.boxes.size(), 2u) << "the question, then the failure";
        EXPECT_EQ(thrower.boxes[1].text, c.box);
        EXPECT_EQ(thrower.boxes[1].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
        EXPECT_EQ(Html(), html);
    }
    Click("IDC_CONVERT");
    EXPECT_EQ(Status(), kDone);
    EXPECT_EQ(Html(), html);
}

// ---- Ending the dialog --------------------------------------------------

TEST_F(CommandsTest, ExitEndsWithIdOk) {
    ConvertSample();
    Click("IDOK");
    EXPECT_TRUE(dlg.ended());
    EXPECT_EQ(dlg.end_code(), IDOK);
    EXPECT_TRUE(responder.boxes.empty());
}

TEST_F(CommandsTest, ExitWithAnEmptiedWidthBoxStaysOpenWithTheFocusInTheBox) {
    EmptyWidthBox();
    ASSERT_NO_FATAL_FAILURE(Activate());

    Click("IDOK");
    EXPECT_EQ(Messages(kNotAnInteger), 1);
    EXPECT_EQ(responder.boxes.size(), 1u);
    EXPECT_FALSE(dlg.ended());
    EXPECT_TRUE(driver->IsWindowVisible());
    EXPECT_EQ(Text("IDC_CHARS_PER_LINE"), "");
    EXPECT_EQ(Focused(), "IDC_CHARS_PER_LINE");
}

// Esc wherever the focus is, and the close box, end the dialog at once: no
// exchange, so no message even while the width box holds a refused text.
struct CancelCase {
    const char* name;
    const char* focus;  // the control that gets Esc; nullptr: the close box
    friend void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }
};

class CancelTest : public CommandsTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelTest, EndsWithIdCancelWithoutAnyMessage) {
    ConvertSample();
    EmptyWidthBox();
    ASSERT_NO_FATAL_FAILURE(Activate());
    if (GetParam().focus) {
        Press(GetParam().focus, kEscape);
    } else {
        driver->CloseWindow();
    }
    EXPECT_TRUE(dlg.ended());
    EXPECT_EQ(dlg.end_code(), IDCANCEL);
    EXPECT_TRUE(responder.boxes.empty());
    EXPECT_FALSE(driver->IsWindowVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CancelTest,
    ::testing::Values(CancelCase{"EscInHtmlBox", "IDC_HTML_CODE"},
                      CancelCase{"EscInPreview", "IDC_ASP_CODE"},
                      CancelCase{"EscInWidthBox", "IDC_CHARS_PER_LINE"},
                      CancelCase{"EscOnCheckBox", "IDC_PRESERVE_BREAKS"},
                      CancelCase{"EscOnConvert", "IDC_CONVERT"},
                      CancelCase{"CloseBox", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Enter --------------------------------------------------------------

// Enter anywhere but in the HTML box or on a push button presses CONVERT.
struct EnterCase {
    const char* name;
    const char* focus;
    const char* click_first;  // makes the focused control usable, or nullptr
    const char* type;         // text for the focused line edit, or nullptr
    friend void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.name; }
};

class EnterConvertsTest : public CommandsTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterConvertsTest, PressesConvert) {
    const EnterCase& c = GetParam();
    if (c.click_first) Click(c.click_first);
    SetText("IDC_HTML_CODE", kSample);
    if (c.type) TypeInto(c.focus, c.type);
    ASSERT_NO_FATAL_FAILURE(Activate());
    ASSERT_EQ(Status(), kPrompt);

    Press(c.focus, kReturn);
    EXPECT_EQ(Status(), kDone);
    EXPECT_FALSE(Preview().empty());
    EXPECT_FALSE(dlg.ended());
    EXPECT_TRUE(responder.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Controls, EnterConvertsTest,
    ::testing::Values(
        EnterCase{"PreserveLineBreaksCheckBox", "IDC_PRESERVE_BREAKS", nullptr, nullptr},
        EnterCase{"UseDefaultNameCheckBox", "IDC_USE_DEFAULT_NAME", nullptr, nullptr},
        EnterCase{"AddDelimitersCheckBox", "IDC_ADD_DELIMITERS", nullptr, nullptr},
        EnterCase{"StripCheckBox", "IDC_STRIP_WHITESPACE", "IDC_PRESERVE_BREAKS", nullptr},
        EnterCase{"AspStringRadio", "IDC_METHOD_STRING", nullptr, nullptr},
        EnterCase{"ResponseWriteRadio", "IDC_METHOD_WRITE", "IDC_METHOD_WRITE", nullptr},
        EnterCase{"StringNameBox", "IDC_STRING_NAME", "IDC_USE_DEFAULT_NAME", "sPage"},
        EnterCase{"WidthBox", "IDC_CHARS_PER_LINE", "IDC_PRESERVE_BREAKS", "60"},
        EnterCase{"Preview", "IDC_ASP_CODE", nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Enter on a push button presses that button.
struct EnterButtonCase {
    const char* name;
    const char* button;
    const char* status;  // nullptr: the dialog ends
    bool copies;
    friend void PrintTo(const EnterButtonCase& c, std::ostream* os) { *os << c.name; }
};

class EnterOnButtonTest : public CommandsTest,
                          public ::testing::WithParamInterface<EnterButtonCase> {};

TEST_P(EnterOnButtonTest, PressesThatButton) {
    const EnterButtonCase& c = GetParam();
    ConvertSample();
    const std::string code = Preview();
    PutEarlierTextOnClipboard();
    ASSERT_NO_FATAL_FAILURE(Activate());

    Press(c.button, kReturn);
    if (c.status) {
        EXPECT_EQ(Status(), c.status);
        EXPECT_FALSE(dlg.ended());
    } else {
        EXPECT_TRUE(dlg.ended());
        EXPECT_EQ(dlg.end_code(), IDOK);
    }
    EXPECT_EQ(Clipboard(), c.copies ? code : std::string(kEarlier));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, EnterOnButtonTest,
    ::testing::Values(EnterButtonCase{"CopyCode", "IDC_COPY_CODE", kCopied, true},
                      EnterButtonCase{"Clear", "IDC_CLEAR", kPrompt, false},
                      EnterButtonCase{"Exit", "IDOK", nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- A whole session ----------------------------------------------------

// Paste a page with Ctrl+V, convert it under each method (and once re-wrapped),
// copy each result, and compare the clipboard with the preview and with what
// the engine alone makes of the same text and options; CLEAR at the end.
TEST_F(CommandsTest, PasteConvertCopyClearSession) {
    const char* page_lf =
        "<html>\n<body bgcolor=\"white\">\n\t<p align=\"center\">Hello, caf\xC3\xA9!</p>\n"
        "<%= not code %>\n</body>\n</html>\n";
    std::string page_crlf;
    for (const char* p = page_lf; *p; ++p) {
        if (*p == '\n') page_crlf += '\r';
        page_crlf += *p;
    }

    driver->PutOnClipboard(page_lf);
    ASSERT_NO_FATAL_FAILURE(Activate());
    Press("IDC_HTML_CODE", kCtrlV);
    ASSERT_EQ(Html(), page_crlf);

    struct Step {
        const char* method;
        int method_index;
        const char* width;  // nullptr: line breaks kept
    };
    for (const Step& step : {Step{"IDC_METHOD_STRING", 0, nullptr},
                             Step{"IDC_METHOD_WRITE", 1, nullptr},
                             Step{"IDC_METHOD_WRITE", 1, "40"}}) {
        SCOPED_TRACE(std::string(step.method) + (step.width ? " width" : " lines"));
        Click(step.method);
        if (step.width) {
            Click("IDC_PRESERVE_BREAKS");
            TypeInto("IDC_CHARS_PER_LINE", step.width);
        }
        Click("IDC_CONVERT");
        ASSERT_EQ(Status(), kDone);
        Click("IDC_COPY_CODE");
        EXPECT_EQ(Status(), kCopied);
        EXPECT_EQ(Clipboard(), Preview());

        quillvane::ConversionOptions options;
        options.method = step.method_index == 0 ? quillvane::Method::kAspString : quillvane::Method::kResponseWrite;
        options.preserve_line_breaks = step.width == nullptr;
        if (step.width) options.chars_per_line = std::stoi(step.width);
        EXPECT_EQ(Clipboard(), quillvane::testing::ConvertedCode(page_crlf, options));
        EXPECT_EQ(Html(), page_crlf);
    }

    const std::optional<std::string> last = Clipboard();
    Click("IDC_CLEAR");
    EXPECT_EQ(Html(), "");
    EXPECT_EQ(Preview(), "");
    EXPECT_EQ(Status(), kPrompt);
    EXPECT_EQ(Clipboard(), last);
    EXPECT_TRUE(responder.boxes.empty());
}

}  // namespace
