// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the statements the reverse engine understands, in order, over the
// files of one page: Dim lists, Option Explicit, assignments of string
// expressions, Set ... = Nothing, On Error, Response.Write and the Response
// statements that write nothing, Response.End, comments; and the page's text
// and <%= %> expressions. It keeps what is written and the variables with
// their values; the first thing it does not understand stops it with a
// ReverseError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/reverse/vbscript_scanner.h"

namespace quillvane {

// What a variable or an expression holds: nothing yet (VBScript's Empty,
// which reads as ""), a string, or the object reference Nothing.
enum class VbValueKind : uint8_t { kEmpty, kString, kNothing };

struct VbVariable {
    std::string name;         // as first written
    std::string value;
    VbValueKind kind = VbValueKind::kEmpty;
    bool declared = false;    // named by Dim
    bool assigned = false;    // given a value (a string or Empty) by an assignment
    std::size_t first_file = 0;        // the file and offset of its first assignment
    std::size_t first_assignment = 0;
};

class VbEvaluator {
public:
    VbEvaluator();

    // The file that the positions given next are in, and its number.
    void SetSource(std::string_view source, std::size_t file);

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
    void OnErrorStatement(VbScanner& scan);
    void SetStatement(VbScanner& scan);
    void CallStatement(VbScanner& scan, std::size_t at);
    void ResponseStatement(VbScanner& scan, std::size_t at, bool called);
    void HeaderStatement(VbScanner& scan, std::string_view member, std::size_t at, bool called);
    void Assignment(VbScanner& scan, const Token& name);
    // The variable a statement assigns to, refusing names VBScript would not
    // assign: reserved words, constants, objects, undeclared functions, and
    // undeclared names under Option Explicit.
    std::size_t TargetOf(VbScanner& scan, const Token& name);

    VbValueKind AppendExpression(VbScanner& scan, std::string& out, int depth);
    VbValueKind AppendSum(VbScanner& scan, std::string& out, int depth);
    VbValueKind AppendOperand(VbScanner& scan, std::string& out, int depth);
    void AppendCharacter(VbScanner& scan, const Token& function, std::string& out);
    VbValueKind AppendVariable(VbScanner& scan, const Token& name, std::string& out);
    // A string: an expression that is not Empty.
    void ExpectString(VbScanner& scan, std::string& out);
    void ExpectToken(VbScanner& scan, TokenKind kind, const char* shown);
    // Refuses a name that is not a value: a function, a call on an object, a
    // reserved word, a constant, or a name not declared under Option Explicit.
    [[noreturn]] void RefuseName(VbScanner& scan, const Token& name, std::string_view why);
    std::size_t AddVariable(std::string_view name);
    void Count(std::size_t bytes, std::size_t at);
    // Where writes go: what is written, or nowhere after Response.End.
    std::string& Output();

    std::string_view source_;
    std::size_t file_ = 0;
    std::string written_;
    std::string discarded_;
    bool wrote_ = false;
    bool ended_ = false;          // Response.End has run: nothing more is written
    bool buffered_ = true;        // Response.Buffer
    bool flushed_ = false;        // Response.Flush has sent the headers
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
