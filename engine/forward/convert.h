// SPDX-License-Identifier: GPL-3.0-or-later
// HTML to VBScript: the one call that turns markup into the code of a classic
// ASP page, on plain values. Bytes and options in; the outcome, the code and
// the status line out. The questions about a large input are answered by the
// caller's function (the window asks in a message box, quillvane-cli on the
// terminal or by --yes, the tests from a script); nothing here reads a
// control, a file or a stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/common/conversion_limits.h"

namespace quillvane {

// How the generated code writes the markup.
enum class Method {
    kAspString,      // assigned to a string variable over continuation lines
    kResponseWrite,  // one Response.Write statement per output line
};

// The options of a conversion, with the window's defaults: what the window
// starts with, what quillvane-cli does with no option, and what the tests,
// the fuzzers and the benchmarks leave unset.
struct ConversionOptions {
    Method method = Method::kAspString;
    bool use_default_name = true;
    std::string string_name{};  // read only when use_default_name is false
    bool preserve_line_breaks = true;
    int32_t chars_per_line = kDefaultCharsPerLine;  // read only when line breaks are not kept
    bool strip_whitespace = false;                  // read only when line breaks are not kept
    bool add_delimiters = true;

    bool operator==(const ConversionOptions&) const = default;
};

// How a conversion ended: with the code, or stopped, and why.
enum class ConversionOutcome {
    kDone,      // converted
    kNoInput,   // the HTML is empty
    kBadName,   // the custom string name fails CheckStringName
    kBadWidth,  // re-wrapping with a width outside kMinCharsPerLine..kMaxCharsPerLine
    kDeclined,  // a question about the input's size was answered No
    kTooBig,    // the input is over kRefuseAbove bytes
};

// A message box about the input's size: a question (over kAskAbove and over
// kAskAgainAbove bytes) or the refusal (over kRefuseAbove).
struct SizeMessage {
    std::string_view text;
    std::string_view caption;
    std::size_t limit = 0;  // the size the input is over
};

// Answers a size question: true to go on, false to stop.
using SizeAnswer = std::function<bool(const SizeMessage& question)>;

// Every question answered Yes.
inline bool AnswerYes(const SizeMessage&) { return true; }

struct Conversion {
    ConversionOutcome outcome = ConversionOutcome::kNoInput;
    std::string code;    // the generated code; empty unless kDone
    std::string status;  // the status line the conversion ends with
    // For kTooBig, the box the refusal is shown in; empty otherwise.
    SizeMessage refusal{};
};

// Converts `html` (the bytes as read: escaped, trimmed and framed here) with
// `options`. The guards run first (no input, then the string name when the
// default name is off, then the width when line breaks are not kept), then
// the size questions, asked through `answer`; a stop leaves the code empty.
Conversion Convert(std::string_view html, const ConversionOptions& options,
                   const SizeAnswer& answer = AnswerYes);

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

}  // namespace quillvane
