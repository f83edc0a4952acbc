// SPDX-License-Identifier: GPL-3.0-or-later
// A conversion from end to end: the guards, the size questions, escaping and
// trimming, and the frame around the body (prologue, the method's header,
// closing pieces).
#include <string>

#include "engine/common/ascii.h"
#include "engine/common/conversion_limits.h"
#include "engine/common/text_ops.h"
#include "engine/common/vbscript_words.h"
#include "engine/forward/conversion_status_texts.h"
#include "engine/forward/convert.h"
#include "engine/forward/emitters.h"
#include "engine/forward/line_join.h"

namespace quillvane {

namespace {

constexpr std::string_view kDefaultStringName = "sHTML";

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

Conversion Stopped(ConversionOutcome outcome, std::string status) {
    Conversion stop;
    stop.outcome = outcome;
    stop.status = std::move(status);
    return stop;
}

// The header, body and closing quote.
void AppendAspCode(std::string& work, const ConversionOptions& options, std::string& code) {
    if (options.method != Method::kAspString) {
        code += "Response.Write(\"";
    } else {
        const std::string_view name = (options.use_default_name || options.string_name.empty())
                                          ? kDefaultStringName
                                          : std::string_view(options.string_name);
        code.append("Dim ").append(name).append(" : ").append(name).append(" = \"\" \r\n ");
        code.append(name).append(" = \" ");
    }
    if (options.preserve_line_breaks) {
        EmitPreservingLineBreaks(work, options.method, code);
    } else {
        EmitFixedWidth(work, static_cast<std::size_t>(options.chars_per_line),
                       options.strip_whitespace, options.method, code);
    }
    code += "\"";
}

}  // namespace

Conversion Convert(std::string_view html, const ConversionOptions& options,
                   const SizeAnswer& answer) {
    if (html.empty()) return Stopped(ConversionOutcome::kNoInput, kNoInputStatus);
    if (!options.use_default_name &&
        CheckStringName(options.string_name) != StringNameFault::kFine) {
        return Stopped(ConversionOutcome::kBadName, kBadNameStatus);
    }
    if (!options.preserve_line_breaks && !IsCharsPerLineInRange(options.chars_per_line)) {
        return Stopped(ConversionOutcome::kBadWidth, kBadWidthStatus);
    }

    const std::size_t n = html.size();
    if (n > kRefuseAbove) {
        Conversion refused = Stopped(ConversionOutcome::kTooBig, kSizeStopStatus);
        refused.refusal = {kTooBigText, "Input too big", kRefuseAbove};
        return refused;
    }
    const bool go_on = n > kAskAgainAbove ? answer({kAskAgainText, "Confirmation", kAskAgainAbove})
                       : n > kAskAbove    ? answer({kAskText, "Confirmation", kAskAbove})
                                          : true;
    if (!go_on) return Stopped(ConversionOutcome::kDeclined, kSizeStopStatus);

    // The working copy: escaped, then trimmed. Escaping never touches a trim
    // byte, so the trimmed range is escaped directly. A re-wrapped body loses
    // its line breaks (and with the strip its tabs) in the same pass.
    std::string work = options.preserve_line_breaks
                           ? EscapeForLiteral(Trimmed(html))
                           : EscapeForWrapping(Trimmed(html), options.strip_whitespace);

    Conversion done;
    std::string& code = done.code;
    if (options.add_delimiters) code += "<%";
    code += " \r\n";
    AppendAspCode(work, options, code);
    if (options.method != Method::kAspString) code += ")";
    code += " \r\n";
    if (options.add_delimiters) code += "%>";

    done.outcome = ConversionOutcome::kDone;
    done.status = kDoneStatus;
    return done;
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

}  // namespace quillvane
