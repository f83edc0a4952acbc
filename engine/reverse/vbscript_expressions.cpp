// SPDX-License-Identifier: GPL-3.0-or-later
// The parser's expressions: chains of binary operators by precedence
// climbing, whose loops take a chain of any length into one node; operands,
// calls and parentheses by recursive descent bounded by kMaxNesting. String
// literals and VBScript's constants joined by '&' are folded into one
// literal as they are read.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/common/vbscript_words.h"
#include "engine/reverse/vbscript_builtins.h"
#include "engine/reverse/vbscript_program.h"

namespace quillvane {

// Expressions, loosest first: Imp, Eqv, Xor, Or, And, Not, comparisons, &,
// + -, Mod, \, * /, unary -, ^.
ExprPtr VbProgram::ParseExpression() { return ParseBinaryLevel(0); }

// The level of the binary operator `t` is (0 Imp, 1 Eqv, 2 Xor, 3 Or, 4 And,
// 6 the comparisons and Is, 7 &, 8 + -, 9 Mod, 10 \\, 11 * /; 5 is Not's), and
// the operator as Binary() takes it; -1 when `t` is none.
int VbProgram::BinaryLevel(const Tok& t, VbOp& op) const {
    if (t.kind == TokKind::kOp) {
        op = t.op;
        switch (t.op) {
            case VbOp::kEqual: case VbOp::kLess: case VbOp::kGreater: case VbOp::kLessOrEqual:
            case VbOp::kGreaterOrEqual: case VbOp::kNotEqual: return 6;
            case VbOp::kJoin: return 7;
            case VbOp::kAdd: case VbOp::kSubtract: return 8;
            case VbOp::kIntegerDivide: return 10;
            case VbOp::kMultiply: case VbOp::kDivide: return 11;
            default: return -1;
        }
    }
    if (t.kind != TokKind::kName) return -1;
    static constexpr std::pair<std::string_view, std::pair<VbOp, int>> kWords[] = {
        {"imp", {VbOp::kImp, 0}}, {"eqv", {VbOp::kEqv, 1}}, {"xor", {VbOp::kXor, 2}}, {"or", {VbOp::kOr, 3}},
        {"and", {VbOp::kAnd, 4}}, {"is", {VbOp::kIs, 6}},  {"mod", {VbOp::kMod, 9}},
    };
    const std::string_view w = names[t.index];
    for (const auto& [word, info] : kWords) {
        if (w == word) {
            op = info.first;
            return info.second;
        }
    }
    return -1;
}

// The operators of `level` and tighter, by precedence climbing: a loop takes
// the operators of one level into one chain, and recursion goes one level
// deeper only, so that its depth is bounded by the number of levels (and by
// the nesting counted in `depth`), never by the chain's length.
ExprPtr VbProgram::ParseBinaryLevel(int level) {
    ExprPtr left = nullptr;
    if (level <= 5 && PeekWord("not")) {
        const Tok op = Peek();
        ++pos;
        Deeper(op, "expressions");
        left = NewExpr(Expr::kUnary, op);
        left->op = VbOp::kNot;
        left->args.push_back(ParseBinaryLevel(5));
        --depth;
    } else {
        left = ParseUnary();
    }
    int chain_level = -1;  // the level of the chain `left` is, while this loop builds it
    for (;;) {
        VbOp op = VbOp::kNone;
        const int op_level = BinaryLevel(Peek(), op);
        if (op_level < level) break;
        const Tok at = Peek();
        ++pos;
        // "text" & "text" and "text" & vbCrLf: the right side is appended to
        // the literal on the left as it is read, with no node made for it.
        if (op == VbOp::kJoin) {
            Expr* last = left->chained && op_level == chain_level ? left->args.back() : left;
            if (last->kind == Expr::kLiteral && last->value.type == VbType::kString && AppendTextOperand(last->value.text)) {
                if (left->chained) chain_level = op_level;
                continue;
            }
        }
        ExprPtr right = ParseBinaryLevel(op_level + 1);
        if (op_level != chain_level) left->chained = false;
        left = Join(std::move(left), at, op, std::move(right));
        chain_level = op_level;
    }
    left->chained = false;
    return left;
}

// When the next token is a string literal or a string constant that nothing
// after it binds more tightly than '&', appends its value to `text`, takes
// it and returns true.
bool VbProgram::AppendTextOperand(std::string& text) {
    const Tok& t = Peek();
    const Tok& after = Peek(1);
    VbOp op = VbOp::kNone;
    if ((after.kind == TokKind::kOp && after.op == VbOp::kPower) || BinaryLevel(after, op) > 7) return false;
    if (t.kind == TokKind::kString) {
        AppendStringValue(t, text);
        ++pos;
        return true;
    }
    if (t.kind != TokKind::kName || name_kinds[t.index] != VbNameKind::kConstant) return false;
    if (after.kind == TokKind::kOp && (after.op == VbOp::kOpenParen || after.op == VbOp::kDot)) return false;
    if (constant_values.size() <= t.index) constant_values.resize(names.size());
    std::optional<VbValue>& known = constant_values[t.index];
    VbValue value;
    if (!known.has_value() && ConstantValue(names[t.index], value)) known = std::move(value);
    if (!known.has_value() || known->type != VbType::kString) return false;
    text += known->text;
    ++pos;
    return true;
}

// `left` op `right`, where `left` is the chain of this precedence read so
// far (a kBinary node this call made) or its first operand.
ExprPtr VbProgram::Join(ExprPtr left, const Tok& at, VbOp op, ExprPtr right) {
    // Joined string literals are one literal: the code's own long joins of
    // text are made into their value once, here.
    const auto is_text = [](const Expr& e) { return e.kind == Expr::kLiteral && e.value.type == VbType::kString; };
    if (op == VbOp::kJoin && is_text(*right)) {
        Expr* last = left->chained ? left->args.back() : left;
        if (is_text(*last) && (!left->chained || left->ops.back() == VbOp::kJoin)) {
            last->value.text += right->value.text;
            return left;
        }
    }
    if (!left->chained) {
        auto e = NewExpr(Expr::kBinary, at);
        e->op = op;
        e->chained = true;
        e->args.push_back(std::move(left));
        left = std::move(e);
    }
    left->at = at.begin;  // a refusal of the whole chain points at its last operator
    left->ops.push_back(op);
    left->op_at.push_back(at.begin);
    left->args.push_back(std::move(right));
    return left;
}

ExprPtr VbProgram::ParseUnary() {
    if (PeekOp(VbOp::kSubtract) || PeekOp(VbOp::kAdd)) {
        const Tok op = Peek();
        ++pos;
        Deeper(op, "expressions");
        ExprPtr operand = ParseUnary();
        --depth;
        if (op.op == VbOp::kSubtract && operand->kind == Expr::kBinary && operand->op == VbOp::kPower) {
            // Microsoft's pages on VBScript give negation and exponentiation in
            // both orders: -2 ^ 2 may be 4 or -4.
            RefuseTok(op, "a '-' before a power ('-2 ^ 2') is not understood: write (-2) ^ 2 or -(2 ^ 2)");
        }
        if (op.op == VbOp::kAdd) return operand;
        auto e = NewExpr(Expr::kUnary, op);
        e->op = VbOp::kSubtract;
        e->args.push_back(std::move(operand));
        return e;
    }
    return ParsePower();
}

ExprPtr VbProgram::ParsePower() {
    ExprPtr left = ParsePrimary();
    while (PeekOp(VbOp::kPower)) {
        const Tok at = Peek();
        ++pos;
        ExprPtr right = nullptr;
        if (PeekOp(VbOp::kSubtract) || PeekOp(VbOp::kAdd)) {
            right = ParseUnary();
        } else {
            right = ParsePrimary();
        }
        left = Join(std::move(left), at, VbOp::kPower, std::move(right));
    }
    left->chained = false;
    return left;
}

void VbProgram::ParseArguments(std::vector<ExprPtr>& args) {
    if (PeekOp(VbOp::kCloseParen)) return;
    for (;;) {
        if (PeekOp(VbOp::kComma) || PeekOp(VbOp::kCloseParen)) RefuseTok(Peek(), "an argument left out is not understood");
        args.push_back(ParseExpression());
        if (!PeekOp(VbOp::kComma)) return;
        ++pos;
    }
}

void VbProgram::ParseCallArguments(std::vector<ExprPtr>& args) {
    const Tok open = Peek();
    ++pos;
    Deeper(open, "parentheses");
    ParseArguments(args);
    --depth;
    ExpectOp(VbOp::kCloseParen, "')'");
}

ExprPtr VbProgram::ParsePrimary() {
    const Tok t = Peek();
    switch (t.kind) {
        case TokKind::kNumber: {
            ++pos;
            auto e = NewExpr(Expr::kLiteral, t);
            e->value = numbers[t.index];
            return e;
        }
        case TokKind::kString: {
            ++pos;
            auto e = NewExpr(Expr::kLiteral, t);
            e->value.type = VbType::kString;
            e->value.text.reserve(t.end - t.begin - 2);
            AppendStringValue(t, e->value.text);
            return e;
        }
        case TokKind::kOp:
            if (t.op == VbOp::kOpenParen) {
                ++pos;
                Deeper(t, "parentheses");
                ExprPtr inner = ParseExpression();
                --depth;
                ExpectOp(VbOp::kCloseParen, "')'");
                if (inner->kind == Expr::kLiteral) return inner;  // ("text") is "text"
                auto e = NewExpr(Expr::kParen, t);
                e->args.push_back(inner);
                return e;
            }
            break;
        case TokKind::kName:
            break;
        case TokKind::kDate:
            RefuseTok(t, "dates are not understood");
        default:
            RefuseTok(t, "expected a value, found " + Describe(t));
    }
    if (t.kind != TokKind::kName) RefuseTok(t, "expected a value, found " + Describe(t));
    const std::string_view w = names[t.index];
    ++pos;
    if (w == "true" || w == "false") {
        auto e = NewExpr(Expr::kLiteral, t);
        e->value = VbValue::Boolean(w == "true");
        return e;
    }
    if (w == "empty" || w == "null" || w == "nothing") {
        auto e = NewExpr(Expr::kLiteral, t);
        if (w == "null") e->value = VbValue::Null();
        if (w == "nothing") e->value.type = VbType::kNothing;
        return e;
    }
    if (name_kinds[t.index] == VbNameKind::kReserved) RefuseTok(t, "unsupported expression " + Describe(t));
    // A constant of VBScript is never a variable or a procedure: its value
    // is known here (once for each name).
    if (name_kinds[t.index] == VbNameKind::kConstant && !PeekOp(VbOp::kOpenParen) && !PeekOp(VbOp::kDot)) {
        if (constant_values.size() <= t.index) constant_values.resize(names.size());
        std::optional<VbValue>& known = constant_values[t.index];
        VbValue value;
        if (!known.has_value() && ConstantValue(names[t.index], value)) known = std::move(value);
        if (known.has_value()) {
            auto e = NewExpr(Expr::kLiteral, t);
            e->value = *known;
            return e;
        }
    }
    auto e = NewExpr(Expr::kName, t);
    e->name = w;
    e->shown = std::string(TextOf(t));
    if (PeekOp(VbOp::kDot) && Peek().begin == t.end) {
        ++pos;
        const Tok member = Peek();
        if (member.kind != TokKind::kName) RefuseTok(member, "expected a member's name after '.', found " + Describe(member));
        ++pos;
        e->kind = Expr::kMember;
        e->object = w;
        e->name = names[member.index];
        e->shown += "." + std::string(TextOf(member));
    }
    if (PeekOp(VbOp::kOpenParen)) {
        ParseCallArguments(e->args);
        e->call = true;
        if (PeekOp(VbOp::kOpenParen)) RefuseTok(Peek(), "an index after a call is not understood");
    }
    if (PeekOp(VbOp::kDot) && e->kind == Expr::kName) RefuseTok(t, "unsupported call '" + e->shown + ".' (objects are not understood)");
    return e;
}

}  // namespace quillvane
