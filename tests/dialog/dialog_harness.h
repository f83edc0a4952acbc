// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the real converter dialog through the window layer's driver
// (platform/dialog_driver.h): message boxes answered by a script, the
// driver's clipboard, controls found by their template name.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialog/converter_dlg.h"
#include "dialog/status_texts.h"
#include "platform/dialog_driver.h"
#include "platform/message_box.h"

// The status line when the window opens and after CLEAR, and after a
// conversion that went through (the texts' own definitions, short-named); the
// box that refuses the width's text.
inline constexpr const char* kPrompt = kInitialPrompt;
inline constexpr const char* kDone = quillvane::kDoneStatus;
inline constexpr char kNotAnInteger[] = "Please enter an integer.";

// Keys as the driver presses them.
inline constexpr afx::KeyChord kTab{VK_TAB};
inline constexpr afx::KeyChord kShiftTab{VK_TAB, false, true};
inline constexpr afx::KeyChord kCtrlTab{VK_TAB, true};
inline constexpr afx::KeyChord kCtrlShiftTab{VK_TAB, true, true};
inline constexpr afx::KeyChord kReturn{VK_RETURN};
inline constexpr afx::KeyChord kEscape{VK_ESCAPE};
inline constexpr afx::KeyChord kBackspace{VK_BACK};
inline constexpr afx::KeyChord kF1{VK_F1};
inline constexpr afx::KeyChord kCtrlV{'V', true};
inline constexpr afx::KeyChord kCtrlZ{'Z', true};
inline constexpr afx::KeyChord kCtrlShiftV{'V', true, true};

// Records every box and answers it from a queue (IDYES / IDOK when empty).
class ScriptedResponder : public afx::MessageBoxResponder {
public:
    struct Box {
        std::string text;
        std::string caption;
        UINT type;
    };
    int Show(HWND, const std::string& text, const std::string& caption, UINT type) override {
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
        ASSERT_TRUE(dlg.Create());
        driver = afx::MakeDialogDriver(dlg);
        ASSERT_NE(driver, nullptr);
        ASSERT_TRUE(driver->Activate());
    }
    void TearDown() override {
        driver.reset();  // gives the clipboard back
        dlg.DestroyWindow();
        afx::SetMessageBoxResponder(nullptr);
    }

    // The template index of the control named `name`.
    std::size_t Index(const char* name) {
        const auto& controls = dlg.dialog_template().controls;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            if (std::string(controls[i].name) == name) return i;
        }
        ADD_FAILURE() << "no control " << name;
        return 0;
    }
    afx::ControlAdapter& Control(const char* name) { return dlg.native_window()->Control(Index(name)); }
    // A control's text as the exchange reads it; a text set as the program
    // sets it.
    std::string Text(const char* name) { return Control(name).ReadText(); }
    void SetText(const char* name, const std::string& bytes) { Control(name).WriteText(bytes); }
    std::string Html() { return Text("IDC_HTML_CODE"); }
    std::string Preview() { return Text("IDC_ASP_CODE"); }
    std::string Status() { return Text("IDC_STATUS"); }
    bool Checked(const char* name) { return Control(name).ReadCheck() == 1; }
    bool Enabled(const char* name) { return Control(name).IsEnabled(); }
    // The name of the control with the focus; "" when none has it.
    std::string Focused() {
        const std::optional<std::size_t> index = driver->FocusedControl();
        return index ? dlg.dialog_template().controls[*index].name : "";
    }

    void Click(const char* name) { driver->Click(Index(name)); }
    void Press(const char* name, afx::KeyChord keys) { driver->PressKey(Index(name), keys); }
    // Converts `html` through the window; the conversion must go through.
    void ConvertText(const std::string& html) {
        SetText("IDC_HTML_CODE", html);
        Click("IDC_CONVERT");
        ASSERT_EQ(Status(), kDone);
        ASSERT_FALSE(Preview().empty());
    }
    // Replaces a one-line box's text as a user's paste would.
    void TypeInto(const char* name, const std::string& text) { driver->ReplaceText(Index(name), text); }

    std::optional<std::string> Clipboard() { return driver->ClipboardText(); }

    ScriptedResponder responder;
    CConverterDlg dlg;
    std::unique_ptr<afx::DialogDriver> driver;
};
