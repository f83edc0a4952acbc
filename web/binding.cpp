// SPDX-License-Identifier: GPL-3.0-or-later
// The page's way into the engine: plain C functions over bytes, so that the
// JavaScript side hands over exactly the bytes it holds (a Uint8Array copied
// into the module's memory) and gets exactly the engine's bytes back. No
// string conversion happens here: line ends, trailing spaces and bytes that
// are not UTF-8 pass through untouched.
//
// One call at a time, as the page works: each call fills the one result
// below, read through the qv_result_* accessors until the next call.
//
// The size questions cannot be asked while the engine runs (a page cannot
// wait for a click inside a call), so a conversion takes the answers given so
// far. A question beyond them stops the conversion as a No would, and the
// result says which question is pending; the page asks it and converts again
// with one answer more. The questions come before any work, so asking again
// costs nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/forward/convert.h"
#include "engine/reverse/reverse.h"

namespace {

struct Result {
    int outcome = 0;         // forward: ConversionOutcome; way back: 1 ok, 0 refused
    std::string code;        // forward: the code; way back: the bytes written
    std::string status;      // forward: the status line; way back: the refusal's message
    std::string file;        // way back: the include the refusal was found in
    int line = 0;
    int column = 0;
    bool pending = false;    // forward: a size question is waiting for an answer
    std::string box_text;    // the pending question's text, or the refusal's
    std::string box_caption;
    std::size_t box_limit = 0;
    std::string answered_by;  // way back: the string variable whose final value is the answer
};

Result g_result;

std::string_view Bytes(const char* data, std::size_t size) {
    return size == 0 ? std::string_view() : std::string_view(data, size);
}

}  // namespace

extern "C" {

// Converts `html` with the options given one by one (method 0 the ASP string,
// 1 Response.Write; flags 0 or 1). `answers` holds `answer_count` bytes, one
// answer (0 No, 1 Yes) for each size question in the order they are asked.
// Returns the outcome (quillvane::ConversionOutcome as a number).
int qv_convert(const char* html, std::size_t html_size, int method, int use_default_name,
               const char* name, std::size_t name_size, int preserve_line_breaks,
               int32_t chars_per_line, int strip_whitespace, int add_delimiters,
               const unsigned char* answers, int answer_count) {
    quillvane::ConversionOptions options;
    options.method = method == 1 ? quillvane::Method::kResponseWrite : quillvane::Method::kAspString;
    options.use_default_name = use_default_name != 0;
    options.string_name = std::string(Bytes(name, name_size));
    options.preserve_line_breaks = preserve_line_breaks != 0;
    options.chars_per_line = chars_per_line;
    options.strip_whitespace = strip_whitespace != 0;
    options.add_delimiters = add_delimiters != 0;

    g_result = Result{};
    int asked = 0;
    const quillvane::SizeAnswer answer = [&](const quillvane::SizeMessage& question) {
        if (asked < answer_count) return answers[asked++] != 0;
        g_result.pending = true;
        g_result.box_text = std::string(question.text);
        g_result.box_caption = std::string(question.caption);
        g_result.box_limit = question.limit;
        return false;
    };
    quillvane::Conversion conversion = quillvane::Convert(Bytes(html, html_size), options, answer);
    g_result.outcome = static_cast<int>(conversion.outcome);
    g_result.code = std::move(conversion.code);
    g_result.status = std::move(conversion.status);
    if (conversion.outcome == quillvane::ConversionOutcome::kTooBig) {
        g_result.box_text = std::string(conversion.refusal.text);
        g_result.box_caption = std::string(conversion.refusal.caption);
        g_result.box_limit = conversion.refusal.limit;
    }
    return g_result.outcome;
}

// The way back: what `source` (ASP code or a page) writes. Includes are
// refused by name, as the window refuses them: the page reads no file.
// Returns 1 when the code was read, 0 when it was refused.
int qv_reverse(const char* source, std::size_t source_size) {
    g_result = Result{};
    quillvane::ReverseResult result = quillvane::ReverseAsp(Bytes(source, source_size));
    g_result.outcome = result.ok ? 1 : 0;
    g_result.code = std::move(result.bytes);
    g_result.status = std::move(result.message);
    g_result.file = std::move(result.file);
    g_result.line = result.line;
    g_result.column = result.column;
    g_result.answered_by = std::move(result.answered_by_variable);
    return g_result.outcome;
}

// 1 when `name` may be a custom string name.
int qv_check_string_name(const char* name, std::size_t name_size) {
    return quillvane::CheckStringName(Bytes(name, name_size)) == quillvane::StringNameFault::kFine ? 1 : 0;
}

int qv_chars_per_line_in_range(int32_t width) { return quillvane::IsCharsPerLineInRange(width) ? 1 : 0; }

int qv_result_outcome() { return g_result.outcome; }
const char* qv_result_code() { return g_result.code.data(); }
std::size_t qv_result_code_size() { return g_result.code.size(); }
const char* qv_result_status() { return g_result.status.data(); }
std::size_t qv_result_status_size() { return g_result.status.size(); }
const char* qv_result_file() { return g_result.file.data(); }
std::size_t qv_result_file_size() { return g_result.file.size(); }
int qv_result_line() { return g_result.line; }
int qv_result_column() { return g_result.column; }
int qv_result_pending() { return g_result.pending ? 1 : 0; }
const char* qv_result_box_text() { return g_result.box_text.data(); }
std::size_t qv_result_box_text_size() { return g_result.box_text.size(); }
const char* qv_result_box_caption() { return g_result.box_caption.data(); }
std::size_t qv_result_box_caption_size() { return g_result.box_caption.size(); }
std::size_t qv_result_box_limit() { return g_result.box_limit; }
const char* qv_result_answered_by() { return g_result.answered_by.data(); }
std::size_t qv_result_answered_by_size() { return g_result.answered_by.size(); }

}  // extern "C"
