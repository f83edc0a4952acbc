// The engine's host on the command line: no controls, so the exchanges do
// nothing; the boxes become text on standard error and, when a terminal is
// there to answer, a y/n question.
#pragma once

#include <string>

#include "cli/options.h"
#include "engine/conversion_engine.h"

namespace quillvane::cli {

// How the questions about large input are answered.
enum class AnswerPolicy {
    kYes,           // --yes
    kNo,            // nobody to ask: the question is printed and answered No
    kAskTerminal,   // asked on standard error, answered on /dev/tty
};

// Picks the policy: --yes, else a terminal when standard input and standard
// error are both terminals, else No.
AnswerPolicy ChooseAnswerPolicy(const CliOptions& options);

class CCliHost : public CConversionEngine {
public:
    explicit CCliHost(AnswerPolicy policy) : m_policy(policy) {}

    // Sets the conversion options from the command line.
    void ApplyOptions(const CliOptions& options);

    // True once a box (a refusal or a question answered No) has put its text
    // on standard error, so the caller has nothing left to explain.
    bool ReportedStop() const { return m_bReportedStop; }

protected:
    void ExchangeFromControls() override {}
    void ExchangeToControls() override {}
    void Warn(const std::string& text, const std::string& caption) override;
    int Ask(const std::string& text, const std::string& caption) override;
    void SetStatus(std::string text) override { m_strStatus = std::move(text); }

private:
    AnswerPolicy m_policy;
    bool m_bReportedStop = false;
};

}  // namespace quillvane::cli
