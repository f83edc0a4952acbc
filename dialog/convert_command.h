// SPDX-License-Identifier: GPL-3.0-or-later
// CONVERT as the window runs it: the conversion state bound to the controls,
// and the command's read-and-refresh bracket around the engine's one call.
// The exchanges, the message boxes and the status line are the host's five
// operations; the conversion itself (guards, size questions, escaping,
// framing, the body) is quillvane::Convert's.
#pragma once

#include <cstdint>
#include <string>

#include "engine/forward/convert.h"
#include "platform/win_types.h"

class CConvertCommand {
public:
    virtual ~CConvertCommand() = default;

    // The conversion state, as the controls exchange it. Texts are byte
    // strings (no re-encoding, no NUL).
    std::string m_strHtml;        // the input
    std::string m_strAspCode;     // the generated code
    std::string m_strStringName;  // custom string variable name
    std::string m_strStatus;      // the status line
    int32_t m_nCharsPerLine = 0;  // width of a re-wrapped body
    // A flag is on for any value but 0.
    BOOL m_bPreserveLineBreaks = FALSE;
    BOOL m_bUseDefaultName = FALSE;
    BOOL m_bStripWhitespace = FALSE;
    // 0 the ASP string method; any other value the Response.Write method
    // (1; -1 while no radio button is chosen).
    int32_t m_nMethod = -1;
    BOOL m_bAddDelimiters = FALSE;
    // Set by every OnConvert; nothing is converted before the first one.
    quillvane::ConversionOutcome m_eOutcome = quillvane::ConversionOutcome::kNoInput;

    // The options as one value, and back (the members above, field by field).
    void SetOptions(const quillvane::ConversionOptions& options);
    quillvane::ConversionOptions Options() const;

    // The CONVERT command: the controls read, the preview emptied, the
    // engine's conversion with its questions asked in message boxes, the
    // status and the code shown.
    void OnConvert();

protected:
    // Host operations.
    virtual void ExchangeFromControls() = 0;  // UpdateData(TRUE); result ignored
    virtual void ExchangeToControls() = 0;    // UpdateData(FALSE)
    virtual void Warn(const std::string& text, const std::string& caption) = 0;
    // A Yes/No question with Yes the default; returns IDYES or IDNO.
    virtual int Ask(const std::string& text, const std::string& caption) = 0;
    // Sets m_strStatus to the text, then exchanges to the controls.
    virtual void SetStatus(std::string text) = 0;
};
