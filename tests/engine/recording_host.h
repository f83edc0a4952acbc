// A window-less host for the conversion engine. It records every host call in
// the order the engine makes it, keeps the texts of the message boxes, answers
// questions from a script, and stands in for the controls: an exchange from
// the controls copies `controls` into the members, an exchange to the
// controls copies the members into `controls` and keeps a snapshot of what
// was shown.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/conversion_engine.h"

namespace quillvane::testing {

// What the window's controls hold: one field per bound member.
struct Controls {
    std::string html;
    std::string asp_code;
    std::string string_name;
    std::string status;
    int32_t chars_per_line = 0;
    BOOL preserve_line_breaks = FALSE;
    BOOL use_default_name = FALSE;
    BOOL strip_whitespace = FALSE;
    int32_t method = kMethodAspString;
    BOOL add_delimiters = FALSE;
};

struct MessageBoxRecord {
    std::string text;
    std::string caption;
};

class RecordingHost : public CConversionEngine {
public:
    Controls controls;
    // Calls in order: "from", "to", "warn:<caption>", "ask:<caption>",
    // "status:<text>". The exchange inside SetStatus is the host's own and is
    // not listed.
    std::vector<std::string> calls;
    // The members as each listed exchange to the controls showed them.
    std::vector<Controls> shown;
    std::vector<MessageBoxRecord> boxes;
    // Answers for Ask, used front first; IDYES once the script runs out.
    std::deque<int> answers;

    void ExchangeFromControls() override {
        calls.push_back("from");
        m_strHtml = controls.html;
        m_strAspCode = controls.asp_code;
        m_strStringName = controls.string_name;
        m_strStatus = controls.status;
        m_nCharsPerLine = controls.chars_per_line;
        m_bPreserveLineBreaks = controls.preserve_line_breaks;
        m_bUseDefaultName = controls.use_default_name;
        m_bStripWhitespace = controls.strip_whitespace;
        m_nMethod = controls.method;
        m_bAddDelimiters = controls.add_delimiters;
    }

    void ExchangeToControls() override {
        calls.push_back("to");
        ShowMembers();
        shown.push_back(controls);
    }

    void Warn(const std::string& text, const std::string& caption) override {
        calls.push_back("warn:" + caption);
        boxes.push_back({text, caption});
    }

    int Ask(const std::string& text, const std::string& caption) override {
        calls.push_back("ask:" + caption);
        boxes.push_back({text, caption});
        if (answers.empty()) return IDYES;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    void SetStatus(std::string text) override {
        calls.push_back("status:" + text);
        m_strStatus = std::move(text);
        ShowMembers();
    }

private:
    void ShowMembers() {
        controls.html = m_strHtml;
        controls.asp_code = m_strAspCode;
        controls.string_name = m_strStringName;
        controls.status = m_strStatus;
        controls.chars_per_line = m_nCharsPerLine;
        controls.preserve_line_breaks = m_bPreserveLineBreaks;
        controls.use_default_name = m_bUseDefaultName;
        controls.strip_whitespace = m_bStripWhitespace;
        controls.method = m_nMethod;
        controls.add_delimiters = m_bAddDelimiters;
    }
};

}  // namespace quillvane::testing
