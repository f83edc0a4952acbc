// SPDX-License-Identifier: GPL-3.0-or-later
// CONVERT: the guards, the size questions, escaping and trimming, and the
// frame around the body (prologue, the method's header, closing pieces).
#include <string>

#include "engine/conversion_engine.h"
#include "engine/conversion_limits.h"
#include "engine/conversion_status_texts.h"
#include "engine/text_ops.h"
#include "engine/vbscript_words.h"

namespace quillvane {

namespace {

constexpr const char* kDefaultStringName = "sHTML";

constexpr bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The texts of the size boxes, with the sizes of conversion_limits.h. The
// wording is what the window has always shown, down to the refusal's first
// line having no full stop and its second starting in lower case: keep it.
const std::string kTooBigText = "The HTML code contains more than " + GroupThousands(kRefuseAbove) +
                                " characters\n"
                                "this program cannot process input of this size.\n"
                                "Please process your code in smaller chunks.";
const std::string kAskAgainText =
    "The HTML code contains more than " + GroupThousands(kAskAgainAbove) +
    " characters.\n"
    "Processing may be extremely long, are you sure you want to continue?";
const std::string kAskText = "The HTML code contains more than " + GroupThousands(kAskAbove) +
                             " characters.\n"
                             "Processing may take some time, do you want to continue processing?";

}  // namespace

void CConversionEngine::SetOptions(const ConversionOptions& options) {
    m_nMethod = options.method;
    m_bUseDefaultName = options.use_default_name;
    m_strStringName = options.string_name;
    m_bPreserveLineBreaks = options.preserve_line_breaks;
    m_nCharsPerLine = options.chars_per_line;
    m_bStripWhitespace = options.strip_whitespace;
    m_bAddDelimiters = options.add_delimiters;
}

ConversionOptions CConversionEngine::Options() const {
    return {.method = m_nMethod,
            .use_default_name = m_bUseDefaultName,
            .string_name = m_strStringName,
            .preserve_line_breaks = m_bPreserveLineBreaks,
            .chars_per_line = m_nCharsPerLine,
            .strip_whitespace = m_bStripWhitespace,
            .add_delimiters = m_bAddDelimiters};
}

void CConversionEngine::OnConvert() {
    ExchangeFromControls();
    m_strAspCode.clear();
    ExchangeToControls();

    if (m_strHtml.empty()) {
        m_eOutcome = ConversionOutcome::kNoInput;
        SetStatus(kNoInputStatus);
        ExchangeToControls();
        return;
    }
    if (m_bUseDefaultName == 0 && IsValidStringName() == 0) {
        m_eOutcome = ConversionOutcome::kBadName;
        SetStatus(kBadNameStatus);
        ExchangeToControls();
        return;
    }
    if (m_bPreserveLineBreaks == 0 &&
        !IsCharsPerLineInRange(m_nCharsPerLine)) {
        m_eOutcome = ConversionOutcome::kBadWidth;
        SetStatus(kBadWidthStatus);
        ExchangeToControls();
        return;
    }
    if (ConfirmInputSize() == 0) {
        m_eOutcome = m_strHtml.size() > kRefuseAbove ? ConversionOutcome::kTooBig
                                                      : ConversionOutcome::kDeclined;
        SetStatus(kSizeStopStatus);
        return;
    }

    SetStatus(ProcessingStatus(std::to_string(m_strHtml.size())));

    // Keep the input aside (moved, not copied) and make the working copy:
    // escaped, then trimmed. Escaping never touches a trim byte, so the
    // trimmed range is escaped directly. A re-wrapped body loses its line
    // breaks (and with the strip its tabs) in the same pass.
    std::string saved_input;
    saved_input.swap(m_strHtml);
    m_strHtml = m_bPreserveLineBreaks == 1
                    ? EscapeForLiteral(Trimmed(saved_input))
                    : EscapeForWrapping(Trimmed(saved_input), m_bStripWhitespace == 1);

    if (m_bAddDelimiters == 1) m_strAspCode += "<%";
    m_strAspCode += " \r\n";
    BuildAspCode();
    // The method is told apart by one test everywhere: the ASP string method
    // or not. Any other value writes Response.Write, closed by its ')'.
    if (m_nMethod != kMethodAspString) m_strAspCode += ")";
    m_strAspCode += " \r\n";
    if (m_bAddDelimiters == 1) m_strAspCode += "%>";

    m_strHtml.swap(saved_input);
    m_eOutcome = ConversionOutcome::kDone;
    SetStatus(kDoneStatus);
    ExchangeToControls();
}

BOOL CConversionEngine::ConfirmInputSize() {
    const std::size_t n = m_strHtml.size();
    if (n > kRefuseAbove) {
        Warn(kTooBigText, "Input too big");
        return FALSE;
    }
    if (n > kAskAgainAbove) return Ask(kAskAgainText, "Confirmation") == IDNO ? FALSE : TRUE;
    if (n > kAskAbove) return Ask(kAskText, "Confirmation") == IDNO ? FALSE : TRUE;
    return TRUE;
}

// A name VBScript takes for a variable: a letter, then letters and '_'
// (digits stay refused, as they always were), at most 255 bytes, and, in any
// case, not a reserved word, nor a constant or an object of the page, which
// VBScript does not let Dim declare either.
StringNameFault CheckStringName(std::string_view name) {
    if (name.empty()) return StringNameFault::kEmpty;
    for (const char byte : name) {
        if (!IsAsciiLetter(byte) && byte != '_') return StringNameFault::kNotLettersAndUnderscores;
    }
    if (!IsAsciiLetter(name[0])) return StringNameFault::kNotLetterFirst;
    if (name.size() > kLongestStringName) return StringNameFault::kTooLong;
    if (!IsDeclarableName(name)) return StringNameFault::kKeptByVBScript;
    return StringNameFault::kFine;
}

BOOL CConversionEngine::IsValidStringName() {
    ExchangeFromControls();
    return CheckStringName(m_strStringName) == StringNameFault::kFine ? TRUE : FALSE;
}

void CConversionEngine::BuildAspCode() {
    if (m_nMethod != kMethodAspString) {
        m_strAspCode += "Response.Write(\"";
    } else {
        const std::string& name = (m_bUseDefaultName == 1 || m_strStringName.empty())
                                      ? std::string(kDefaultStringName)
                                      : m_strStringName;
        m_strAspCode += "Dim " + name + " : " + name + " = \"\" \r\n " + name + " = \" ";
    }
    if (m_bPreserveLineBreaks == 1) {
        EmitPreservingLineBreaks();
    } else {
        EmitFixedWidth();
    }
    m_strAspCode += "\"";
    ExchangeToControls();
}

}  // namespace quillvane
