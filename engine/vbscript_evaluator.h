// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the statements the reverse engine understands, in order, over one
// source: Dim lists, Option Explicit, assignments of string expressions,
// Response.Write, comments; and the page's text and <%= %> expressions. It
// keeps what is written and the string variables with their values; the
// first statement it does not understand stops it with a ReverseError.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/vbscript_scanner.h"

namespace quillvane {

struct VbVariable {
    std::string name;         // as first written
    std::string value;
    bool declared = false;    // named by Dim
    bool assigned = false;
    std::size_t first_assignment = 0;  // source offset of its first assignment
};

class VbEvaluator {
public:
    explicit VbEvaluator(std::string_view source);

    // Statements in source[begin, end): an ASP block's inside when
    // `in_block` (it ends at a "%>" at `end`), else a whole bare source.
    void RunStatements(std::size_t begin, std::size_t end, bool in_block);
    // The expression of a <%= %> block, written.
    void RunOutputExpression(std::size_t begin, std::size_t end);
    // Text of the page outside the blocks, written as it stands.
    void WriteText(std::size_t begin, std::size_t end);

    // True once Response.Write, <%= %> or text other than blanks (space,
    // tab, CR, LF) has written something.
    bool Wrote() const { return wrote_; }
    std::string& Written() { return written_; }

    // The variables in the order they were first named.
    std::vector<VbVariable>& Variables() { return variables_; }
    // The variable of that name in any case, or nullptr.
    VbVariable* Find(std::string_view name);

    // The most bytes a run may build, over all its values and what it writes.
    static constexpr std::size_t kMaxBuiltBytes = std::size_t{64} << 20;
    // The deepest nesting of parentheses.
    static constexpr int kMaxNesting = 100;

private:
    void Statement(VbScanner& scan);
    void DimStatement(VbScanner& scan);
    void OptionStatement(VbScanner& scan, std::size_t at);
    void WriteStatement(VbScanner& scan, std::size_t at);
    void Assignment(VbScanner& scan, const Token& name);
    void AppendExpression(VbScanner& scan, std::string& out, int depth);
    void AppendOperand(VbScanner& scan, std::string& out, int depth);
    void AppendCharacter(VbScanner& scan, const Token& function, std::string& out);
    void AppendVariable(VbScanner& scan, const Token& name, std::string& out);
    // Refuses a name that is not a value: a function, a call on an object, a
    // reserved word, a variable not yet assigned, or an unknown name.
    [[noreturn]] void RefuseName(VbScanner& scan, const Token& name, const VbVariable* variable,
                                 bool reserved);
    std::size_t AddVariable(std::string_view name);
    void Count(std::size_t bytes, std::size_t at);

    std::string_view source_;
    std::string written_;
    bool wrote_ = false;
    bool option_explicit_ = false;
    bool had_statement_ = false;  // a statement other than a comment, <%= %> or written text has run
    std::size_t built_ = 0;

    std::vector<VbVariable> variables_;
    std::unordered_map<std::string, std::size_t> index_;  // lower-case name -> variable

    // The assignment being evaluated: its target, and once the target's old
    // value has been moved into the new one (for "s = s & ..."), its length.
    std::string scratch_;
    std::size_t target_ = kNoTarget;
    bool target_moved_ = false;
    std::size_t moved_length_ = 0;
    static constexpr std::size_t kNoTarget = static_cast<std::size_t>(-1);
};

}  // namespace quillvane
