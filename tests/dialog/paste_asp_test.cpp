// SPDX-License-Identifier: GPL-3.0-or-later
// "Paste ASP Code as HTML" in the HTML box: the clipboard's code goes in as
// the markup it writes, in place of the selection; code that cannot be read
// leaves the box alone and says why in the status line.
#include "dialog/status_texts.h"
#include "dialog_harness.h"
#include "engine/reverse/reverse.h"

namespace {

class PasteAspTest : public DialogTest {
protected:
    // Puts `code` on the clipboard and presses Ctrl+Shift+V in the HTML box.
    void PasteAsp(const std::string& code) {
        driver->PutOnClipboard(code);
        Press("IDC_HTML_CODE", kCtrlShiftV);
    }
    // Selects bytes [from, to) of the HTML box.
    void Select(std::size_t from, std::size_t to) { driver->Select(Index("IDC_HTML_CODE"), from, to); }
};

struct PasteCase {
    const char* label;
    std::string code;
    std::string html;  // what the box then holds
    std::string status = kPastedAsHtml;
};

class PasteAspCases : public PasteAspTest, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(PasteAspCases, PutsTheMarkupTheCodeWritesInPlaceOfTheSelection) {
    SetText("IDC_HTML_CODE", "<div>OLD</div>");
    driver->ProcessEvents();
    Select(5, 8);  // "OLD"
    PasteAsp(GetParam().code);
    EXPECT_EQ(Html(), "<div>" + GetParam().html + "</div>");
    EXPECT_EQ(Status(), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(
    Code, PasteAspCases,
    ::testing::Values(
        PasteCase{"QuillvaneWriteCode",
                  "<% \r\nResponse.Write(\"<p>Hello</p>\" & vbcrlf) \r\nResponse.Write(\"<b>World</b>\") \r\n%>",
                  "<p>Hello</p>\r\n<b>World</b>"},
        PasteCase{"QuillvaneStringCode",
                  " \r\nDim sHTML : sHTML = \"\" \r\n sHTML = \" <p>Hello</p>\" & vbcrlf & _ \r\n\"<b>World</b>\" \r\n",
                  " <p>Hello</p>\r\n<b>World</b>", PastedFromVariableStatus("sHTML")},
        PasteCase{"LoneLineFeedsBecomeCrLf", "Response.Write \"a\" & vbLf & \"b\" & vbCr & \"c\"",
                  "a\r\nb\r\nc"},
        PasteCase{"HighBytesPassThrough", "Response.Write \"caf\xC3\xA9\"", "caf\xC3\xA9"}),
    [](const auto& info) { return std::string(info.param.label); });

// The status line says what happened in place of an earlier command's text,
// and its exchange neither undoes the paste nor changes another control.
TEST_F(PasteAspTest, SaysSoInTheStatusLineAndKeepsTheOtherControls) {
    ConvertText("<p>x</p>");
    const std::string preview = Preview();
    SetText("IDC_HTML_CODE", "<div></div>");
    driver->ProcessEvents();
    Select(5, 5);
    PasteAsp("Response.Write \"<b>y</b>\"");
    EXPECT_EQ(Status(), kPastedAsHtml);
    EXPECT_EQ(Html(), "<div><b>y</b></div>");
    EXPECT_EQ(Preview(), preview);
    driver->ProcessEvents();
    EXPECT_EQ(Html(), "<div><b>y</b></div>") << "once the event loop has turned";
}

TEST_F(PasteAspTest, CodeThatCannotBeReadLeavesTheBoxAsItWas) {
    SetText("IDC_HTML_CODE", "<p>kept</p>");
    const std::string code = "Response.Write \"a\"\r\nResponse.Write Server.HTMLEncode(x)";
    const quillvane::ReverseResult refused = quillvane::ReverseAsp(code);
    ASSERT_FALSE(refused.ok);
    PasteAsp(code);
    EXPECT_EQ(Html(), "<p>kept</p>");
    EXPECT_EQ(Status(), PasteErrorStatus(std::to_string(refused.line), std::to_string(refused.column),
                                         refused.message));
    EXPECT_EQ(refused.line, 2);
}

// Text without code says so; text that names code gets the reader's reason.
struct NoCodeCase {
    const char* label;
    std::string text;
    bool no_code;
};

class ClipboardWithoutCode : public PasteAspTest, public ::testing::WithParamInterface<NoCodeCase> {};

TEST_P(ClipboardWithoutCode, SaysThereIsNoCodeUnlessItNamesSome) {
    const NoCodeCase& c = GetParam();
    SetText("IDC_HTML_CODE", "<p>kept</p>");
    const quillvane::ReverseResult read = quillvane::ReverseAsp(c.text);
    ASSERT_FALSE(read.ok);
    PasteAsp(c.text);
    EXPECT_EQ(Html(), "<p>kept</p>");
    if (c.no_code) {
        EXPECT_EQ(Status(), kNoCodeOnClipboard);
    } else {
        EXPECT_EQ(Status(), PasteErrorStatus(std::to_string(read.line), std::to_string(read.column), read.message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ClipboardWithoutCode,
    ::testing::Values(NoCodeCase{"Prose", "Dear all, the meeting moves to Tuesday.\r\nBring your notes.", true},
                      NoCodeCase{"ProseWithAccents", "caf\xC3\xA9 & cr\xC3\xA8me, 3 \"for\" 2", true},
                      NoCodeCase{"BrokenWrite", "response.WRITE(\"a\" &", false},
                      NoCodeCase{"BrokenBlock", "<p><% If x Then %></p>", false},
                      NoCodeCase{"Include", "<!--#include file=\"inc/header.inc\"-->", false},
                      NoCodeCase{"ServerScript", "<script runat=\"server\">x = </script>", false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PasteAspTest, AnEmptyClipboardOrANulInTheResultIsSaidAndChangesNothing) {
    SetText("IDC_HTML_CODE", "<p>kept</p>");
    driver->EmptyClipboard();
    Press("IDC_HTML_CODE", kCtrlShiftV);
    EXPECT_EQ(Status(), kNoCodeOnClipboard);
    PasteAsp("Response.Write \"a\" & Chr(0) & \"b\"");
    EXPECT_EQ(Status(), kCodeWritesNul);
    EXPECT_EQ(Html(), "<p>kept</p>");
}

TEST_F(PasteAspTest, IsOneStepOfUndoAndTheMenuOffersIt) {
    SetText("IDC_HTML_CODE", "<p>before</p>");
    driver->ProcessEvents();
    driver->MoveCaretToEnd(Index("IDC_HTML_CODE"));
    PasteAsp("Response.Write \"<p>after</p>\"");
    EXPECT_EQ(Html(), "<p>before</p><p>after</p>");
    Press("IDC_HTML_CODE", kCtrlZ);
    EXPECT_EQ(Html(), "<p>before</p>");

    const std::vector<afx::MenuCommand> commands = driver->AddedCommands(Index("IDC_HTML_CODE"));
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].text, "Paste ASP Code as &HTML");
    EXPECT_EQ(commands[0].shown_shortcut, "Ctrl+Shift+V");
    EXPECT_EQ(commands[0].keys.key, 'V');
    EXPECT_TRUE(commands[0].keys.ctrl);
    EXPECT_TRUE(commands[0].keys.shift);
    EXPECT_FALSE(commands[0].keys.alt);
    EXPECT_TRUE(driver->AddedCommands(Index("IDC_ASP_CODE")).empty()) << "the preview does not take code";
}

TEST_F(PasteAspTest, AnOrdinaryPasteOrDropPutsNoNulInTheBox) {
    driver->PutOnClipboard(std::string("a\0b\r\nc", 6));
    Press("IDC_HTML_CODE", kCtrlV);
#ifdef _WIN32
    EXPECT_EQ(Html(), "a");  // Windows' clipboard text ends at its first NUL
#else
    EXPECT_EQ(Html(), "ab\r\nc");
#endif
}

}  // namespace
