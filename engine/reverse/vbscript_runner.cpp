// SPDX-License-Identifier: GPL-3.0-or-later
// The runner: the tree is run over VbValues. Blocks, calls and the
// operands of a chain are visited by loops or by recursion bounded by
// kMaxRunDepth, kMaxCallDepth and the stack budget (reverse_limits.h).
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "engine/common/vbscript_words.h"
#include "engine/reverse/vbscript_builtins.h"
#include "engine/forward/line_join.h"
#include "engine/reverse/vbscript_program.h"

namespace quillvane {

namespace {

struct EndSignal {};

bool AllJoins(const std::vector<VbOp>& ops) {
    return std::all_of(ops.begin(), ops.end(), [](VbOp op) { return op == VbOp::kJoin; });
}

}  // namespace

Var* VbProgram::Lookup(const std::string& name) {
    if (!frames.empty()) {
        const auto it = frames.back()->names.find(name);
        if (it != frames.back()->names.end()) return it->second;
    }
    const auto it = global_index.find(name);
    return it == global_index.end() ? nullptr : &globals[it->second];
}

Var* VbProgram::NewVariable(const std::string& name, const std::string& shown, bool local) {
    if (local && !frames.empty()) {
        Frame& f = *frames.back();
        f.locals.emplace_back();
        Var* v = &f.locals.back();
        v->shown = shown;
        f.names[name] = v;
        return v;
    }
    globals.emplace_back();
    ++globals_made;
    globals.back().shown = shown;
    global_index[name] = globals.size() - 1;
    global_order.push_back(name);
    return &globals.back();
}

Var& VbProgram::VariableFor(const Expr& e, bool for_assignment) {
    if (Var* v = LookupName(e)) return *v;
    if (procedures.count(e.name) != 0) Refuse(e.file, e.at, "cannot assign to the procedure '" + e.shown + "'");
    switch (LookUpWord(e.name).kind) {
        case VbNameKind::kReserved:
        case VbNameKind::kObject:
            Refuse(e.file, e.at, "cannot assign to '" + e.shown + "'");
        case VbNameKind::kConstant:
            Refuse(e.file, e.at, "cannot assign to '" + e.shown + "': it is a VBScript constant");
        case VbNameKind::kFunction:
            if (for_assignment) {
                Refuse(e.file, e.at, "cannot assign to '" + e.shown + "': it is a VBScript function (declare it with Dim first)");
            }
            break;
        case VbNameKind::kFree:
            break;
    }
    if (option_explicit) Refuse(e.file, e.at, "'" + e.shown + "' is not declared (Option Explicit is on)");
    return *NewVariable(e.name, e.shown, !frames.empty());
}

VbValue& VbProgram::Element(VbValue& array, const std::vector<ExprPtr>& indexes) {
    if (array.type != VbType::kArray || !array.array) VbRuntimeError("Type mismatch");
    std::vector<int32_t> at;
    at.reserve(indexes.size());
    for (const ExprPtr& index : indexes) at.push_back(ToLong(Eval(*index)));
    VbArray& a = *array.array;
    if (at.size() != a.upper.size() || at.empty()) VbRuntimeError("Subscript out of range");
    std::size_t flat = 0;
    for (std::size_t d = at.size(); d-- > 0;) {
        if (at[d] < 0 || at[d] > a.upper[d]) VbRuntimeError("Subscript out of range");
        flat = flat * (static_cast<std::size_t>(a.upper[d]) + 1) + static_cast<std::size_t>(at[d]);
    }
    return a.items[flat];
}

bool VbProgram::Condition(const Expr& e) {
    const VbValue v = Eval(e);
    cur_file = e.file;
    cur_at = e.at;
    if (v.type == VbType::kNull) VbUnsure("a condition that is Null is not understood");
    return ToBoolean(v);
}

void VbProgram::RefuseServer(const Expr& e) {
    std::string shown = e.shown;
    if (!e.name.empty() && e.kind != Expr::kMember && e.call) shown += "(...)";
    const std::string& o = e.object;
    if (o == "request") Refuse(e.file, e.at, "the page reads " + shown + ", which only a server request can give");
    if (o == "session") Refuse(e.file, e.at, "the page uses " + shown + ", which only a server session can give");
    if (o == "application") Refuse(e.file, e.at, "the page uses " + shown + ", which only the server's application can give");
    if (o == "server" && e.name == "mappath") {
        Refuse(e.file, e.at, "the page calls Server.MapPath, which only the server can answer");
    }
    if (o == "server" && e.name == "createobject") {
        Refuse(e.file, e.at, MadeObjectMessage("Server.CreateObject"));
    }
    Refuse(e.file, e.at, "unsupported call '" + shown + "'");
}

VbValue VbProgram::EvalMember(const Expr& e) {
    if (e.object == "server" && (e.name == "htmlencode" || e.name == "urlencode")) {
        if (e.args.size() != 1) Refuse(e.file, e.at, "VBScript runtime error: Wrong number of arguments or invalid property assignment: '" + e.shown + "'");
        const VbValue v = Eval(*e.args[0]);
        cur_file = e.file;
        cur_at = e.at;
        if (v.type == VbType::kNull || v.type == VbType::kEmpty) VbUnsure(e.shown + " of Null or Empty is not understood");
        const std::string s = ToText(v);
        Ascii(s, e.name == "htmlencode" ? "Server.HTMLEncode" : "Server.URLEncode");
        std::string out;
        static constexpr char kHex[] = "0123456789ABCDEF";
        for (const char c : s) {
            if (e.name == "htmlencode") {
                if (c == '<') out += "&lt;";
                else if (c == '>') out += "&gt;";
                else if (c == '&') out += "&amp;";
                else if (c == '"') out += "&quot;";
                else out += c;
            } else if (IsAsciiLetter(c) || IsAsciiDigit(c)) {
                out += c;
            } else if (c == ' ') {
                out += '+';
            } else {
                out += '%';
                out += kHex[static_cast<unsigned char>(c) >> 4];
                out += kHex[c & 15];
            }
        }
        Count(out.size());
        return VbValue::String(std::move(out));
    }
    const VbNameKind kind = LookUpWord(e.object).kind;
    if (kind == VbNameKind::kObject) RefuseServer(e);
    Refuse(e.file, e.at, "unsupported call '" + e.shown + "' (objects are not understood)");
}

VbValue VbProgram::EvalName(const Expr& e) {
    if (!frames.empty() && frames.back()->procedure->function && e.name == frames.back()->procedure->name && !e.call) {
        Refuse(e.file, e.at, "reading the Function's own name '" + e.shown + "' inside it is not understood");
    }
    if (Var* v = LookupName(e)) {
        if (v->const_pending) Refuse(e.file, e.at, "'" + e.shown + "' is read before its Const statement; not understood");
        if (!e.call) return v->value;
        cur_file = e.file;
        cur_at = e.at;
        if (v->value.type != VbType::kArray) {
            VbRuntimeError("Type mismatch: '" + e.shown + "'");
        }
        return Element(v->value, e.args);
    }
    const auto p = procedures.find(e.name);
    if (p != procedures.end()) {
        if (!p->second->function) Refuse(e.file, e.at, "the Sub '" + e.shown + "' gives no value");
        return CallProcedure(*p->second, e, e.args);
    }
    if (const FnInfo* info = BuiltIn(e.name)) {
        if (e.args.size() < info->min || e.args.size() > info->max) {
            Refuse(e.file, e.at, "VBScript runtime error: Wrong number of arguments or invalid property assignment: '" + e.shown + "'");
        }
        std::vector<VbValue> args;
        args.reserve(e.args.size());
        for (const ExprPtr& a : e.args) args.push_back(Eval(*a));
        cur_file = e.file;
        cur_at = e.at;
        return CallBuiltIn(e, args);
    }
    VbValue constant;
    if (ConstantValue(e.name, constant)) {
        if (e.call) Refuse(e.file, e.at, "VBScript runtime error: Type mismatch: '" + e.shown + "'");
        return constant;
    }
    const std::string& n = e.name;
    switch (LookUpWord(n).kind) {
        case VbNameKind::kConstant:
            Refuse(e.file, e.at, "unsupported constant '" + e.shown + "'");
        case VbNameKind::kObject: {
            Expr probe;
            probe.kind = Expr::kName;
            probe.file = e.file;
            probe.at = e.at;
            probe.object = n;
            probe.shown = e.shown;
            probe.name = n;
            probe.call = e.call;
            RefuseServer(probe);
        }
        case VbNameKind::kFunction:
            if (n == "now" || n == "date" || n == "time" || n == "timer") {
                Refuse(e.file, e.at, "the page reads the clock (" + e.shown + "), which only a server can give when it runs the page");
            }
            if (n == "rnd" || n == "randomize") {
                Refuse(e.file, e.at, "the page draws a random number (" + e.shown + "), which only a server can give when it runs the page");
            }
            if (n == "createobject" || n == "getobject") {
                Refuse(e.file, e.at, MadeObjectMessage(e.shown));
            }
            if (n == "eval" || n == "execute" || n == "executeglobal") {
                Refuse(e.file, e.at, "the page runs code built at run time (" + e.shown + "), which is not read here");
            }
            Refuse(e.file, e.at, "unsupported function '" + e.shown + "'");
        case VbNameKind::kReserved:
            Refuse(e.file, e.at, "unsupported expression '" + e.shown + "'");
        case VbNameKind::kFree:
            break;
    }
    if (e.call) Refuse(e.file, e.at, "VBScript runtime error: Type mismatch: '" + e.shown + "' (no such function)");
    if (option_explicit) Refuse(e.file, e.at, "'" + e.shown + "' is not declared (Option Explicit is on)");
    return NewVariable(e.name, e.shown, !frames.empty())->value;
}

VbValue VbProgram::Eval(const Expr& e) {
    switch (e.kind) {
        case Expr::kLiteral:
            return e.value;
        case Expr::kParen:
            return Eval(*e.args[0]);
        case Expr::kName:
            return EvalName(e);
        case Expr::kMember:
            return EvalMember(e);
        case Expr::kUnary: {
            VbValue v = Eval(*e.args[0]);
            cur_file = e.file;
            cur_at = e.at;
            return e.op == VbOp::kSubtract ? Negate(v) : Not(v);
        }
        case Expr::kBinary: {
            VbValue a = Eval(*e.args[0]);
            VbValue operand;
            for (std::size_t i = 0; i < e.ops.size(); ++i) {
                const Expr& arg = *e.args[i + 1];
                if (arg.kind != Expr::kLiteral) operand = Eval(arg);
                const VbValue& b = arg.kind == Expr::kLiteral ? arg.value : operand;
                cur_file = e.file;
                cur_at = e.op_at[i];
                const VbOp op = e.ops[i];
                if (op == VbOp::kIs) {
                    if (a.type != VbType::kNothing || b.type != VbType::kNothing) VbRuntimeError("Object required");
                    a = VbValue::Boolean(true);
                } else if (op == VbOp::kJoin && a.type == VbType::kString && b.type != VbType::kNull) {
                    // The common case: appended to the left side where it stands.
                    if (b.type == VbType::kString) {
                        Count(b.text.size());
                        a.text += b.text;
                    } else {
                        const std::string right = ToText(b);
                        Count(right.size());
                        a.text += right;
                    }
                } else {
                    a = Binary(op, a, b);
                    if (a.type == VbType::kString) Count(a.text.size());
                }
            }
            return a;
        }
    }
    return {};
}

void VbProgram::Assign(const Expr& target, VbValue value) {
    if (!frames.empty() && frames.back()->procedure->function && target.name == frames.back()->procedure->name) {
        if (target.call) Refuse(target.file, target.at, "unsupported assignment to '" + target.shown + "(...)'");
        frames.back()->result.value = CopyValue(value);
        return;
    }
    Var& v = VariableFor(target, true);
    cur_file = target.file;
    cur_at = target.at;
    if (v.constant) VbRuntimeError("Illegal assignment: '" + target.shown + "'");
    if (v.element) VbUnsure("assigning to a ByRef parameter that was given an array element is not understood");
    if (target.call) {
        if (v.value.type != VbType::kArray) VbRuntimeError("Type mismatch: '" + target.shown + "'");
        Element(v.value, target.args) = CopyValue(value);
        return;
    }
    if (v.value.type == VbType::kArray && v.value.array && v.value.array->fixed) {
        VbRuntimeError("This array is fixed or temporarily locked: '" + target.shown + "'");
    }
    v.value = CopyValue(value);
    if (!v.assigned && frames.empty()) {
        v.assigned = true;
        v.first_file = target.file;
        v.first_at = target.at;
    }
}

VbValue VbProgram::CallProcedure(const Procedure& p, const Expr& call, const std::vector<ExprPtr>& args) {
    if (args.size() != p.params.size()) {
        Refuse(call.file, call.at, "VBScript runtime error: Wrong number of arguments or invalid property assignment: '" + call.shown + "'");
    }
    if (call_depth >= kMaxCallDepth) {
        Refuse(call.file, call.at, "procedures call each other more than " + std::to_string(kMaxCallDepth) + " deep");
    }
    Frame frame;
    frame.procedure = &p;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const Param& param = p.params[i];
        const Expr& a = *args[i];
        if (!param.by_value && a.kind == Expr::kName && !a.call && procedures.count(a.name) == 0 &&
            (Lookup(a.name) != nullptr || (LookUpWord(a.name).kind == VbNameKind::kFree && !ConstantValue(a.name, frame.result.value)))) {
            Var* v = Lookup(a.name);
            if (v == nullptr) v = &VariableFor(a, false);
            if (!v->constant && !v->const_pending) {
                frame.names[param.name] = v;
                continue;
            }
        }
        frame.locals.emplace_back();
        Var& local = frame.locals.back();
        local.value = CopyValue(Eval(a));
        local.declared = true;
        local.element = !param.by_value && a.kind == Expr::kName && a.call && Lookup(a.name) != nullptr &&
                        Lookup(a.name)->value.type == VbType::kArray;
        frame.names[param.name] = &local;
    }
    frame.result = Var();
    for (const std::string& name : p.dims) {
        frame.locals.emplace_back();
        frame.locals.back().declared = true;
        frame.names[name] = &frame.locals.back();
    }
    for (const std::string& name : p.consts) {
        frame.locals.emplace_back();
        frame.locals.back().const_pending = true;
        frame.names[name] = &frame.locals.back();
    }
    frames.push_back(&frame);
    ++call_depth;
    CheckStack();
    RunBlock(p.body);
    --call_depth;
    frames.pop_back();
    return std::move(frame.result.value);
}

// Whether evaluating `e` might read or change `name`: it names it, or calls
// a procedure of the page.
bool VbProgram::CallsAProcedure(const Expr& e, const std::string& name) const {
    if (e.kind == Expr::kName && (e.name == name || procedures.count(e.name) != 0)) return true;
    for (const ExprPtr& a : e.args) {
        if (a && CallsAProcedure(*a, name)) return true;
    }
    return false;
}

// "s = s & a & b": the pieces are appended to s where it stands, so that a
// page building a string line by line stays linear. Only when nothing on the
// right reads or changes s (it is not named again, and no procedure is
// called) and s holds a string.
bool VbProgram::AppendInPlace(const Stmt& s) {
    const Expr& target = *s.target;
    const Expr& value = *s.value;
    if (target.call || value.kind != Expr::kBinary || !AllJoins(value.ops)) {
        return false;
    }
    const Expr* left = value.args[0];
    if (left->kind != Expr::kName || left->call || left->name != target.name) return false;
    if (!frames.empty() && frames.back()->procedure->name == target.name) return false;
    Var* v = Lookup(target.name);
    if (v == nullptr || v->constant || v->const_pending || v->element || v->value.type != VbType::kString) return false;
    for (std::size_t i = 1; i < value.args.size(); ++i) {
        if (CallsAProcedure(*value.args[i], target.name)) return false;
    }
    for (std::size_t i = 1; i < value.args.size(); ++i) {
        const Expr& piece_expr = *value.args[i];
        VbValue evaluated;
        if (piece_expr.kind != Expr::kLiteral) evaluated = Eval(piece_expr);
        const VbValue& piece_value = piece_expr.kind == Expr::kLiteral ? piece_expr.value : evaluated;
        if (piece_value.type == VbType::kNull) continue;
        cur_file = piece_expr.file;
        cur_at = piece_expr.at;
        const std::string text = piece_value.type == VbType::kString ? std::string() : ToText(piece_value);
        const std::string& piece = piece_value.type == VbType::kString ? piece_value.text : text;
        Count(piece.size());
        v->value.text += piece;
    }
    if (!v->assigned && frames.empty()) {
        v->assigned = true;
        v->first_file = target.file;
        v->first_at = target.at;
    }
    return true;
}

// Response.Write of string literals (in parentheses, or joined by '&'):
// each is appended where it stands, with no value made of it.
bool VbProgram::WriteLiterals(const Expr& value) {
    const Expr* e = &value;
    while (e->kind == Expr::kParen) e = e->args[0];
    const auto is_text = [](const Expr& x) { return x.kind == Expr::kLiteral && x.value.type == VbType::kString; };
    if (is_text(*e)) {
        Write(e->value.text);
        return true;
    }
    if (e->kind != Expr::kBinary || !AllJoins(e->ops)) return false;
    for (const ExprPtr& a : e->args) {
        if (!is_text(*a)) return false;
    }
    cur_file = e->file;
    for (std::size_t i = 0; i < e->args.size(); ++i) {
        if (i > 0) {
            cur_at = e->op_at[i - 1];
            Count(e->args[i]->value.text.size());
        }
        Write(e->args[i]->value.text);
    }
    return true;
}

// Response.Write of statements that the conversion joined, read as one
// literal `text`: counted and written as one, or, where a bound is met,
// statement by statement as they stand, so that the refusal is the same.
void VbProgram::WriteJoined(const Stmt& s, const std::string& text) {
    if (statements + s.joined <= kMaxStatements && written.size() + text.size() <= kMaxWrittenBytes) {
        statements += s.joined;
        Write(text);
        return;
    }
    const std::string_view source = files[s.file].text;
    const std::size_t last = s.end - 1;  // the closing quote
    std::size_t from = s.begin + 1;
    std::size_t done = 0;  // of `text`
    std::size_t length = 0;  // of this statement's piece
    for (std::size_t q = from;; ++q) {
        q = source.find('"', q);
        if (q >= last) break;
        if (source[q + 1] == '"') {
            length += q + 1 - from;
            from = q + 2;
            q = from - 1;
            continue;
        }
        length += q - from + 2;  // and the line break
        Write(std::string_view(text).substr(done, length));
        done += length;
        length = 0;
        const std::size_t statement = q + kResponseWriteLineJoin.find('R');
        if (++statements > kMaxStatements) {
            Refuse(s.file, statement, "the page runs more than " + std::to_string(kMaxStatements) +
                                          " statements (a loop that does not end?)");
        }
        cur_file = s.file;
        cur_at = statement;
        from = q + kResponseWriteLineJoin.size();
        q = from - 1;
    }
    Write(std::string_view(text).substr(done));
}

Flow VbProgram::RunBlock(const Block& block) {
    // Blocks inside blocks inside calls: each is a few frames of this
    // machine's stack, which is bounded (a window's thread has 1 MiB).
    if (++run_depth > kMaxRunDepth) {
        Refuse(cur_file, cur_at, "blocks and procedure calls nested more than " + std::to_string(kMaxRunDepth) +
                                     " deep while the page runs");
    }
    CheckStack();
    for (const auto& s : block) {
        const Flow f = RunStatement(*s);
        if (f != Flow::kNormal) {
            --run_depth;
            return f;
        }
    }
    --run_depth;
    return Flow::kNormal;
}

Flow VbProgram::RunStatement(const Stmt& s) {
    if (++statements > kMaxStatements) {
        Refuse(s.file, s.at, "the page runs more than " + std::to_string(kMaxStatements) +
                                 " statements (a loop that does not end?)");
    }
    cur_file = s.file;
    cur_at = s.at;
    switch (s.kind) {
        case Stmt::kText: {
            const std::string_view text = files[s.file].text.substr(s.begin, s.end - s.begin);
            Count(text.size());
            const bool blank = text.find_first_not_of(" \t\r\n") == std::string_view::npos;
            const bool had = wrote;
            Write(text);
            wrote = had || !blank;
            return Flow::kNormal;
        }
        case Stmt::kWriteJoined: {
            const Expr* e = s.value;
            while (e->kind == Expr::kParen) e = e->args[0];
            WriteJoined(s, e->value.text);
            return Flow::kNormal;
        }
        case Stmt::kWrite: {
            if (WriteLiterals(*s.value)) return Flow::kNormal;
            const VbValue v = Eval(*s.value);
            cur_file = s.value->file;
            cur_at = s.value->at;
            if (v.type == VbType::kNothing && s.value->kind == Expr::kName) {
                Refuse(cur_file, cur_at, "'" + s.value->shown + "' is Nothing, not a string");
            }
            if (v.type == VbType::kNull) VbUnsure("writing Null is not understood");
            if (v.type == VbType::kString) Write(v.text);
            else Write(ToText(v));
            return Flow::kNormal;
        }
        case Stmt::kAssign:
            if (AppendInPlace(s)) return Flow::kNormal;
            Assign(*s.target, Eval(*s.value));
            return Flow::kNormal;
        case Stmt::kSetNothing: {
            Var& v = VariableFor(*s.target, true);
            if (v.constant) VbRuntimeError("Illegal assignment: '" + s.target->shown + "'");
            v.value = VbValue();
            v.value.type = VbType::kNothing;
            return Flow::kNormal;
        }
        case Stmt::kCall: {
            const Expr& t = *s.target;
            const auto p = procedures.find(t.name);
            if (p != procedures.end() && Lookup(t.name) == nullptr) {
                CallProcedure(*p->second, t, t.args);
                return Flow::kNormal;
            }
            if (Lookup(t.name) == nullptr && BuiltIn(t.name) != nullptr) {
                Eval(t);
                return Flow::kNormal;
            }
            if (Lookup(t.name) == nullptr && LookUpWord(t.name).kind == VbNameKind::kFunction) {
                Eval(t);  // refused by name
            }
            Refuse(t.file, t.at, "'" + t.shown + "' is not a Sub or Function of the page");
        }
        case Stmt::kIf:
            for (std::size_t i = 0; i < s.blocks.size(); ++i) {
                if (s.conditions[i] == nullptr || Condition(*s.conditions[i])) return RunBlock(s.blocks[i]);
            }
            return Flow::kNormal;
        case Stmt::kFor:
            return RunFor(s);
        case Stmt::kForEach:
            return RunForEach(s);
        case Stmt::kDo:
        case Stmt::kWhile:
            return RunDo(s);
        case Stmt::kSelect:
            return RunSelect(s);
        case Stmt::kExit:
            return s.exit == ExitOf::kFor ? Flow::kExitFor : s.exit == ExitOf::kDo ? Flow::kExitDo : Flow::kExitProcedure;
        case Stmt::kDim:
            for (const DimItem& item : s.items) {
                Var* v = Lookup(item.name);
                if (v == nullptr) v = NewVariable(item.name, item.shown, !frames.empty());
                v->declared = true;
                if (!item.array || v->value.type == VbType::kArray) continue;
                auto array = std::make_shared<VbArray>();
                std::size_t count = 1;
                for (const ExprPtr& bound : item.bounds) {
                    const int32_t upper = ToLong(Eval(*bound));
                    if (upper < 0) VbUnsure("an array bound below 0 in Dim is not understood");
                    array->upper.push_back(upper);
                    count *= static_cast<std::size_t>(upper) + 1;
                    if (count > kMaxArrayElements) Allocate(count);
                }
                array->fixed = !item.bounds.empty();
                if (item.bounds.empty()) count = 0;
                Allocate(count);
                array->items.resize(count);
                v->value = VbValue();
                v->value.type = VbType::kArray;
                v->value.array = std::move(array);
            }
            return Flow::kNormal;
        case Stmt::kReDim:
            RunReDim(s);
            return Flow::kNormal;
        case Stmt::kErase: {
            const DimItem& item = s.items[0];
            Var* v = Lookup(item.name);
            cur_file = item.file;
            cur_at = item.at;
            if (v == nullptr || v->value.type != VbType::kArray) VbRuntimeError("Type mismatch: 'Erase'");
            VbArray& a = *v->value.array;
            if (a.fixed) {
                for (VbValue& x : a.items) x = VbValue();
            } else {
                a.upper.clear();
                a.items.clear();
            }
            return Flow::kNormal;
        }
        case Stmt::kConst:
            for (const DimItem& item : s.items) {
                Var* v = Lookup(item.name);
                if (v == nullptr) v = NewVariable(item.name, item.shown, !frames.empty());
                v->value = Eval(*item.bounds[0]);
                v->constant = true;
                v->const_pending = false;
                v->declared = true;
            }
            return Flow::kNormal;
        case Stmt::kEnd:
            throw EndSignal{};
        case Stmt::kHeader:
            if (flushed || (!buffered && !written.empty())) {
                Refuse(s.file, s.at, "'" + s.member + "' fails once the headers have been sent");
            }
            if (s.value) {
                const VbValue v = Eval(*s.value);
                if (s.test_first && v.type == VbType::kEmpty) {
                    Refuse(s.value->file, s.value->at, "expected a string, found an empty variable");
                }
                ToText(v);
            }
            for (const DimItem& item : s.items) {
                for (const ExprPtr& a : item.bounds) ToText(Eval(*a));
            }
            return Flow::kNormal;
        case Stmt::kFlush:
            if (!buffered) Refuse(s.file, s.at, "'Response.Flush' fails with buffering off");
            flushed = true;
            return Flow::kNormal;
        case Stmt::kClear:
            if (flushed) VbUnsure("Response.Clear after Response.Flush is not understood");
            written.clear();
            return Flow::kNormal;
        case Stmt::kBuffer:
            // Turning buffering on when it is on changes nothing; any other
            // change needs a page that has written nothing yet.
            if (flushed || (s.until != buffered && !written.empty())) {
                Refuse(s.file, s.at, "'Response.Buffer' fails once the page has written");
            }
            buffered = s.until;
            return Flow::kNormal;
        case Stmt::kNothing:
            return Flow::kNormal;
    }
    return Flow::kNormal;
}

Flow VbProgram::RunFor(const Stmt& s) {
    const VbValue from = Eval(*s.value);
    const VbValue to = Eval(*s.to);
    const VbValue step = s.step ? Eval(*s.step) : VbValue::Integer(1);
    cur_file = s.file;
    cur_at = s.at;
    for (const VbValue* v : {&from, &to, &step}) {
        if (!v->IsNumeric() && v->type != VbType::kEmpty) VbUnsure("a For loop over values that are not numbers is not understood");
    }
    const bool down = ToNumber(step) < 0;
    Assign(*s.target, from);
    for (;;) {
        if (++statements > kMaxStatements) {
            Refuse(s.file, s.at, "the page runs more than " + std::to_string(kMaxStatements) +
                                     " statements (a loop that does not end?)");
        }
        Var& counter = VariableFor(*s.target, true);
        cur_file = s.file;
        cur_at = s.at;
        const int c = Compare(counter.value, to);
        if (down ? c < 0 : c > 0) break;
        const Flow f = RunBlock(s.blocks[0]);
        if (f == Flow::kExitFor) break;
        if (f != Flow::kNormal) return f;
        Var& again = VariableFor(*s.target, true);
        cur_file = s.file;
        cur_at = s.at;
        again.value = Binary(VbOp::kAdd, again.value, step);
    }
    return Flow::kNormal;
}

Flow VbProgram::RunForEach(const Stmt& s) {
    const VbValue list = Eval(*s.value);
    cur_file = s.value->file;
    cur_at = s.value->at;
    if (list.type != VbType::kArray) VbRuntimeError("Object not a collection");
    if (list.array->upper.empty()) VbUnsure("For Each over an array without elements is not understood");
    const std::vector<VbValue> items = list.array->items;
    for (const VbValue& item : items) {
        Assign(*s.target, item);
        const Flow f = RunBlock(s.blocks[0]);
        if (f == Flow::kExitFor) break;
        if (f != Flow::kNormal) return f;
    }
    return Flow::kNormal;
}

Flow VbProgram::RunDo(const Stmt& s) {
    const bool is_while = s.kind == Stmt::kWhile;
    for (;;) {
        if (++statements > kMaxStatements) {
            Refuse(s.file, s.at, "the page runs more than " + std::to_string(kMaxStatements) +
                                     " statements (a loop that does not end?)");
        }
        if ((is_while || s.test_first) && s.value) {
            const bool c = Condition(*s.value);
            if (s.until ? c : !c) break;
        }
        const Flow f = RunBlock(s.blocks[0]);
        if (f == Flow::kExitDo && !is_while) break;
        if (f != Flow::kNormal) return f;
        if (!is_while && !s.test_first && s.value) {
            const bool c = Condition(*s.value);
            if (s.until ? c : !c) break;
        }
    }
    return Flow::kNormal;
}

Flow VbProgram::RunSelect(const Stmt& s) {
    const VbValue v = Eval(*s.value);
    for (const CaseClause& clause : s.cases) {
        bool match = clause.is_else;
        for (const CaseTest& test : clause.tests) {
            const VbValue low = Eval(*test.low);
            cur_file = test.low->file;
            cur_at = test.low->at;
            if (test.is_op != VbOp::kNone) {
                const VbValue r = Binary(test.is_op, v, low);
                if (r.type == VbType::kNull) VbUnsure("Select Case on Null is not understood");
                match = r.boolean;
            } else if (test.high) {
                const VbValue high = Eval(*test.high);
                const int a = Compare(v, low);
                const int b = Compare(v, high);
                if (a == 2 || b == 2) VbUnsure("Select Case on Null is not understood");
                match = a >= 0 && b <= 0;
            } else {
                const int c = Compare(v, low, false);
                if (c == 2) VbUnsure("Select Case on Null is not understood");
                match = c == 0;
            }
            if (match) break;
        }
        if (match) return RunBlock(clause.body);
    }
    return Flow::kNormal;
}

void VbProgram::RunReDim(const Stmt& s) {
    for (const DimItem& item : s.items) {
        Expr name;
        name.kind = Expr::kName;
        name.file = item.file;
        name.at = item.at;
        name.name = item.name;
        name.shown = item.shown;
        std::vector<int32_t> upper;
        std::size_t count = 1;
        for (const ExprPtr& bound : item.bounds) {
            const VbValue b = Eval(*bound);
            cur_file = bound->file;
            cur_at = bound->at;
            const int32_t u = ToLong(b);
            if (u < -1) VbRuntimeError("Subscript out of range");
            upper.push_back(u);
            count *= static_cast<std::size_t>(u + 1);
            if (count > kMaxArrayElements) Allocate(count);
        }
        Allocate(count);
        Var* v = Lookup(item.name);
        if (v == nullptr) {
            if (option_explicit) Refuse(item.file, item.at, "'" + item.shown + "' is not declared (Option Explicit is on)");
            v = &VariableFor(name, true);
        }
        cur_file = item.file;
        cur_at = item.at;
        if (v->constant) VbRuntimeError("Illegal assignment: '" + item.shown + "'");
        if (v->value.type == VbType::kArray && v->value.array->fixed) {
            VbRuntimeError("This array is fixed or temporarily locked: '" + item.shown + "'");
        }
        auto array = std::make_shared<VbArray>();
        array->upper = upper;
        array->items.resize(count);
        if (s.preserve) {
            if (v->value.type != VbType::kArray) {
                if (v->value.type != VbType::kEmpty) VbRuntimeError("Type mismatch: '" + item.shown + "'");
                VbUnsure("ReDim Preserve of a variable that is not yet an array is not understood");
            }
            const VbArray& old = *v->value.array;
            if (!old.upper.empty()) {
                if (old.upper.size() != upper.size()) VbRuntimeError("Subscript out of range");
                for (std::size_t d = 0; d + 1 < upper.size(); ++d) {
                    if (old.upper[d] != upper[d]) VbRuntimeError("Subscript out of range");
                }
                // Only the last bound changes: the elements keep their flat places.
                const std::size_t keep = std::min(old.items.size(), array->items.size());
                for (std::size_t i = 0; i < keep; ++i) array->items[i] = old.items[i];
            }
        }
        v->value = VbValue();
        v->value.type = VbType::kArray;
        v->value.array = std::move(array);
    }
}

void VbProgram::Execute() {
    char base = 0;
    stack_start = &base;
    for (const std::string& name : global_dims) {
        Var* v = NewVariable(name, shown_names[name], false);
        v->declared = true;
    }
    for (const std::string& name : global_consts) {
        NewVariable(name, shown_names[name], false)->const_pending = true;
    }
    try {
        try {
            RunBlock(main);
        } catch (const ReverseError& error) {
            // A value refused where it was being made.
            if (!error.located) Refuse(cur_file, cur_at, error.message);
            throw;
        }
    } catch (const EndSignal&) {
    }
}

}  // namespace quillvane
