// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/option_checks.h"

#include <string>

#include "engine/conversion_engine.h"

namespace quillvane::cli {

namespace {

// An engine with nothing to show: its guards run on the state set here and
// nothing else. No question is ever reached (the input is one byte).
class CProbe : public CConversionEngine {
protected:
    void ExchangeFromControls() override {}
    void ExchangeToControls() override {}
    void Warn(const std::string&, const std::string&) override {}
    int Ask(const std::string&, const std::string&) override { return IDNO; }
    void SetStatus(std::string text) override { m_strStatus = std::move(text); }
};

}  // namespace

bool EngineAcceptsName(std::string_view name) {
    CProbe probe;
    probe.m_strStringName = std::string(name);
    return probe.IsValidStringName() != FALSE;
}

bool EngineAcceptsWidth(int32_t width) {
    CProbe probe;
    probe.m_strHtml = "x";
    probe.m_nMethod = kMethodAspString;
    probe.m_bUseDefaultName = TRUE;
    probe.m_bPreserveLineBreaks = FALSE;
    probe.m_nCharsPerLine = width;
    probe.OnConvert();
    return probe.m_eOutcome != ConversionOutcome::kBadWidth;
}

}  // namespace quillvane::cli
