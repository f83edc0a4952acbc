// SPDX-License-Identifier: GPL-3.0-or-later
// A conversion from end to end: the guards, the size questions, trimming,
// and the frame (prologue, the method's header, closing pieces) around the
// body of body_pass.cpp.
#include <string>

#include "engine/common/ascii.h"
#include "engine/common/conversion_limits.h"
#include "engine/common/text_ops.h"
#include "engine/common/vbscript_words.h"
#include "engine/forward/conversion_status_texts.h"
#include "engine/forward/convert.h"
#include "engine/forward/body_pass.h"

namespace quillvane {

namespace {

constexpr std::string_view kDefaultStringName = "sHTML";

// The frame's bytes but the name's: "<% \r\n", the longer header, the
// closing quote, ")", " \r\n" and "%>".
constexpr std::size_t kFrameBytes = 64;

}  // namespace

// The wording is what the window has always shown, down to the refusal's
// first line having no full stop and its second starting in lower case:
// keep it.
const std::string& AskText() {
    static const std::string text = "The HTML code contains more than " +
                                    GroupThousands(kAskAbove) +
                                    " characters.\n"
                                    "Processing may take some time, do you want to continue processing?";
    return text;
}

const std::string& AskAgainText() {
    static const std::string text = "The HTML code contains more than " +
                                    GroupThousands(kAskAgainAbove) +
                                    " characters.\n"
                                    "Processing may be extremely long, are you sure you want to continue?";
    return text;
}

const std::string& TooBigText() {
    static const std::string text = "The HTML code contains more than " +
                                    GroupThousands(kRefuseAbove) +
                                    " characters\n"
                                    "this program cannot process input of this size.\n"
                                    "Please process your code in smaller chunks.";
    return text;
}

namespace {

Conversion Stopped(ConversionOutcome outcome, std::string status) {
    Conversion stop;
    stop.outcome = outcome;
    stop.status = std::move(status);
    return stop;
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
        refused.refusal = {TooBigText(), "Input too big", kRefuseAbove};
        return refused;
    }
    const bool go_on = n > kAskAgainAbove ? answer({AskAgainText(), "Confirmation", kAskAgainAbove})
                       : n > kAskAbove    ? answer({AskText(), "Confirmation", kAskAbove})
                                          : true;
    if (!go_on) return Stopped(ConversionOutcome::kDeclined, kSizeStopStatus);

    // The body is made from the trimmed input in one pass (escaping never
    // touches a trim byte, so trimming first gives the same bytes); the code
    // is reserved once for the frame and the most the body can be.
    const std::string_view text = Trimmed(html);
    const std::string_view name = (options.use_default_name || options.string_name.empty())
                                      ? kDefaultStringName
                                      : std::string_view(options.string_name);
    Conversion done;
    std::string& code = done.code;
    code.reserve(kFrameBytes + 4 * name.size() + BodyBound(text.size(), options));
    if (options.add_delimiters) code += "<%";
    code += " \r\n";
    if (options.method != Method::kAspString) {
        code += "Response.Write(\"";
    } else {
        code.append("Dim ").append(name).append(" : ").append(name).append(" = \"\" \r\n ");
        code.append(name).append(" = \" ");
    }
    AppendBody<FastestScan>(text, options, code);
    code += "\"";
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
