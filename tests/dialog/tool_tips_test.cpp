// SPDX-License-Identifier: GPL-3.0-or-later
// Tool tips, the window icon and the help key.
#include <QFile>
#include <QScreen>
#include <QHelpEvent>
#include <QShortcut>
#include <QToolTip>

#include <ostream>

#include "dialog/control_ids.h"
#include "dialog_harness.h"
#include "platform/resource_registry.h"
#include "platform/qt/tool_tip_placement.h"
#include "platform/win_app.h"

namespace {

class ToolTipTest : public DialogTest {
protected:
    // The tip shown when the pointer rests at `pos` (dialog coordinates).
    std::string TipAt(QPoint pos) {
        QToolTip::hideText();
        QHelpEvent rest(QEvent::ToolTip, pos, dlg.window()->mapToGlobal(pos));
        QApplication::sendEvent(dlg.window(), &rest);
        return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
    }
    std::string TipOn(const char* name) {
        QWidget* w = Find<QWidget>(name);
        return TipAt(w->geometry().center());
    }
};

struct TipCase {
    const char* control;
    const char* tip;  // "" for none
};

void PrintTo(const TipCase& c, std::ostream* os) { *os << c.control; }

class DefaultTips : public ToolTipTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(DefaultTips, ShowOnlyOnEnabledControlsWithText) {
    EXPECT_EQ(TipOn(GetParam().control), GetParam().tip);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, DefaultTips,
    ::testing::Values(
        TipCase{"IDC_CONVERT", "Convert code to ASP"}, TipCase{"IDC_CLEAR", "Clear code"},
        TipCase{"IDC_COPY_CODE", "Copy the ASP code to the clipboard"},
        TipCase{"IDC_USE_DEFAULT_NAME", "Customize the ASP string"},
        TipCase{"IDC_PRESERVE_BREAKS", "Perserve HTML Line breaks"},
        TipCase{"IDC_METHOD_STRING", "Assign the HTML code to an ASP string"},
        TipCase{"IDC_METHOD_WRITE", "Response.Write() the HTML code"},
        TipCase{"IDC_ADD_DELIMITERS", "Include ASP delimiters"},
        // Disabled with the default options.
        TipCase{"IDC_STRING_NAME", ""}, TipCase{"IDC_CHARS_PER_LINE", ""},
        TipCase{"IDC_STRIP_WHITESPACE", ""},
        // No text of their own.
        TipCase{"IDOK", ""}, TipCase{"IDC_HTML_CODE", ""}, TipCase{"IDC_ASP_CODE", ""},
        TipCase{"IDC_STATUS", ""}, TipCase{"IDC_LOGO", ""}, TipCase{"IDC_CHARS_LABEL", ""},
        TipCase{"credit", ""}),
    [](const auto& info) { return std::string(info.param.control); });

// The request as it comes when the pointer rests on a control: to the control
// itself (or, for a box, to the editor's viewport), in its own coordinates.
class ChildTips : public ToolTipTest, public ::testing::WithParamInterface<TipCase> {
protected:
    std::string TipSentTo(QWidget* widget) {
        QToolTip::hideText();
        const QPoint centre = widget->rect().center();
        QHelpEvent rest(QEvent::ToolTip, centre, widget->mapToGlobal(centre));
        QApplication::sendEvent(widget, &rest);
        return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
    }
};

TEST_P(ChildTips, AreTheTipsOfTheControlUnderThePointer) {
    QWidget* control = Find<QWidget>(GetParam().control);
    ASSERT_NE(control, nullptr);
    auto* box = qobject_cast<afx::TextBox*>(control);
    EXPECT_EQ(TipSentTo(box ? box->viewport() : control), GetParam().tip);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ChildTips,
    ::testing::Values(
        // Far from the window's corner. A point left in the control's own
        // coordinates finds no control here, and the request goes on to the
        // dialog, which answers from its own coordinates...
        TipCase{"IDC_ADD_DELIMITERS", "Include ASP delimiters"},
        TipCase{"IDC_METHOD_WRITE", "Response.Write() the HTML code"},
        TipCase{"IDC_COPY_CODE", "Copy the ASP code to the clipboard"},
        // ...but the centre of a box's viewport, read in the dialog's
        // coordinates, lies on a control that has a tip.
        TipCase{"IDC_HTML_CODE", ""}, TipCase{"IDC_ASP_CODE", ""},
        // Disabled, and without a text of its own.
        TipCase{"IDC_CHARS_PER_LINE", ""}, TipCase{"IDC_LOGO", ""}),
    [](const auto& info) { return std::string(info.param.control); });

TEST_F(ToolTipTest, FollowTheEnableRules) {
    Click("IDC_USE_DEFAULT_NAME");
    EXPECT_EQ(TipOn("IDC_STRING_NAME"), "Name of the ASP string");
    Click("IDC_PRESERVE_BREAKS");
    EXPECT_EQ(TipOn("IDC_CHARS_PER_LINE"),
              "Lines will be longer than this number (line breaks at closing tags)");
    EXPECT_EQ(TipOn("IDC_STRIP_WHITESPACE"), "Remove extra spaces and tabs between tags");
    Click("IDC_METHOD_WRITE");
    EXPECT_EQ(TipOn("IDC_USE_DEFAULT_NAME"), "");
    EXPECT_EQ(TipOn("IDC_STRING_NAME"), "");
}

TEST_F(ToolTipTest, BoxTipsAreCentredBelowTheBoxAndStayOnTheScreen) {
    Click("IDC_USE_DEFAULT_NAME");
    Click("IDC_PRESERVE_BREAKS");
    const QRect screen = dlg.window()->screen()->availableGeometry();
    // Where the window opens, and pushed against the screen's right edge.
    for (int shift : {0, 1}) {
        if (shift) dlg.window()->move(screen.right() - dlg.window()->width() / 2, dlg.window()->y());
        for (const char* name : {"IDC_CHARS_PER_LINE", "IDC_STRING_NAME"}) {
            SCOPED_TRACE(std::string(name) + (shift ? ", window at the right edge" : ""));
            ASSERT_FALSE(TipOn(name).empty());
            QWidget* tip = afx::ShownToolTip();
            ASSERT_NE(tip, nullptr);
            QWidget* box = Find<QWidget>(name);
            const QRect under(box->mapToGlobal(QPoint(0, 0)), box->size());
            const QRect at = tip->geometry();
            EXPECT_GE(at.top(), under.bottom()) << "below the box";
            EXPECT_TRUE(screen.contains(at)) << "on the screen";
            if (!shift) {
                EXPECT_NEAR(at.center().x(), under.center().x(), 1) << "centred";
            }
        }
    }
}

TEST_F(ToolTipTest, GroupBoxesAndLabelsShowNoneAndHideNothing) {
    // Inside the "Options" frame, away from every control.
    const QRect options = Find<QWidget>("IDC_ADD_DELIMITERS")->geometry();
    EXPECT_EQ(TipAt(QPoint(options.right() + 3, options.center().y())), "");
    // A point of the frame's caption row, left of the first option.
    const QRect first = Find<QWidget>("IDC_USE_DEFAULT_NAME")->geometry();
    EXPECT_EQ(TipAt(QPoint(first.left() - 2, first.top() - 4)), "");
    // The check box inside the frame still shows its tip.
    EXPECT_EQ(TipOn("IDC_ADD_DELIMITERS"), "Include ASP delimiters");
}

TEST_F(ToolTipTest, TheHandlerAnswersOnlyForWindowTools) {
    TOOLTIPTEXTA request{};
    request.hdr.idFrom = IDC_CONVERT;
    request.hdr.code = TTN_NEEDTEXTA;
    request.lpszText = request.szText;
    request.uFlags = 0;
    LRESULT result = 0;
    EXPECT_FALSE(dlg.OnToolTipNeedText(0, &request.hdr, &result));
    request.uFlags = TTF_IDISHWND;
    EXPECT_TRUE(dlg.OnToolTipNeedText(0, &request.hdr, &result));
    EXPECT_STREQ(request.szText, "Convert code to ASP");
}

struct IconCase {
    int width, height;
    QPoint at;
};

TEST(MinimisedIcon, IsCentredWithTruncatingDivision) {
    for (const IconCase& c : {IconCase{0, 0, {-15, -15}}, IconCase{36, 36, {2, 2}},
                              IconCase{37, 37, {3, 3}}, IconCase{100, 40, {34, 4}}}) {
        EXPECT_EQ(MinimisedIconPosition(c.width, c.height, 32, 32), c.at)
            << c.width << "x" << c.height;
    }
}

TEST_F(DialogTest, WindowAndDragIconsAreThe32PixelImage) {
    QImage image32;
    for (afx::XpmImage image : afx::ProgramResources().icons.at(IDR_MAINFRAME)) {
        if (QPixmap(image).width() == 32) image32 = QPixmap(image).toImage();
    }
    ASSERT_FALSE(image32.isNull());
    // What the window carries, for its big and its small icon alike, and what
    // dragging the minimised window shows: the 32 pixel image alone.
    for (const auto& [what, icon] : {std::pair{"window icon", dlg.window()->windowIcon()},
                                     std::pair{"drag icon", dlg.OnQueryDragIcon()}}) {
        SCOPED_TRACE(what);
        EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
        const QImage drawn = icon.pixmap(QSize(32, 32)).toImage();
        EXPECT_EQ(drawn.convertToFormat(QImage::Format_ARGB32),
                  image32.convertToFormat(QImage::Format_ARGB32));
    }
}

class HelpTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        AfxGetApp()->m_pMainWnd = &dlg;
        afx::SetHelpLauncher([this](const std::string& path, unsigned topic) {
            opened.emplace_back(path, topic);
            return launcher_works;
        });
    }
    void TearDown() override {
        afx::SetHelpLauncher(nullptr);
        AfxGetApp()->m_pMainWnd = nullptr;
        if (!help_file.isEmpty()) QFile::remove(help_file);
        DialogTest::TearDown();
    }
    void PutHelpFileBesideTheProgram() {
        help_file = QString::fromStdString(AfxGetApp()->m_pszHelpFilePath);
        QFile file(help_file);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html><body id=\"topic-131174\">help</body></html>");
    }

    std::vector<std::pair<std::string, unsigned>> opened;
    bool launcher_works = true;
    QString help_file;
};

TEST_F(HelpTest, F1AloneAsksForTheDialogsTopic) {
    QShortcut* f1 = nullptr;
    for (QShortcut* s : dlg.window()->findChildren<QShortcut*>()) {
        if (s->key() == QKeySequence(Qt::Key_F1)) f1 = s;
    }
    ASSERT_NE(f1, nullptr) << "F1 without Shift, Ctrl or Alt; those combinations do not match";
    PutHelpFileBesideTheProgram();
    emit f1->activated();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].second, 131174u);
    EXPECT_EQ(QString::fromStdString(opened[0].first), QFileInfo(help_file).absoluteFilePath());
    EXPECT_TRUE(responder.boxes.empty());
}

TEST_F(HelpTest, SaysSoWhenThereIsNoHelp) {
    for (bool file_present : {false, true}) {
        SCOPED_TRACE(file_present ? "viewer fails" : "no help file");
        responder.boxes.clear();
        if (file_present) {
            PutHelpFileBesideTheProgram();
            launcher_works = false;
        }
        dlg.OnCommand(ID_HELP);
        ASSERT_EQ(responder.boxes.size(), 1u);
        EXPECT_EQ(responder.boxes[0].text, "Failed to launch help.");
        EXPECT_EQ(responder.boxes[0].caption, AfxGetAppName());
    }
}

}  // namespace
