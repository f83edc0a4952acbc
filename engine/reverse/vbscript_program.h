// SPDX-License-Identifier: GPL-3.0-or-later
// The interpreter's state, shared by its parts: the tokens
// (vbscript_lexer.cpp), the tree (vbscript_parser.cpp and
// vbscript_expressions.cpp), the run (vbscript_runner.cpp) and the built-in
// functions (vbscript_builtins.cpp). Only those files include it.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/common/ascii.h"
#include "engine/common/vbscript_words.h"
#include "engine/reverse/reverse_error.h"
#include "engine/reverse/reverse_limits.h"
#include "engine/reverse/vbscript_interpreter.h"
#include "engine/reverse/vbscript_tokens.h"
#include "engine/reverse/vbscript_tree.h"
#include "engine/reverse/vbscript_value.h"

namespace quillvane {

// The refusal of a call that makes an object (CreateObject, GetObject,
// Server.CreateObject), shown as the page writes it.
inline std::string MadeObjectMessage(std::string_view shown) {
    return "the page calls " + std::string(shown) + ": the objects a server makes are not read here";
}

struct Var {
    VbValue value;
    std::string shown;
    bool declared = false;
    bool constant = false;
    bool const_pending = false;  // a Const not yet run
    bool assigned = false;
    bool element = false;  // a ByRef parameter given an array element
    std::size_t first_file = 0;
    std::size_t first_at = 0;
};

struct Frame {
    const Procedure* procedure = nullptr;
    std::unordered_map<std::string, Var*> names;
    std::deque<Var> locals;
    Var result;
};

enum class Flow : uint8_t { kNormal, kExitFor, kExitDo, kExitProcedure, kEnd };

struct SourceText {
    std::string name;
    std::string_view text;
};

struct VbProgram {
    std::vector<SourceText> files;
    std::vector<Tok> tokens;
    NodePool<Expr> expr_pool;  // the tree's nodes
    NodePool<Stmt> stmt_pool;
    std::vector<std::string> names;    // the lower-case text of kName tokens, each once
    std::vector<VbNameKind> name_kinds;  // what VBScript makes of each of `names`
    std::vector<std::optional<VbValue>> constant_values;  // a constant's value, by name, once read
    // An open-addressed table of the names' indexes plus one (0: free), by a
    // hash of their lower-case bytes: looking a name up makes no string.
    std::vector<uint32_t> name_slots = std::vector<uint32_t>(1024, 0);
    std::size_t rem_name = NameIndex("rem");

    // Names of up to 8 bytes as last spelt, by their bytes: code repeats
    // its names as it first wrote them, and these need no hash.
    struct SpeltName {
        uint64_t bytes = 0;
        uint32_t index = 0;  // plus one; 0: none
    };
    std::array<SpeltName, 256> spelt{};

    // The index in `names` of a name (letters, digits, '_') in any case.
    std::size_t NameIndex(std::string_view name) {
        if (name.size() > 8) return InternName(name);
        uint64_t bytes = 0;
        std::memcpy(&bytes, name.data(), name.size());
        SpeltName& seen = spelt[((bytes * 0x9E3779B97F4A7C15ull) >> 56) & 255];
        if (seen.index != 0 && seen.bytes == bytes) return seen.index - 1;
        const std::size_t index = InternName(name);
        seen = SpeltName{bytes, static_cast<uint32_t>(index + 1)};
        return index;
    }

    std::size_t InternName(std::string_view name) {
        uint32_t hash = 2166136261u;
        for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c | 0x20)) * 16777619u;
        const std::size_t mask = name_slots.size() - 1;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const uint32_t entry = name_slots[slot];
            if (entry == 0) break;
            const std::string& known = names[entry - 1];
            if (known.size() == name.size() &&
                std::equal(name.begin(), name.end(), known.begin(),
                           [](char a, char b) { return AsciiLower(a) == b; })) {
                return entry - 1;
            }
        }
        std::string lower(name);
        for (char& c : lower) c = AsciiLower(c);
        names.push_back(std::move(lower));
        name_kinds.push_back(LookUpScannedName(names.back()).kind);
        if (2 * names.size() > name_slots.size()) {
            std::vector<uint32_t> grown(2 * name_slots.size(), 0);
            for (std::size_t i = 0; i < names.size(); ++i) {
                uint32_t h = 2166136261u;
                for (const char c : names[i]) h = (h ^ static_cast<unsigned char>(c | 0x20)) * 16777619u;
                std::size_t slot = h & (grown.size() - 1);
                while (grown[slot] != 0) slot = (slot + 1) & (grown.size() - 1);
                grown[slot] = static_cast<uint32_t>(i + 1);
            }
            name_slots = std::move(grown);
        } else {
            std::size_t slot = hash & mask;
            while (name_slots[slot] != 0) slot = (slot + 1) & mask;
            name_slots[slot] = static_cast<uint32_t>(names.size());
        }
        return names.size() - 1;
    }
    std::vector<VbValue> numbers;

    // Parsing.
    std::size_t pos = 0;
    int depth = 0;
    int loops_for = 0;
    int loops_do = 0;
    Procedure* in_procedure = nullptr;
    std::vector<std::string> with_objects;
    bool option_explicit = false;
    bool had_statement = false;
    Block main;
    std::unordered_map<std::string, std::unique_ptr<Procedure>> procedures;
    std::vector<std::string> global_dims;
    std::vector<std::string> global_consts;
    std::unordered_map<std::string, std::string> shown_names;  // as first declared

    // Running.
    std::string written;
    bool wrote = false;
    bool flushed = false;
    bool buffered = true;  // Response.Buffer
    std::size_t statements = 0;
    std::size_t built = 0;
    std::size_t allocated = 0;
    int call_depth = 0;
    int run_depth = 0;
    const char* stack_start = nullptr;  // a local of Execute: the stack grows down from here

    // Refuses before the run's frames take more than kStackBudget bytes.
    void CheckStack() const {
        char here = 0;
        const char* at = &here;
        if (stack_start != nullptr && at < stack_start &&
            static_cast<std::size_t>(stack_start - at) > kStackBudget) {
            Refuse(cur_file, cur_at, "the page nests its calls more deeply than this tool's stack allows");
        }
    }
    std::unordered_map<std::string, std::size_t> global_index;
    std::deque<Var> globals;
    std::size_t globals_made = 1;  // counts the page's variables made, from 1
    // Lookup(e.name), remembered in `e` outside procedures.
    Var* LookupName(const Expr& e) {
        if (!frames.empty()) return Lookup(e.name);
        if (e.global_made == globals_made) return e.global;
        Var* v = Lookup(e.name);
        e.global = v;
        e.global_made = globals_made;
        return v;
    }
    std::vector<std::string> global_order;
    std::vector<Frame*> frames;
    uint32_t cur_file = 0;
    std::size_t cur_at = 0;
    std::vector<VbVariable> variables;

    // ---- refusals ----
    [[noreturn]] void Refuse(uint32_t file, std::size_t at, std::string message) const {
        ReverseError error(at, std::move(message));
        const SourceText& source = files[file];
        const LineColumn where = LineColumnAt(source.text, at);
        error.located = true;
        error.file = source.name;
        error.line = where.line;
        error.column = where.column;
        throw error;
    }
    [[noreturn]] void RefuseTok(const Tok& t, std::string message) const { Refuse(t.file, t.begin, std::move(message)); }
    // One level deeper in what the author nests ("expressions",
    // "parentheses", "statements"), refused at `at` past kMaxNesting; the
    // caller steps back out with --depth.
    void Deeper(const Tok& at, const char* what) {
        if (++depth > kMaxNesting) {
            RefuseTok(at, std::string(what) + " nested more than " + std::to_string(kMaxNesting) + " deep");
        }
    }

    std::string_view TextOf(const Tok& t) const { return files[t.file].text.substr(t.begin, t.end - t.begin); }

    std::string Describe(const Tok& t) const {
        switch (t.kind) {
            case TokKind::kString: return "a string literal";
            case TokKind::kDate: return "'" + std::string(TextOf(t)) + "'";
            case TokKind::kLineEnd:
                // A block's end is a line end of zero width at its "%>".
                if (t.begin == t.end && files[t.file].text.substr(t.begin, 2) == "%>") return "'%>'";
                return t.begin == t.end ? "the end of the code" : "the end of the line";
            case TokKind::kColon: return "':'";
            case TokKind::kText: return "page text";
            case TokKind::kWrite: return "'<%='";
            case TokKind::kScript: return "'<script runat=\"server\">'";
            case TokKind::kScriptEnd: return "'</script>'";
            case TokKind::kEnd: return "the end of the page";
            default:
                if (t.kind == TokKind::kOp && t.op == VbOp::kApostrophe) return "\"'\"";
                return "'" + std::string(TextOf(t).substr(0, 40)) + "'";
        }
    }

    // ---- the tokens ----
    void Push(TokKind kind, uint32_t file, std::size_t begin, std::size_t end, VbOp op = VbOp::kNone, std::size_t index = 0) {
        Tok t;
        t.kind = kind;
        t.file = file;
        t.begin = begin;
        t.end = end;
        t.op = op;
        t.index = index;
        tokens.push_back(t);
    }

    void Lex(uint32_t file, std::size_t begin, std::size_t end, bool in_block, bool comments);
    void LexNumber(uint32_t file, std::size_t& i, std::size_t end);
    std::size_t CloseLiteral(uint32_t file, std::size_t open, std::size_t end, bool in_block, bool& doubled) const;
    bool TextJoinMayStart() const;
    bool WriteJoinMayStart() const;
    void AppendStringValue(const Tok& t, std::string& out) const;
    void WriteJoined(const Stmt& s, const std::string& text);

    // ---- parsing ----
    const Tok& Peek(std::size_t ahead = 0) const {
        const std::size_t i = std::min(pos + ahead, tokens.size() - 1);
        return tokens[i];
    }
    bool IsWordTok(const Tok& t, std::string_view word) const {
        return t.kind == TokKind::kName && names[t.index] == word;
    }
    bool PeekWord(std::string_view word, std::size_t ahead = 0) const { return IsWordTok(Peek(ahead), word); }
    bool PeekOp(VbOp op) const { return Peek().kind == TokKind::kOp && Peek().op == op; }
    bool AtStatementEnd() const {
        const TokKind k = Peek().kind;
        return k == TokKind::kLineEnd || k == TokKind::kColon || k == TokKind::kEnd;
    }
    void ExpectOp(VbOp op, const char* shown) {
        if (!PeekOp(op)) RefuseTok(Peek(), std::string("expected ") + shown + ", found " + Describe(Peek()));
        ++pos;
    }
    void ExpectWord(std::string_view word, const char* shown) {
        if (!PeekWord(word)) RefuseTok(Peek(), std::string("expected '") + shown + "', found " + Describe(Peek()));
        ++pos;
    }
    void ExpectStatementEnd() {
        if (!AtStatementEnd()) RefuseTok(Peek(), "expected the end of the statement, found " + Describe(Peek()));
    }
    void ExpectLineEnd(const char* after) {
        if (Peek().kind != TokKind::kLineEnd && Peek().kind != TokKind::kColon) {
            RefuseTok(Peek(), std::string("expected the end of the line after '") + after + "', found " +
                                  Describe(Peek()));
        }
    }

    void ParseScript();
    void ParseScriptBlock();
    Block ParseBlock();
    void SkipSeparators() {
        while (Peek().kind == TokKind::kLineEnd || Peek().kind == TokKind::kColon) ++pos;
    }
    StmtPtr ParseStatement();
    StmtPtr NewStmt(Stmt::Kind kind, const Tok& at) {
        Stmt* s = stmt_pool.New();
        s->kind = kind;
        s->file = at.file;
        s->at = at.begin;
        return s;
    }
    StmtPtr ParseIf(const Tok& at);
    StmtPtr ParseFor(const Tok& at);
    StmtPtr ParseDo(const Tok& at);
    StmtPtr ParseWhile(const Tok& at);
    StmtPtr ParseSelect(const Tok& at);
    StmtPtr ParseDim(const Tok& at, bool redim);
    StmtPtr ParseConst(const Tok& at);
    StmtPtr ParseNameStatement(bool called);
    StmtPtr ParseResponse(const Tok& at, bool called);
    void ParseProcedure(const Tok& at, bool function);
    void EndOf(const char* opener, const Tok& at, std::string_view word, const char* shown);
    void DeclareName(std::vector<std::string>& scope, const Tok& name);

    ExprPtr ParseExpression();
    ExprPtr ParseBinaryLevel(int level);
    int BinaryLevel(const Tok& t, VbOp& op) const;
    ExprPtr ParseUnary();
    ExprPtr Join(ExprPtr left, const Tok& at, VbOp op, ExprPtr right);
    bool AppendTextOperand(std::string& text);
    ExprPtr ParsePower();
    ExprPtr ParsePrimary();
    void ParseArguments(std::vector<ExprPtr>& args);
    // A call's "(arguments)", the '(' next: one level of parentheses.
    void ParseCallArguments(std::vector<ExprPtr>& args);
    ExprPtr NewExpr(Expr::Kind kind, const Tok& at) {
        Expr* e = expr_pool.New();
        e->kind = kind;
        e->file = at.file;
        e->at = at.begin;
        return e;
    }

    // ---- running ----
    void Count(std::size_t bytes) {
        built += bytes;
        if (built > kMaxBuiltBytes) {
            VbUnsure("the code builds more than " + std::to_string(kMaxBuiltBytes) + " bytes of text");
        }
    }
    void Allocate(std::size_t elements) {
        allocated += elements;
        if (elements > kMaxArrayElements || allocated > kMaxAllocatedElements) {
            VbUnsure("the code makes arrays of more than " + std::to_string(kMaxArrayElements) +
                     " elements");
        }
    }
    void Write(std::string_view bytes) {
        written.append(bytes);
        wrote = true;
        if (written.size() > kHtmlBoxLimit) {
            VbUnsure("the page writes more than " + std::to_string(kHtmlBoxLimit) + " bytes");
        }
    }
    void Execute();
    Flow RunBlock(const Block& block);
    Flow RunStatement(const Stmt& s);
    Flow RunFor(const Stmt& s);
    Flow RunForEach(const Stmt& s);
    Flow RunDo(const Stmt& s);
    Flow RunSelect(const Stmt& s);
    void RunReDim(const Stmt& s);
    void Assign(const Expr& target, VbValue value);
    bool AppendInPlace(const Stmt& s);
    bool WriteLiterals(const Expr& value);
    bool CallsAProcedure(const Expr& e, const std::string& name) const;
    Var* Lookup(const std::string& name);
    Var* NewVariable(const std::string& name, const std::string& shown, bool local);
    Var& VariableFor(const Expr& name, bool for_assignment);
    VbValue Eval(const Expr& e);
    VbValue EvalName(const Expr& e);
    VbValue EvalMember(const Expr& e);
    VbValue& Element(VbValue& array, const std::vector<ExprPtr>& indexes);
    VbValue CallProcedure(const Procedure& p, const Expr& call, const std::vector<ExprPtr>& args);
    VbValue CallBuiltIn(const Expr& e, std::vector<VbValue>& args);
    bool Condition(const Expr& e);
    [[noreturn]] void RefuseServer(const Expr& e);
    std::string ShownName(const Expr& e) const { return e.shown; }
};

}  // namespace quillvane
