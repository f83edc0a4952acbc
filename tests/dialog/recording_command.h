// SPDX-License-Identifier: GPL-3.0-or-later
// CONVERT's adapter on a host without a window, for the tests of what each
// exchange shows and of the boxes it asks.
//
// It records every host call in order, counts and keeps the texts of the
// message boxes, and answers the questions from a script (Yes once the script
// runs out). By default it has no controls: the exchanges only record that
// they happened, so the members set before a call are what the engine reads.
// Made with Controls::kBound it also stands in for the window's controls: an
// exchange from the controls copies `controls` into the members, an exchange
// to the controls copies the members into `controls` and keeps a snapshot of
// what was shown.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "dialog/convert_command.h"

namespace quillvane::testing {

// What the window's controls hold: the texts, and the options with the
// window's defaults.
struct ControlValues {
    std::string html;
    std::string asp_code;
    std::string status;
    ConversionOptions options;
};

struct MessageBoxRecord {
    std::string text;
    std::string caption;
};

class RecordingCommand : public CConvertCommand {
public:
    enum class Controls { kNone, kBound };

    explicit RecordingCommand(Controls mode = Controls::kNone) : bound_(mode == Controls::kBound) {}

    // The controls; read and written by the exchanges only when bound.
    ControlValues controls;
    // Calls in order: "from", "to", "warn:<caption>", "ask:<caption>",
    // "status:<text>". The exchange inside SetStatus is the host's own and is
    // not listed.
    std::vector<std::string> calls;
    // Every status text set, in order.
    std::vector<std::string> statuses;
    // How many message boxes (warnings and questions) were shown, and their
    // texts.
    int boxes = 0;
    std::vector<MessageBoxRecord> box_texts;
    // With bound controls: the members as each listed exchange to the
    // controls showed them.
    std::vector<ControlValues> shown;
    // Answers for Ask, used front first; IDYES once the script runs out.
    std::deque<int> answers;

    // Forgets what was recorded (not the controls, not the script).
    void ClearRecord() {
        calls.clear();
        statuses.clear();
        boxes = 0;
        box_texts.clear();
        shown.clear();
    }

    void ExchangeFromControls() override {
        calls.push_back("from");
        if (!bound_) return;
        m_strHtml = controls.html;
        m_strAspCode = controls.asp_code;
        m_strStatus = controls.status;
        SetOptions(controls.options);
    }

    void ExchangeToControls() override {
        calls.push_back("to");
        if (!bound_) return;
        ShowMembers();
        shown.push_back(controls);
    }

    void Warn(const std::string& text, const std::string& caption) override {
        calls.push_back("warn:" + caption);
        ++boxes;
        box_texts.push_back({text, caption});
    }

    int Ask(const std::string& text, const std::string& caption) override {
        calls.push_back("ask:" + caption);
        ++boxes;
        box_texts.push_back({text, caption});
        if (answers.empty()) return IDYES;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    void SetStatus(std::string text) override {
        calls.push_back("status:" + text);
        statuses.push_back(text);
        m_strStatus = std::move(text);
        if (bound_) ShowMembers();
    }

private:
    void ShowMembers() {
        controls.html = m_strHtml;
        controls.asp_code = m_strAspCode;
        controls.status = m_strStatus;
        controls.options = Options();
    }

    bool bound_;
};

}  // namespace quillvane::testing
