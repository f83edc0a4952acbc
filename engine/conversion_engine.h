// SPDX-License-Identifier: GPL-3.0-or-later
// The conversion engine: the state of one converter window and the operations
// that turn its HTML input into VBScript source for a classic ASP page.
//
// The engine never touches a control. It reaches whatever shows its state
// through five host operations, pure virtual here: the window implements them
// with real controls and message boxes, the command-line tool and the tests
// without any window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/conversion_limits.h"
#include "engine/conversion_options.h"
#include "engine/method.h"
#include "engine/win_types.h"

namespace quillvane {

// How a CONVERT ended: with the code in m_strAspCode, or stopped, and why.
// Hosts read it instead of guessing from an empty preview or a status text.
enum class ConversionOutcome {
    kDone,      // converted
    kNoInput,   // the HTML is empty
    kBadName,   // the custom string name is empty or not only letters and '_'
    kBadWidth,  // re-wrapping with a width outside kMinCharsPerLine..kMaxCharsPerLine
    kDeclined,  // a question about the input's size was answered No
    kTooBig,    // the input is over kRefuseAbove bytes
};

// What keeps a string variable's name from being one VBScript declares, the
// first that applies; kFine when nothing does.
enum class StringNameFault {
    kFine,
    kEmpty,
    kNotLettersAndUnderscores,  // a byte other than A-Z, a-z and '_'
    kNotLetterFirst,
    kTooLong,                   // over kLongestStringName bytes
    kKeptByVBScript,            // a reserved word, constant or object, any case
};
StringNameFault CheckStringName(std::string_view name);

// True when a re-wrapped body may be `width` bytes wide.
constexpr bool IsCharsPerLineInRange(int32_t width) {
    return width >= kMinCharsPerLine && width <= kMaxCharsPerLine;
}

class CConversionEngine {
public:
    virtual ~CConversionEngine() = default;

    // The conversion state. Texts are byte strings (no re-encoding, no NUL).
    std::string m_strHtml;        // the input; the working copy during a conversion
    std::string m_strAspCode;     // the generated code
    std::string m_strStringName;  // custom string variable name
    std::string m_strStatus;      // the status line
    int32_t m_nCharsPerLine = 0;  // width of a re-wrapped body
    BOOL m_bPreserveLineBreaks = FALSE;
    BOOL m_bUseDefaultName = FALSE;
    BOOL m_bStripWhitespace = FALSE;
    // kMethodAspString, or the Response.Write method for any other value
    // (kMethodResponseWrite; -1 while no radio button is chosen).
    int32_t m_nMethod = -1;
    BOOL m_bAddDelimiters = FALSE;
    // Set by every OnConvert; nothing is converted before the first one.
    ConversionOutcome m_eOutcome = ConversionOutcome::kNoInput;

    // The options as one value, and back (the members above, field by field).
    void SetOptions(const ConversionOptions& options);
    ConversionOptions Options() const;

    // The CONVERT command: guards, size questions, escaping, framing, body.
    void OnConvert();
    // 1 when m_strStringName passes CheckStringName (after an exchange from
    // the controls).
    BOOL IsValidStringName();
    // 1 when the input is small enough or the user agreed to go on.
    BOOL ConfirmInputSize();

protected:
    // The steps of OnConvert after its guards, on the escaped and trimmed
    // working copy in m_strHtml.
    // Appends header, body and closing quote to m_strAspCode.
    void BuildAspCode();
    // The two bodies; each appends to m_strAspCode only. EmitFixedWidth needs
    // m_nCharsPerLine of 1 or more, which OnConvert's width guard ensures,
    // and a working copy made by EscapeForWrapping.
    void EmitPreservingLineBreaks();
    void EmitFixedWidth();

    // Host operations.
    virtual void ExchangeFromControls() = 0;  // UpdateData(TRUE); result ignored
    virtual void ExchangeToControls() = 0;    // UpdateData(FALSE)
    virtual void Warn(const std::string& text, const std::string& caption) = 0;
    // A Yes/No question with Yes the default; returns IDYES or IDNO.
    virtual int Ask(const std::string& text, const std::string& caption) = 0;
    // Sets m_strStatus to the text, then exchanges to the controls.
    virtual void SetStatus(std::string text) = 0;
};

}  // namespace quillvane
