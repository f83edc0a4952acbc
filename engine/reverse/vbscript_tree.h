// SPDX-License-Identifier: GPL-3.0-or-later
// The tree the parser makes of the tokens: statements and expressions with
// named kinds, the procedures of the page, and the clauses of Select Case and
// Dim. The runner walks it; nothing in it points back into the tokens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/reverse/vbscript_value.h"

namespace quillvane {

struct Expr;
struct Var;
// Nodes live in their program's NodePool, as long as the program: a tree is
// linked by plain pointers, and freed all at once.
using ExprPtr = Expr*;

struct Expr {
    enum Kind : uint8_t { kLiteral, kName, kParen, kUnary, kBinary, kMember } kind = kLiteral;
    VbOp op = VbOp::kNone;  // kUnary: kSubtract (a sign) or kNot; kBinary: its first operator (see ops)
    // kBinary: a chain of operands of one precedence, args[0] ops[0] args[1]
    // ops[1] ..., read from the left: each operator as Binary() takes it, or
    // 'S' (Is), and where it stands. A chain of any length is one node, run
    // by a loop, so that no recursion grows with it.
    std::vector<VbOp> ops;
    std::vector<std::size_t> op_at;
    bool call = false;  // kName, kMember: written with parentheses
    bool chained = false;  // kBinary, while its level is being read
    uint32_t file = 0;
    std::size_t at = 0;
    VbValue value;
    std::string name;   // kName: lower case; kMember: the member, lower case
    std::string shown;  // as written (kMember: "Object.Member")
    std::string object; // kMember: the object, lower case
    std::vector<ExprPtr> args;
    // kName: the page's variable it named when last run outside procedures,
    // while the page's variables are as they were then (see globals_made).
    mutable Var* global = nullptr;
    mutable std::size_t global_made = 0;
};

// What an Exit statement leaves.
enum class ExitOf : uint8_t { kNone, kFor, kDo, kProcedure };

struct Stmt;
using StmtPtr = Stmt*;
using Block = std::vector<StmtPtr>;

struct CaseTest {
    VbOp is_op = VbOp::kNone;  // a comparison after Is, or kNone
    ExprPtr low = nullptr;
    ExprPtr high = nullptr;    // set for "low To high"
};

struct CaseClause {
    bool is_else = false;
    std::vector<CaseTest> tests;
    Block body;
};

struct DimItem {
    std::string name;  // lower case
    std::string shown;
    uint32_t file = 0;
    std::size_t at = 0;
    bool array = false;  // written with parentheses
    std::vector<ExprPtr> bounds;
};

struct Stmt {
    enum Kind : uint8_t {
        kText, kWrite, kWriteJoined, kAssign, kSetNothing, kCall, kIf, kFor, kForEach, kDo, kWhile, kSelect, kExit,
        kDim, kReDim, kErase, kConst, kEnd, kNothing, kHeader, kFlush, kClear, kBuffer
    } kind = kNothing;
    std::string member;     // kHeader: "Response.Member" as written
    uint32_t file = 0;
    std::size_t at = 0;
    std::size_t begin = 0;  // kText; kWriteJoined: its literal's token
    std::size_t end = 0;
    std::size_t joined = 0; // kWriteJoined: the statements joined to this one in its literal
    ExitOf exit = ExitOf::kNone;  // kExit: what it leaves
    bool until = false;     // kDo; kBuffer: True
    bool test_first = false;// kDo: the condition before the body
    bool preserve = false;  // kReDim
    ExprPtr target = nullptr;         // kAssign, kCall, kFor, kForEach: the variable
    ExprPtr value = nullptr;          // kAssign, kWrite, kWriteJoined, kFor (from), kForEach (in), kDo, kWhile, kSelect, kHeader
    ExprPtr to = nullptr;
    ExprPtr step = nullptr;
    std::vector<ExprPtr> conditions;  // kIf
    std::vector<Block> blocks;        // kIf: one per condition, then Else; loops: blocks[0]
    std::vector<CaseClause> cases;
    std::vector<DimItem> items;       // kDim, kReDim, kErase, kConst (bounds[0]: the value)
};

struct Param {
    std::string name;
    bool by_value = false;
};

struct Procedure {
    std::string name;
    std::string shown;
    bool function = false;
    std::vector<Param> params;
    Block body;
    std::vector<std::string> dims;    // lower-case names of its Dim statements
    std::vector<std::string> consts;
};

// Nodes of one kind, made in blocks: one allocation for many nodes, and none
// freed before the pool.
template <typename Node>
class NodePool {
public:
    Node* New() {
        if (used_ == kBlock) {
            blocks_.push_back(std::make_unique<Node[]>(kBlock));
            used_ = 0;
        }
        return &blocks_.back()[used_++];
    }

private:
    static constexpr std::size_t kBlock = 128;
    std::vector<std::unique_ptr<Node[]>> blocks_;
    std::size_t used_ = kBlock;
};

}  // namespace quillvane
