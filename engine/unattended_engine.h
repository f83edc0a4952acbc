// The engine for a caller with nothing to show: exchanges do nothing, the
// status is only stored, and every question is answered Yes.
#pragma once

#include <string>

#include "engine/conversion_engine.h"

namespace quillvane {

class CUnattendedEngine : public CConversionEngine {
protected:
    void ExchangeFromControls() override {}
    void ExchangeToControls() override {}
    void Warn(const std::string&, const std::string&) override {}
    int Ask(const std::string&, const std::string&) override { return IDYES; }
    void SetStatus(std::string text) override { m_strStatus = std::move(text); }
};

}  // namespace quillvane
