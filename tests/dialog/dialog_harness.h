// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the real converter dialog on Qt's offscreen platform: message boxes
// answered by a script, an in-memory clipboard, widgets found by object name.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialog/converter_dlg.h"
#include "platform/clipboard.h"
#include "platform/message_box.h"
#include "platform/qt/text_box.h"

// The status line when the window opens and after CLEAR, and after a
// conversion that went through; the box that refuses the width's text.
inline constexpr char kPrompt[] = "Paste HTML Code and select from the options above";
inline constexpr char kDone[] = "Done. Click Copy Code to copy the code to the clipboard";
inline constexpr char kNotAnInteger[] = "Please enter an integer.";

// Records every box and answers it from a queue (IDYES / IDOK when empty).
class ScriptedResponder : public afx::MessageBoxResponder {
public:
    struct Box {
        std::string text;
        std::string caption;
        UINT type;
    };
    int Show(QWidget*, const std::string& text, const std::string& caption, UINT type) override {
        boxes.push_back({text, caption, type});
        if (!answers.empty()) {
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    }
    std::vector<Box> boxes;
    std::deque<int> answers;
};

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        afx::SetMessageBoxResponder(&responder);
        afx::SetClipboardService(&clipboard);
        ASSERT_TRUE(dlg.Create());
        dlg.window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.window()));
    }
    void TearDown() override {
        dlg.DestroyWindow();
        afx::SetMessageBoxResponder(nullptr);
        afx::SetClipboardService(nullptr);
        afx::SetGlobalAllocLimit(static_cast<std::size_t>(-1));
    }

    template <class W = QWidget>
    W* Find(const char* name) {
        W* widget = dlg.window()->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    afx::TextBox* HtmlBox() { return Find<afx::TextBox>("IDC_HTML_CODE"); }
    afx::TextBox* Preview() { return Find<afx::TextBox>("IDC_ASP_CODE"); }
    QLineEdit* WidthBox() { return Find<QLineEdit>("IDC_CHARS_PER_LINE"); }
    QLineEdit* NameBox() { return Find<QLineEdit>("IDC_STRING_NAME"); }
    std::string Status() { return Find<QLabel>("IDC_STATUS")->text().toStdString(); }
    bool Checked(const char* name) { return Find<QAbstractButton>(name)->isChecked(); }
    bool Enabled(const char* name) { return Find<QWidget>(name)->isEnabled(); }

    void Click(const char* name) {
        QTest::mouseClick(Find<QAbstractButton>(name), Qt::LeftButton);
    }
    // Converts `html` through the window; the conversion must go through.
    void ConvertText(const std::string& html) {
        HtmlBox()->SetBytes(html);
        Click("IDC_CONVERT");
        ASSERT_EQ(Status(), kDone);
        ASSERT_FALSE(Preview()->Bytes().empty());
    }
    // Replaces a line edit's text as a user's paste would.
    void TypeInto(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        edit->insert(text);
    }

    ScriptedResponder responder;
    afx::MemoryClipboard clipboard;
    CConverterDlg dlg;
};
