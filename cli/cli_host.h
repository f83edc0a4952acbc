// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's host on the command line: no controls, so the exchanges do
// nothing; the questions about large input are asked on the terminal or
// answered without one. How the conversion ended is for the caller to tell,
// from m_eOutcome.
#pragma once

#include <string>

#include "cli/options.h"
#include "engine/conversion_engine.h"

namespace quillvane::cli {

// How the questions about large input are answered.
enum class AnswerPolicy {
    kYes,           // --yes
    kNo,            // nobody to ask: one line says so, and the answer is No
    kAskTerminal,   // asked on standard error, answered on /dev/tty
};

// Picks the policy: --yes, else the terminal when standard error is one
// (whatever standard input is), else No.
AnswerPolicy ChooseAnswerPolicy(const CliOptions& options);

class CCliHost : public CConversionEngine {
public:
    explicit CCliHost(AnswerPolicy policy) : policy_(policy) {}

    // Sets the conversion options from the command line.
    void ApplyOptions(const CliOptions& options);

protected:
    void ExchangeFromControls() override {}
    void ExchangeToControls() override {}
    // The refusal is told from the outcome, in the command line's words.
    void Warn(const std::string&, const std::string&) override {}
    int Ask(const std::string& text, const std::string& caption) override;
    void SetStatus(std::string text) override { m_strStatus = std::move(text); }

private:
    AnswerPolicy policy_;
};

}  // namespace quillvane::cli
