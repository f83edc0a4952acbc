// SPDX-License-Identifier: GPL-3.0-or-later
// ReverseAsp: reads the source as a page or as bare code, runs it, and picks
// the result: what is written, or a string variable's final value.
#include "engine/reverse_engine.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/asp_page.h"
#include "engine/reverse_error.h"
#include "engine/vbscript_evaluator.h"

namespace quillvane {

namespace {

// The most variable names listed in the message that asks for one.
constexpr std::size_t kListedNames = 5;

// Hands the source to the evaluator piece by piece in source order, so variables assigned in one
// block can be read in later ones and the output keeps the page's order. Bare code runs as a
// single range outside a block.
void Run(std::string_view source, VbEvaluator& evaluator) {
    if (!IsAspPage(source)) {
        evaluator.RunStatements(0, source.size(), false);
        return;
    }
    AspPageReader page(source);
    AspPiece piece;
    while (page.Next(piece)) {
        switch (piece.kind) {
            case AspPieceKind::kText:
                evaluator.WriteText(piece.begin, piece.end);
                break;
            case AspPieceKind::kCode:
                evaluator.RunStatements(piece.begin, piece.end, true);
                break;
            case AspPieceKind::kExpression:
                evaluator.RunOutputExpression(piece.begin, piece.end);
                break;
            // A directive writes nothing and does not count as a statement, so Option Explicit may
            // still follow it.
            case AspPieceKind::kDirective:
                break;
        }
    }
}

// Picks the result once the run is over: the named variable first, then the output, then the only
// assigned variable. The string is moved out of the evaluator, so call this once, as the last use
// of it.
std::string Result(std::string_view source, VbEvaluator& evaluator,
                   std::optional<std::string_view> variable_name) {
    if (variable_name.has_value()) {
        VbVariable* variable = evaluator.Find(*variable_name);
        // A variable that was declared by Dim but never given a value is refused like an unknown
        // one.
        if (variable == nullptr || !variable->assigned) {
            RefuseAt(source.size(), "no string variable named '" + std::string(*variable_name) +
                                        "' is assigned");
        }
        return std::move(variable->value);
    }
    // Wrote() and not the output's length decides: writing "" gives an empty result, while a page
    // with nothing but blanks around its blocks falls through to the variables.
    if (evaluator.Wrote()) return std::move(evaluator.Written());

    std::vector<VbVariable*> assigned;
    for (VbVariable& variable : evaluator.Variables()) {
        if (variable.assigned) assigned.push_back(&variable);
    }
    if (assigned.empty()) {
        RefuseAt(source.size(), "the code writes nothing and assigns no string variable");
    }
    if (assigned.size() > 1) {
        std::string names;
        for (std::size_t i = 0; i < assigned.size() && i < kListedNames; ++i) {
            names += (i == 0 ? "" : ", ") + assigned[i]->name;
        }
        if (assigned.size() > kListedNames) names += ", ...";
        RefuseAt(assigned[1]->first_assignment,
                 "the code writes nothing and assigns " + std::to_string(assigned.size()) +
                     " string variables (" + names + "); name the one to recover");
    }
    return std::move(assigned[0]->value);
}

}  // namespace

LineColumn LineColumnAt(std::string_view source, std::size_t position) {
    if (position > source.size()) position = source.size();
    int line = 1;
    std::size_t line_start = 0;
    const char* const s = source.data();
    for (const void* lf = std::memchr(s, '\n', position); lf != nullptr;
         lf = std::memchr(s + line_start, '\n', position - line_start)) {
        ++line;
        line_start = static_cast<std::size_t>(static_cast<const char*>(lf) - s) + 1;
    }
    return LineColumn{line, static_cast<int>(position - line_start) + 1};
}

ReverseResult ReverseAsp(std::string_view source, std::optional<std::string_view> variable_name) {
    ReverseResult result;
    // Refusals from the whole run end here as a failed result; other exceptions, such as a failed
    // allocation, pass on to the caller.
    try {
        VbEvaluator evaluator(source);
        Run(source, evaluator);
        result.bytes = Result(source, evaluator, variable_name);
        result.ok = true;
    } catch (const ReverseError& error) {
        const LineColumn where = LineColumnAt(source, error.position);
        result.bytes.clear();
        result.line = where.line;
        result.column = where.column;
        result.message = error.message;
    }
    return result;
}

}  // namespace quillvane
