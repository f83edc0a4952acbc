// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/convert_command.h"

#include <string>
#include <utility>

#include "engine/forward/conversion_status_texts.h"

using quillvane::ConversionOptions;
using quillvane::ConversionOutcome;
using quillvane::Method;

// Copies the engine's options into the members bound to the controls and back, and runs one
// conversion between reads and refreshes of those controls. OnConvert empties the preview first
// and fills it only on kDone, so the other outcomes leave it empty and change the status line.
// SetOptions changes members alone, so its caller must exchange to the controls before the window
// shows them.
void CConvertCommand::SetOptions(const ConversionOptions& options) {
    m_nMethod = options.method == Method::kAspString ? 0 : 1;
    m_bUseDefaultName = options.use_default_name ? TRUE : FALSE;
    m_strStringName = options.string_name;
    m_bPreserveLineBreaks = options.preserve_line_breaks ? TRUE : FALSE;
    m_nCharsPerLine = options.chars_per_line;
    m_bStripWhitespace = options.strip_whitespace ? TRUE : FALSE;
    m_bAddDelimiters = options.add_delimiters ? TRUE : FALSE;
}

ConversionOptions CConvertCommand::Options() const {
    // A method of -1 (no radio button chosen) becomes kResponseWrite, so passing this result back
    // to SetOptions gives 1, not -1.
    return {.method = m_nMethod == 0 ? Method::kAspString : Method::kResponseWrite,
            .use_default_name = m_bUseDefaultName != 0,
            .string_name = m_strStringName,
            .preserve_line_breaks = m_bPreserveLineBreaks != 0,
            .chars_per_line = m_nCharsPerLine,
            .strip_whitespace = m_bStripWhitespace != 0,
            .add_delimiters = m_bAddDelimiters != 0};
}

void CConvertCommand::OnConvert() {
    ExchangeFromControls();
    m_strAspCode.clear();
    ExchangeToControls();
    // The name is checked as the controls hold it then: read them once more.
    if (!m_strHtml.empty() && m_bUseDefaultName == 0) ExchangeFromControls();

    quillvane::Conversion result =
        quillvane::Convert(m_strHtml, Options(), [this](const quillvane::SizeMessage& question) {
            // Only IDNO yields false; any other result of the box counts as consent.
            return Ask(std::string(question.text), std::string(question.caption)) != IDNO;
        });
    m_eOutcome = result.outcome;
    switch (result.outcome) {
        case ConversionOutcome::kDone:
            // The size is in bytes, as m_strHtml is a byte string; this text is interim and
            // result.status replaces it below.
            SetStatus(quillvane::ProcessingStatus(std::to_string(m_strHtml.size())));
            ExchangeToControls();
            m_strAspCode = std::move(result.code);
            SetStatus(std::move(result.status));
            ExchangeToControls();
            return;
        case ConversionOutcome::kTooBig:
            // The status line changes only after the warning box has returned.
            Warn(std::string(result.refusal.text), std::string(result.refusal.caption));
            SetStatus(std::move(result.status));
            return;
        case ConversionOutcome::kDeclined:
            SetStatus(std::move(result.status));
            return;
        case ConversionOutcome::kNoInput:
        case ConversionOutcome::kBadName:
        case ConversionOutcome::kBadWidth:
            SetStatus(std::move(result.status));
            ExchangeToControls();
            return;
    }
}
