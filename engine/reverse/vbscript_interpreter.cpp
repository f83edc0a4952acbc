// SPDX-License-Identifier: GPL-3.0-or-later
// The interpreter: the page's pieces become one stream of tokens (page text
// and <%= %> expressions as statements of their own, so that an If or a
// loop may enclose page text), the tokens a tree of statements and
// expressions, and the tree is run over VbValues.
#include "engine/reverse/vbscript_interpreter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/common/ascii.h"
#include "engine/common/block_scan.h"
#include "engine/common/conversion_limits.h"
#include "engine/common/vbscript_words.h"
#include "engine/reverse/reverse_error.h"
#include "engine/reverse/vbscript_value.h"

namespace quillvane {

namespace {



enum class T : uint8_t { kName, kString, kNumber, kDate, kOp, kLineEnd, kColon, kText, kWrite, kScript, kScriptEnd, kEnd };

struct Tok {
    T kind = T::kEnd;
    char op = 0;  // kOp: + - * / \ ^ & ( ) = , . < > and L (<=) G (>=) N (<>)
    uint32_t file = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t index = 0;  // kName: lower-case name; kString: 1 when it holds ""; kNumber: value
};

struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

struct Expr {
    enum Kind : uint8_t { kLiteral, kName, kParen, kUnary, kBinary, kMember } kind = kLiteral;
    char op = 0;  // kUnary: '-' or '!' (Not); kBinary: its first operator (see ops)
    // kBinary: a chain of operands of one precedence, args[0] ops[0] args[1]
    // ops[1] ..., read from the left: each operator as Binary() takes it, or
    // 'S' (Is), and where it stands. A chain of any length is one node, run
    // by a loop, so that no recursion grows with it.
    std::string ops;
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
};

struct Stmt;
using Block = std::vector<std::unique_ptr<Stmt>>;

struct CaseTest {
    char is_op = 0;  // a comparison after Is, or 0
    ExprPtr low;
    ExprPtr high;    // set for "low To high"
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
        kText, kWrite, kAssign, kSetNothing, kCall, kIf, kFor, kForEach, kDo, kWhile, kSelect, kExit,
        kDim, kReDim, kErase, kConst, kEnd, kNothing, kHeader, kFlush, kClear, kBuffer
    } kind = kNothing;
    std::string member;     // kHeader: "Response.Member" as written
    uint32_t file = 0;
    std::size_t at = 0;
    std::size_t begin = 0;  // kText
    std::size_t end = 0;
    char exit = 0;          // kExit: F(or) D(o) S(ub) U (Function)
    bool until = false;     // kDo; kBuffer: True
    bool test_first = false;// kDo: the condition before the body
    bool preserve = false;  // kReDim
    ExprPtr target;         // kAssign, kCall, kFor, kForEach: the variable
    ExprPtr value;          // kAssign, kWrite, kFor (from), kForEach (in), kDo, kWhile, kSelect, kHeader
    ExprPtr to;
    ExprPtr step;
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

constexpr int kMaxNesting = 100;
constexpr int kMaxRunDepth = 400;
// How much of the thread's stack a run may take: the programs run it on
// their main thread, which has 2 MiB on Windows (the linker's reserve), 8 MiB
// on Linux and 5 MiB in the browser build, and 200 nested calls take about
// 450 KiB in the Windows build.
// AddressSanitizer's frames are several times larger, on a main thread of
// 8 MiB.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kStackBudget = std::size_t{4} << 20;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr std::size_t kStackBudget = std::size_t{4} << 20;
#else
constexpr std::size_t kStackBudget = std::size_t{768} << 10;
#endif
#else
constexpr std::size_t kStackBudget = std::size_t{768} << 10;
#endif
constexpr std::size_t kMaxBuiltBytes = std::size_t{64} << 20;
constexpr std::size_t kMaxAllocatedElements = 20'000'000;

// The first '"', CR or LF in s[from, end), or `end`.
std::size_t FindQuoteOrLineEnd(std::string_view s, std::size_t from, std::size_t end) {
    const char* const base = s.data();
    return static_cast<std::size_t>(FindFirst<FastestScan, '"', '\r', '\n'>(base + from, base + end) - base);
}

// Appends the value of the string literal `literal` (with its quotes): each
// "" inside is one quote.
void AppendLiteral(std::string_view literal, bool doubled, std::string& out) {
    const std::string_view inside = literal.substr(1, literal.size() - 2);
    if (!doubled) {
        out.append(inside);
        return;
    }
    std::size_t from = 0;
    for (std::size_t q = inside.find('"'); q != std::string_view::npos; q = inside.find('"', from)) {
        out.append(inside.substr(from, q + 1 - from));
        from = q + 2;
    }
    out.append(inside.substr(from));
}

}  // namespace

struct VbProgram {
    std::vector<SourceText> files;
    std::vector<Tok> tokens;
    std::vector<std::string> names;    // the lower-case text of kName tokens, each once
    std::unordered_map<std::string, std::size_t> name_index;  // lower-case name -> its index in names
    std::size_t rem_name = NameIndex("rem");

    // The index in `names` of a name in any case.
    std::size_t NameIndex(std::string_view name) {
        std::string lower(name);
        for (char& c : lower) c = AsciiLower(c);
        const auto [it, added] = name_index.try_emplace(std::move(lower), names.size());
        if (added) names.push_back(it->first);
        return it->second;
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

    std::string_view TextOf(const Tok& t) const { return files[t.file].text.substr(t.begin, t.end - t.begin); }

    std::string Describe(const Tok& t) const {
        switch (t.kind) {
            case T::kString: return "a string literal";
            case T::kDate: return "'" + std::string(TextOf(t)) + "'";
            case T::kLineEnd:
                // A block's end is a line end of zero width at its "%>".
                if (t.begin == t.end && files[t.file].text.substr(t.begin, 2) == "%>") return "'%>'";
                return t.begin == t.end ? "the end of the code" : "the end of the line";
            case T::kColon: return "':'";
            case T::kText: return "page text";
            case T::kWrite: return "'<%='";
            case T::kScript: return "'<script runat=\"server\">'";
            case T::kScriptEnd: return "'</script>'";
            case T::kEnd: return "the end of the page";
            default:
                if (t.kind == T::kOp && t.op == '\'') return "\"'\"";
                return "'" + std::string(TextOf(t).substr(0, 40)) + "'";
        }
    }

    // ---- the tokens ----
    void Push(T kind, uint32_t file, std::size_t begin, std::size_t end, char op = 0, std::size_t index = 0) {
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

    // ---- parsing ----
    const Tok& Peek(std::size_t ahead = 0) const {
        const std::size_t i = std::min(pos + ahead, tokens.size() - 1);
        return tokens[i];
    }
    bool IsWordTok(const Tok& t, std::string_view word) const {
        return t.kind == T::kName && names[t.index] == word;
    }
    bool PeekWord(std::string_view word, std::size_t ahead = 0) const { return IsWordTok(Peek(ahead), word); }
    bool PeekOp(char op) const { return Peek().kind == T::kOp && Peek().op == op; }
    bool AtStatementEnd() const {
        const T k = Peek().kind;
        return k == T::kLineEnd || k == T::kColon || k == T::kEnd;
    }
    void ExpectOp(char op, const char* shown) {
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
        if (Peek().kind != T::kLineEnd && Peek().kind != T::kColon) {
            RefuseTok(Peek(), std::string("expected the end of the line after '") + after + "', found " +
                                  Describe(Peek()));
        }
    }

    void ParseScript();
    void ParseScriptBlock();
    Block ParseBlock();
    void SkipSeparators() {
        while (Peek().kind == T::kLineEnd || Peek().kind == T::kColon) ++pos;
    }
    std::unique_ptr<Stmt> ParseStatement();
    std::unique_ptr<Stmt> NewStmt(Stmt::Kind kind, const Tok& at) {
        auto s = std::make_unique<Stmt>();
        s->kind = kind;
        s->file = at.file;
        s->at = at.begin;
        return s;
    }
    std::unique_ptr<Stmt> ParseIf(const Tok& at);
    std::unique_ptr<Stmt> ParseFor(const Tok& at);
    std::unique_ptr<Stmt> ParseDo(const Tok& at);
    std::unique_ptr<Stmt> ParseWhile(const Tok& at);
    std::unique_ptr<Stmt> ParseSelect(const Tok& at);
    std::unique_ptr<Stmt> ParseDim(const Tok& at, bool redim);
    std::unique_ptr<Stmt> ParseConst(const Tok& at);
    std::unique_ptr<Stmt> ParseNameStatement(bool called);
    std::unique_ptr<Stmt> ParseResponse(const Tok& at, bool called);
    void ParseProcedure(const Tok& at, bool function);
    void EndOf(const char* opener, const Tok& at, std::string_view word, const char* shown);
    void DeclareName(std::vector<std::string>& scope, const Tok& name);

    ExprPtr ParseExpression();
    ExprPtr ParseBinaryLevel(int level);
    int BinaryLevel(const Tok& t, char& op) const;
    ExprPtr ParseUnary();
    ExprPtr Join(ExprPtr left, const Tok& at, char op, ExprPtr right);
    ExprPtr ParsePower();
    ExprPtr ParsePrimary();
    void ParseArguments(std::vector<ExprPtr>& args);
    ExprPtr NewExpr(Expr::Kind kind, const Tok& at) {
        auto e = std::make_unique<Expr>();
        e->kind = kind;
        e->file = at.file;
        e->at = at.begin;
        return e;
    }

    // ---- running ----
    [[noreturn]] void RefuseHere(const VbValueError& error) const {
        Refuse(cur_file, cur_at, error.runtime ? "VBScript runtime error: " + error.message : error.message);
    }
    void Count(std::size_t bytes) {
        built += bytes;
        if (built > kMaxBuiltBytes) {
            VbUnsure("the code builds more than " + std::to_string(kMaxBuiltBytes) + " bytes of text");
        }
    }
    void Allocate(std::size_t elements) {
        allocated += elements;
        if (elements > VbInterpreter::kMaxArrayElements || allocated > kMaxAllocatedElements) {
            VbUnsure("the code makes arrays of more than " + std::to_string(VbInterpreter::kMaxArrayElements) +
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

// ---------------------------------------------------------------- tokens

void VbProgram::LexNumber(uint32_t file, std::size_t& i, std::size_t end) {
    const std::string_view s = files[file].text;
    const std::size_t begin = i;
    VbValue value;
    if (s[i] == '&') {
        const bool hex = s[i + 1] == 'h' || s[i + 1] == 'H';
        i += 2;
        uint64_t n = 0;
        std::size_t digits = 0;
        while (i < end) {
            const char c = s[i];
            int d = -1;
            if (IsAsciiDigit(c)) d = c - '0';
            else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
            if (d < 0 || (!hex && d > 7)) break;
            n = n * (hex ? 16 : 8) + static_cast<uint64_t>(d);
            ++digits;
            ++i;
            if (n > 0xFFFFFFFFull) Refuse(file, begin, "the number is too large for VBScript's Long");
        }
        if (digits == 0) Refuse(file, begin, "expected digits after '&H' or '&O'");
        if (i < end && s[i] == '&') ++i;
        if (i < end && IsNameByte(s[i])) {
            Refuse(file, begin, "the number " + std::string(s.substr(begin, i + 1 - begin)) + " is not understood");
        }
        if (n <= 0xFFFF && s[i - 1] != '&') {
            value = VbValue::Integer(static_cast<int16_t>(static_cast<uint16_t>(n)));
        } else {
            value = VbValue::Long(static_cast<int32_t>(static_cast<uint32_t>(n)));
        }
    } else {
        while (i < end && IsAsciiDigit(s[i])) ++i;
        bool real = false;
        if (i < end && s[i] == '.') {
            real = true;
            ++i;
            while (i < end && IsAsciiDigit(s[i])) ++i;
        }
        if (i < end && (s[i] == 'e' || s[i] == 'E')) {
            std::size_t j = i + 1;
            if (j < end && (s[j] == '+' || s[j] == '-')) ++j;
            if (j < end && IsAsciiDigit(s[j])) {
                real = true;
                i = j;
                while (i < end && IsAsciiDigit(s[i])) ++i;
            }
        }
        if (i < end && (IsNameByte(s[i]) || s[i] == '#' || s[i] == '!' || s[i] == '@' || s[i] == '%')) {
            Refuse(file, begin, "the number " + std::string(s.substr(begin, i + 1 - begin)) + " is not understood");
        }
        double d = 0;
        try {
            ParseNumber(s.substr(begin, i - begin), d);
        } catch (const VbValueError&) {
            Refuse(file, begin, "the number " + std::string(s.substr(begin, i - begin)) + " is not understood");
        }
        if (!real && d <= 32767) value = VbValue::Integer(static_cast<int32_t>(d));
        else if (!real && d <= 2147483647.0) value = VbValue::Long(static_cast<int32_t>(d));
        else value = VbValue::Double(d);
    }
    numbers.push_back(value);
    Push(T::kNumber, file, begin, i, 0, numbers.size() - 1);
}

void VbProgram::Lex(uint32_t file, std::size_t begin, std::size_t end, bool in_block, bool comments) {
    const std::string_view s = files[file].text;
    std::size_t i = begin;
    const auto line_end = [&](std::size_t at) -> std::size_t {  // past the line end at `at`, or 0
        if (s[at] == '\n') return at + 1;
        if (s[at] == '\r') return at + 1 < end && s[at + 1] == '\n' ? at + 2 : at + 1;
        return 0;
    };
    while (i < end) {
        const char c = s[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        if (const std::size_t next = line_end(i)) {
            Push(T::kLineEnd, file, i, next);
            i = next;
            continue;
        }
        if (IsAsciiLetter(c)) {
            std::size_t j = i;
            while (j < end && IsNameByte(s[j])) ++j;
            const std::size_t name = NameIndex(s.substr(i, j - i));
            if (name == rem_name && comments) {
                while (j < end && s[j] != '\r' && s[j] != '\n') ++j;
                i = j;
                continue;
            }
            Push(T::kName, file, i, j, 0, name);
            i = j;
            continue;
        }
        if (IsAsciiDigit(c) || (c == '.' && i + 1 < end && IsAsciiDigit(s[i + 1]) &&
                               (tokens.empty() || tokens.back().kind != T::kName || tokens.back().end != i)) ||
            (c == '&' && i + 1 < end && (s[i + 1] == 'h' || s[i + 1] == 'H' || s[i + 1] == 'o' || s[i + 1] == 'O'))) {
            LexNumber(file, i, end);
            continue;
        }
        if (c == '"') {
            // The literal is kept as its span of the source; its value is
            // made once, when the parser takes it.
            std::size_t j = i + 1;
            bool doubled = false;
            for (;;) {
                j = FindQuoteOrLineEnd(s, j, end);
                if (j >= end && in_block) Refuse(file, end, "'%>' ends the ASP block inside a string literal");
                if (j >= end) Refuse(file, i, "string literal not closed before the end of the input");
                if (s[j] == '\r' || s[j] == '\n') Refuse(file, i, "string literal not closed before the end of its line");
                if (j + 1 < end && s[j + 1] == '"') {
                    doubled = true;
                    j += 2;
                    continue;
                }
                break;
            }
            Push(T::kString, file, i, j + 1, 0, doubled ? 1 : 0);
            i = j + 1;
            continue;
        }
        if (c == '\'' && comments) {
            while (i < end && s[i] != '\r' && s[i] != '\n') ++i;
            continue;
        }
        if (c == '_') {
            // A continuation: " _" and then the line's end.
            std::size_t j = i + 1;
            while (j < end && (s[j] == ' ' || s[j] == '\t')) ++j;
            const std::size_t next = j < end ? line_end(j) : 0;
            if (next == 0 || i == begin || (s[i - 1] != ' ' && s[i - 1] != '\t')) {
                Refuse(file, i, "a '_' continues a line only after a blank and before the line's end");
            }
            i = next;
            continue;
        }
        if (c == ':') {
            Push(T::kColon, file, i, i + 1);
            ++i;
            continue;
        }
        if (c == '#') {
            // A date literal: up to the next '#' on the line.
            std::size_t j = i + 1;
            while (j < end && s[j] != '#' && s[j] != '\n' && s[j] != '\r') ++j;
            if (j >= end || s[j] != '#') Refuse(file, i, "dates are not understood");
            Push(T::kDate, file, i, j + 1);
            i = j + 1;
            continue;
        }
        if (c == '<' || c == '>') {
            char op = c;
            std::size_t j = i + 1;
            if (j < end && s[j] == '=') op = c == '<' ? 'L' : 'G', ++j;
            else if (c == '<' && j < end && s[j] == '>') op = 'N', ++j;
            Push(T::kOp, file, i, j, op);
            i = j;
            continue;
        }
        if (c == '+' || c == '-' || c == '*' || c == '/' || c == '\\' || c == '^' || c == '&' || c == '(' ||
            c == ')' || c == '=' || c == ',' || c == '.') {
            Push(T::kOp, file, i, i + 1, c);
            ++i;
            continue;
        }
        if (c == '%' && i + 1 < end && s[i + 1] == '>') Refuse(file, i, "'%>' outside an ASP block");
        if (c == '\'') {  // in <%= %>: no comment, a stray byte
            Push(T::kOp, file, i, i + 1, c);
            ++i;
            continue;
        }
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b >= 0x7F) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            Refuse(file, i, std::string("unexpected byte 0x") + kHex[b >> 4] + kHex[b & 15] + " in the code");
        }
        Refuse(file, i, "unexpected '" + std::string(1, c) + "' in the code");
    }
}

// ---------------------------------------------------------------- parsing

namespace {

bool ConstantValue(const std::string& name, VbValue& out);

// #M/D/YYYY#, a day that every month has.
bool IsPlainDate(std::string_view literal) {
    const std::string_view inside = literal.substr(1, literal.size() - 2);
    int parts[3] = {};
    std::size_t lengths[3] = {};
    int part = 0;
    for (const char c : inside) {
        if (c == '/') {
            if (++part > 2) return false;
        } else if (IsAsciiDigit(c)) {
            parts[part] = parts[part] * 10 + (c - '0');
            if (++lengths[part] > 4) return false;
        } else {
            return false;
        }
    }
    return part == 2 && lengths[0] <= 2 && lengths[1] <= 2 && lengths[2] == 4 && parts[0] >= 1 &&
           parts[0] <= 12 && parts[1] >= 1 && parts[1] <= 28 && parts[2] >= 100;
}

bool IsTerminator(std::string_view w) {
    return w == "end" || w == "else" || w == "elseif" || w == "next" || w == "loop" || w == "wend" || w == "case";
}

}  // namespace

void VbProgram::ParseScript() {
    const uint32_t last_file = tokens.empty() ? 0 : tokens.back().file;
    const std::size_t last_end = tokens.empty() ? files[0].text.size() : tokens.back().end;
    Push(T::kEnd, last_file, last_end, last_end);
    for (;;) {
        SkipSeparators();
        const Tok& t = Peek();
        if (t.kind == T::kEnd) return;
        if (t.kind == T::kScript) {
            ParseScriptBlock();
            continue;
        }
        std::size_t ahead = 0;
        if (PeekWord("private") || PeekWord("public")) ahead = 1;
        if (PeekWord("sub", ahead) || PeekWord("function", ahead)) {
            pos += ahead;
            const bool function = PeekWord("function");
            ParseProcedure(Peek(), function);
            had_statement = true;
            continue;
        }
        if (t.kind == T::kName && IsTerminator(names[t.index])) {
            RefuseTok(t, "unexpected " + Describe(t) + " (nothing to end here)");
        }
        main.push_back(ParseStatement());
        ExpectStatementEnd();
    }
}

// A <script runat="server"> block: its procedures are defined like any
// other; when code outside them would run, against the page's own code, is
// not certain here, so none is read.
void VbProgram::ParseScriptBlock() {
    const Tok open = Peek();
    ++pos;
    for (;;) {
        SkipSeparators();
        const Tok& t = Peek();
        if (t.kind == T::kScriptEnd) {
            ++pos;
            return;
        }
        std::size_t ahead = 0;
        if (PeekWord("private") || PeekWord("public")) ahead = 1;
        if (PeekWord("sub", ahead) || PeekWord("function", ahead)) {
            pos += ahead;
            ParseProcedure(Peek(), PeekWord("function"));
            had_statement = true;
            continue;
        }
        if (t.kind == T::kEnd) RefuseTok(open, "the server-side script is never closed");
        RefuseTok(t, "only Sub and Function definitions are read inside '<script runat=\"server\">' "
                     "(when the rest of it runs is not certain here), found " + Describe(t));
    }
}

Block VbProgram::ParseBlock() {
    Block block;
    if (++depth > kMaxNesting) RefuseTok(Peek(), "statements nested more than " + std::to_string(kMaxNesting) + " deep");
    for (;;) {
        SkipSeparators();
        const Tok& t = Peek();
        if (t.kind == T::kEnd) break;
        if (t.kind == T::kName && IsTerminator(names[t.index])) break;
        if (PeekWord("sub") || PeekWord("function") ||
            ((PeekWord("private") || PeekWord("public")) && (PeekWord("sub", 1) || PeekWord("function", 1)))) {
            RefuseTok(t, "a procedure cannot be defined inside another statement or procedure");
        }
        block.push_back(ParseStatement());
        ExpectStatementEnd();
    }
    --depth;
    return block;
}

void VbProgram::EndOf(const char* opener, const Tok& at, std::string_view word, const char* shown) {
    if (Peek().kind == T::kEnd) {
        RefuseTok(at, std::string("'") + opener + "' is never closed (expected '" + shown + "')");
    }
    if (word.substr(0, 4) == "end ") {
        if (!PeekWord("end") || !PeekWord(word.substr(4), 1)) {
            RefuseTok(Peek(), std::string("expected '") + shown + "', found " + Describe(Peek()));
        }
        pos += 2;
        return;
    }
    ExpectWord(word, shown);
}

void VbProgram::DeclareName(std::vector<std::string>& scope, const Tok& name) {
    const std::string& lower = names[name.index];
    if (std::find(scope.begin(), scope.end(), lower) != scope.end() || procedures.count(lower) != 0) {
        RefuseTok(name, "'" + std::string(TextOf(name)) + "' is declared twice");
    }
    switch (LookUpWord(lower).kind) {
        case VbNameKind::kReserved:
            RefuseTok(name, "cannot declare " + Describe(name) + ": it is a reserved word");
        case VbNameKind::kConstant:
            RefuseTok(name, "cannot declare " + Describe(name) + ": it is a VBScript constant");
        case VbNameKind::kObject:
            RefuseTok(name, "cannot declare " + Describe(name) + ": it is an object of the page");
        default:
            break;
    }
    scope.push_back(lower);
    shown_names.emplace(lower, std::string(TextOf(name)));
}

std::unique_ptr<Stmt> VbProgram::ParseStatement() {
    const Tok t = Peek();
    if (t.kind == T::kText) {
        ++pos;
        // Text other than blanks is a statement before any Option Explicit.
        const std::string_view text = files[t.file].text.substr(t.begin, t.end - t.begin);
        if (text.find_first_not_of(" \t\r\n") != std::string_view::npos) had_statement = true;
        auto s = NewStmt(Stmt::kText, t);
        s->begin = t.begin;
        s->end = t.end;
        return s;
    }
    if (t.kind == T::kWrite) {
        ++pos;
        auto s = NewStmt(Stmt::kWrite, t);
        s->value = ParseExpression();
        if (Peek().kind != T::kLineEnd) {
            RefuseTok(Peek(), "expected '%>' after the expression, found " + Describe(Peek()));
        }
        return s;
    }
    if (t.kind == T::kOp && t.op == '.' && !with_objects.empty()) {
        if (with_objects.back() != "response") RefuseTok(t, "'With' is understood only for Response");
        ++pos;
        return ParseResponse(t, false);
    }
    if (t.kind != T::kName) RefuseTok(t, "expected a statement, found " + Describe(t));
    const std::string_view w = names[t.index];
    if (w == "option") {
        ++pos;
        if (!PeekWord("explicit")) RefuseTok(Peek(), "expected 'Explicit' after 'Option', found " + Describe(Peek()));
        ++pos;
        if (had_statement || in_procedure != nullptr) RefuseTok(t, "'Option Explicit' must come before every other statement");
        option_explicit = true;
        return NewStmt(Stmt::kNothing, t);
    }
    had_statement = true;
    if (w == "if") return ParseIf(t);
    if (w == "for") return ParseFor(t);
    if (w == "do") return ParseDo(t);
    if (w == "while") return ParseWhile(t);
    if (w == "select") return ParseSelect(t);
    if (w == "dim" || ((w == "private" || w == "public") && in_procedure == nullptr)) return ParseDim(t, false);
    if (w == "redim") return ParseDim(t, true);
    if (w == "const") return ParseConst(t);
    if ((w == "private" || w == "public") && PeekWord("const", 1)) {
        ++pos;
        return ParseConst(t);
    }
    if (w == "erase") {
        ++pos;
        auto s = NewStmt(Stmt::kErase, t);
        const Tok name = Peek();
        if (name.kind != T::kName) RefuseTok(name, "expected an array's name after 'Erase', found " + Describe(name));
        ++pos;
        DimItem item;
        item.name = names[name.index];
        item.shown = std::string(TextOf(name));
        item.file = name.file;
        item.at = name.begin;
        s->items.push_back(std::move(item));
        return s;
    }
    if (w == "exit") {
        ++pos;
        auto s = NewStmt(Stmt::kExit, t);
        if (PeekWord("for")) {
            if (loops_for == 0) RefuseTok(t, "'Exit For' outside a For loop");
            s->exit = 'F';
        } else if (PeekWord("do")) {
            if (loops_do == 0) RefuseTok(t, "'Exit Do' outside a Do loop");
            s->exit = 'D';
        } else if (PeekWord("sub") || PeekWord("function")) {
            const bool function = PeekWord("function");
            if (in_procedure == nullptr || in_procedure->function != function) {
                RefuseTok(t, std::string("'Exit ") + (function ? "Function" : "Sub") + "' outside a " +
                                 (function ? "Function" : "Sub"));
            }
            s->exit = 'S';
        } else {
            RefuseTok(Peek(), "expected For, Do, Sub or Function after 'Exit', found " + Describe(Peek()));
        }
        ++pos;
        return s;
    }
    if (w == "on") {
        ++pos;
        ExpectWord("error", "Error");
        if (PeekWord("resume")) {
            ++pos;
            ExpectWord("next", "Next");
        } else {
            ExpectWord("goto", "GoTo");
            if (Peek().kind != T::kNumber || TextOf(Peek()) != "0") {
                RefuseTok(Peek(), "expected '0' after 'GoTo' (labels are not supported), found " + Describe(Peek()));
            }
            ++pos;
        }
        return NewStmt(Stmt::kNothing, t);
    }
    if (w == "set") {
        ++pos;
        const Tok name = Peek();
        if (name.kind != T::kName) RefuseTok(name, "expected a variable after 'Set', found " + Describe(name));
        auto s = NewStmt(Stmt::kSetNothing, t);
        s->target = NewExpr(Expr::kName, name);
        s->target->name = names[name.index];
        s->target->shown = std::string(TextOf(name));
        ++pos;
        ExpectOp('=', "'='");
        if (!PeekWord("nothing")) RefuseTok(Peek(), "only 'Set ... = Nothing' is understood (objects are not), found " + Describe(Peek()));
        ++pos;
        return s;
    }
    if (w == "with") {
        ++pos;
        const Tok object = Peek();
        if (!PeekWord("response")) RefuseTok(object, "'With' is understood only for Response");
        ++pos;
        ExpectLineEnd("With Response");
        with_objects.push_back("response");
        auto s = NewStmt(Stmt::kIf, t);
        s->conditions.push_back(nullptr);
        s->blocks.push_back(ParseBlock());
        with_objects.pop_back();
        EndOf("With", t, "end with", "End With");
        return s;
    }
    if (w == "call") {
        ++pos;
        const Tok name = Peek();
        if (PeekWord("response") && Peek(1).kind == T::kOp && Peek(1).op == '.') {
            pos += 2;
            return ParseResponse(name, true);
        }
        if (name.kind != T::kName) RefuseTok(name, "expected a procedure's name after 'Call', found " + Describe(name));
        return ParseNameStatement(true);
    }
    if (w == "response") {
        ++pos;
        if (!PeekOp('.')) RefuseTok(Peek(), "expected '.' after 'Response', found " + Describe(Peek()));
        ++pos;
        return ParseResponse(t, false);
    }
    if (w == "randomize") RefuseTok(t, "the page calls Randomize: random numbers are known only when a server runs the page");
    if (w == "execute" || w == "executeglobal") {
        RefuseTok(t, "the page runs code built at run time (" + std::string(TextOf(t)) + "), which is not read here");
    }
    if (w == "sub" || w == "function") RefuseTok(t, "a procedure cannot be defined inside another statement or procedure");
    if (w == "class" || w == "property" || w == "goto" || w == "stop" || w == "new") {
        RefuseTok(t, "unsupported statement " + Describe(t));
    }
    return ParseNameStatement(false);
}

std::unique_ptr<Stmt> VbProgram::ParseResponse(const Tok& at, bool called) {
    const Tok member = Peek();
    if (member.kind != T::kName) RefuseTok(member, "expected a member of Response, found " + Describe(member));
    const std::string_view m = names[member.index];
    ++pos;
    if (m == "write") {
        auto s = NewStmt(Stmt::kWrite, at);
        s->value = ParseExpression();
        return s;
    }
    if (m == "end") {
        if (PeekOp('(') && Peek(1).kind == T::kOp && Peek(1).op == ')') pos += 2;
        return NewStmt(Stmt::kEnd, at);
    }
    if (m == "flush") {
        auto s = NewStmt(Stmt::kFlush, at);
        return s;
    }
    if (m == "clear") return NewStmt(Stmt::kClear, at);
    if (m == "redirect") {
        RefuseTok(at, "the page calls Response.Redirect, which only a server request can follow");
    }
    if (m == "buffer") {
        ExpectOp('=', "'='");
        if (!PeekWord("true") && !PeekWord("false")) RefuseTok(Peek(), "expected True or False, found " + Describe(Peek()));
        auto s = NewStmt(Stmt::kBuffer, at);
        s->until = PeekWord("true");
        ++pos;
        return s;
    }
    if (m == "addheader" || m == "appendtolog") {
        auto s = NewStmt(Stmt::kHeader, at);
        s->member = "Response." + std::string(TextOf(member));
        const bool parens = PeekOp('(');
        std::vector<ExprPtr> args;
        if (parens) {
            const Tok open = Peek();
            ++pos;
            ParseArguments(args);
            ExpectOp(')', "')'");
            if (!called && args.size() > 1) {
                RefuseTok(open, "Cannot use parentheses when calling a Sub (write 'Call Response." + std::string(TextOf(member)) + "(...)')");
            }
        } else {
            args.push_back(ParseExpression());
            while (PeekOp(',')) {
                ++pos;
                args.push_back(ParseExpression());
            }
        }
        if (args.size() != (m == "addheader" ? 2u : 1u)) RefuseTok(member, "wrong number of arguments for 'Response." + std::string(TextOf(member)) + "'");
        s->items.resize(1);
        s->items[0].bounds = std::move(args);
        return s;
    }
    if (m == "contenttype" || m == "charset" || m == "cachecontrol" || m == "expires" || m == "status" ||
        m == "codepage" || m == "lcid") {
        if (m == "codepage" || m == "lcid") {
            RefuseTok(at, "the page sets Response." + std::string(TextOf(member)) + ", which changes how it is written; not understood");
        }
        ExpectOp('=', "'='");
        auto s = NewStmt(Stmt::kHeader, at);
        s->member = "Response." + std::string(TextOf(member));
        if (m == "expires" && Peek().kind == T::kString) {
            RefuseTok(Peek(), "expected a whole number of minutes, found " + Describe(Peek()));
        }
        s->test_first = m == "contenttype" || m == "charset" || m == "cachecontrol";  // a string
        s->value = ParseExpression();
        return s;
    }
    if (m == "expiresabsolute") {
        // Only a header: its value (often Now or Date) is read, not run.
        ExpectOp('=', "'='");
        auto s = NewStmt(Stmt::kHeader, at);
        s->member = "Response." + std::string(TextOf(member));
        if (Peek().kind == T::kDate) {
            if (!IsPlainDate(TextOf(Peek()))) {
                RefuseTok(Peek(), "expected #M/D/YYYY#, Now or Date, found " + Describe(Peek()));
            }
            ++pos;
            return s;
        }
        ParseExpression();
        return s;
    }
    RefuseTok(at, "unsupported statement 'Response." + std::string(TextOf(member)) + "'");
}

std::unique_ptr<Stmt> VbProgram::ParseNameStatement(bool called) {
    const Tok name = Peek();
    const std::string& w = names[name.index];
    const VbNameKind kind = LookUpWord(w).kind;
    if (Peek(1).kind == T::kOp && Peek(1).op == '.' && Peek(1).begin == name.end) {
        std::string shown(TextOf(name));
        if (Peek(2).kind == T::kName) shown += "." + std::string(TextOf(Peek(2)));
        if (w == "request" || w == "session" || w == "application" || w == "server" || w == "objectcontext") {
            auto probe = NewExpr(Expr::kMember, name);
            probe->object = w;
            probe->shown = shown;
            if (Peek(2).kind == T::kName) probe->name = names[Peek(2).index];
            RefuseServer(*probe);
        }
        RefuseTok(name, "unsupported statement '" + shown + "' (objects are not understood)");
    }
    if (kind == VbNameKind::kReserved) RefuseTok(name, "unsupported statement " + Describe(name));
    if (kind == VbNameKind::kObject) {
        auto probe = NewExpr(Expr::kMember, name);
        probe->object = w;
        probe->shown = std::string(TextOf(name));
        RefuseServer(*probe);
    }
    ++pos;
    auto target = NewExpr(Expr::kName, name);
    target->name = w;
    target->shown = std::string(TextOf(name));
    if (PeekOp('(')) {
        const Tok open = Peek();
        ++pos;
        if (++depth > kMaxNesting) RefuseTok(open, "parentheses nested more than " + std::to_string(kMaxNesting) + " deep");
        ParseArguments(target->args);
        --depth;
        ExpectOp(')', "')'");
        target->call = true;
        if (!called && PeekOp('=')) {
            ++pos;
            auto s = NewStmt(Stmt::kAssign, name);
            s->target = std::move(target);
            s->value = ParseExpression();
            return s;
        }
        if (!called) {
            // "Foo (x)" passes one value in parentheses; more are VBScript's error.
            if (target->args.size() > 1) {
                RefuseTok(open, "Cannot use parentheses when calling a Sub (write 'Call " + target->shown + "(...)')");
            }
            if (target->args.size() == 1) {
                auto paren = NewExpr(Expr::kParen, open);
                paren->args.push_back(std::move(target->args[0]));
                target->args[0] = std::move(paren);
                // "Foo (a), b": further arguments.
                while (PeekOp(',')) {
                    ++pos;
                    target->args.push_back(ParseExpression());
                }
            }
            // Anything but the end here ("Foo (a) & b") is an expression, not understood.
        }
        auto s = NewStmt(Stmt::kCall, name);
        s->target = std::move(target);
        return s;
    }
    if (called) {
        auto s = NewStmt(Stmt::kCall, name);
        s->target = std::move(target);
        return s;
    }
    if (PeekOp('=')) {
        ++pos;
        auto s = NewStmt(Stmt::kAssign, name);
        s->target = std::move(target);
        s->value = ParseExpression();
        return s;
    }
    auto s = NewStmt(Stmt::kCall, name);
    if (!AtStatementEnd()) {
        target->args.push_back(ParseExpression());
        while (PeekOp(',')) {
            ++pos;
            target->args.push_back(ParseExpression());
        }
    }
    s->target = std::move(target);
    return s;
}

std::unique_ptr<Stmt> VbProgram::ParseIf(const Tok& at) {
    ++pos;
    auto s = NewStmt(Stmt::kIf, at);
    s->conditions.push_back(ParseExpression());
    ExpectWord("then", "Then");
    if (Peek().kind == T::kColon) RefuseTok(Peek(), "':' right after 'Then' is not understood");
    if (Peek().kind != T::kLineEnd && Peek().kind != T::kEnd) {
        // The one-line form: statements up to the line's end, maybe an Else.
        if (++depth > kMaxNesting) RefuseTok(at, "statements nested more than " + std::to_string(kMaxNesting) + " deep");
        const auto line = [&] {
            Block block;
            for (;;) {
                while (Peek().kind == T::kColon) ++pos;
                if (Peek().kind == T::kLineEnd || Peek().kind == T::kEnd || PeekWord("else")) break;
                if (Peek().kind == T::kText || Peek().kind == T::kWrite) break;
                block.push_back(ParseStatement());
                if (Peek().kind == T::kColon) continue;
                if (Peek().kind == T::kLineEnd || Peek().kind == T::kEnd || PeekWord("else")) break;
                ExpectStatementEnd();
            }
            return block;
        };
        s->blocks.push_back(line());
        if (PeekWord("else")) {
            ++pos;
            s->conditions.push_back(nullptr);
            s->blocks.push_back(line());
        }
        --depth;
        return s;
    }
    s->blocks.push_back(ParseBlock());
    for (;;) {
        if (PeekWord("elseif")) {
            ++pos;
            s->conditions.push_back(ParseExpression());
            ExpectWord("then", "Then");
            s->blocks.push_back(ParseBlock());
            continue;
        }
        if (PeekWord("else")) {
            ++pos;
            s->conditions.push_back(nullptr);
            s->blocks.push_back(ParseBlock());
            EndOf("If", at, "end if", "End If");
            return s;
        }
        EndOf("If", at, "end if", "End If");
        return s;
    }
}

std::unique_ptr<Stmt> VbProgram::ParseFor(const Tok& at) {
    ++pos;
    const bool each = PeekWord("each");
    if (each) ++pos;
    const Tok name = Peek();
    if (name.kind != T::kName || LookUpWord(names[name.index]).kind == VbNameKind::kReserved) {
        RefuseTok(name, "expected the loop's variable, found " + Describe(name));
    }
    ++pos;
    auto s = NewStmt(each ? Stmt::kForEach : Stmt::kFor, at);
    s->target = NewExpr(Expr::kName, name);
    s->target->name = names[name.index];
    s->target->shown = std::string(TextOf(name));
    if (each) {
        ExpectWord("in", "In");
        s->value = ParseExpression();
    } else {
        ExpectOp('=', "'='");
        s->value = ParseExpression();
        ExpectWord("to", "To");
        s->to = ParseExpression();
        if (PeekWord("step")) {
            ++pos;
            s->step = ParseExpression();
        }
    }
    ++loops_for;
    s->blocks.push_back(ParseBlock());
    --loops_for;
    EndOf("For", at, "next", "Next");
    if (Peek().kind == T::kName && !PeekWord("else")) {
        if (names[Peek().index] != s->target->name) {
            RefuseTok(Peek(), "'Next " + std::string(TextOf(Peek())) + "' does not close the loop of '" + s->target->shown + "'");
        }
        ++pos;
    }
    return s;
}

std::unique_ptr<Stmt> VbProgram::ParseDo(const Tok& at) {
    ++pos;
    auto s = NewStmt(Stmt::kDo, at);
    if (PeekWord("while") || PeekWord("until")) {
        s->until = PeekWord("until");
        s->test_first = true;
        ++pos;
        s->value = ParseExpression();
    }
    ++loops_do;
    s->blocks.push_back(ParseBlock());
    --loops_do;
    EndOf("Do", at, "loop", "Loop");
    if (PeekWord("while") || PeekWord("until")) {
        if (s->test_first) RefuseTok(Peek(), "a Do loop has its condition at one end only");
        s->until = PeekWord("until");
        ++pos;
        s->value = ParseExpression();
    }
    return s;
}

std::unique_ptr<Stmt> VbProgram::ParseWhile(const Tok& at) {
    ++pos;
    auto s = NewStmt(Stmt::kWhile, at);
    s->value = ParseExpression();
    s->blocks.push_back(ParseBlock());
    EndOf("While", at, "wend", "Wend");
    return s;
}

std::unique_ptr<Stmt> VbProgram::ParseSelect(const Tok& at) {
    ++pos;
    ExpectWord("case", "Case");
    auto s = NewStmt(Stmt::kSelect, at);
    s->value = ParseExpression();
    SkipSeparators();
    while (PeekWord("case")) {
        ++pos;
        CaseClause clause;
        if (PeekWord("else")) {
            ++pos;
            clause.is_else = true;
        } else {
            for (;;) {
                CaseTest test;
                if (PeekWord("is")) {
                    ++pos;
                    const Tok op = Peek();
                    if (op.kind != T::kOp || std::string_view("=<>LGN").find(op.op) == std::string_view::npos) {
                        RefuseTok(op, "expected a comparison after 'Is', found " + Describe(op));
                    }
                    test.is_op = op.op;
                    ++pos;
                    test.low = ParseExpression();
                } else {
                    test.low = ParseExpression();
                    if (PeekWord("to")) {
                        ++pos;
                        test.high = ParseExpression();
                    }
                }
                clause.tests.push_back(std::move(test));
                if (!PeekOp(',')) break;
                ++pos;
            }
        }
        clause.body = ParseBlock();
        const bool was_else = clause.is_else;
        s->cases.push_back(std::move(clause));
        if (was_else) break;
    }
    EndOf("Select Case", at, "end select", "End Select");
    return s;
}

std::unique_ptr<Stmt> VbProgram::ParseDim(const Tok& at, bool redim) {
    ++pos;
    auto s = NewStmt(redim ? Stmt::kReDim : Stmt::kDim, at);
    if (redim && PeekWord("preserve")) {
        ++pos;
        s->preserve = true;
    }
    for (;;) {
        const Tok name = Peek();
        if (name.kind != T::kName) {
            RefuseTok(name, std::string("expected a variable name after '") + (redim ? "ReDim" : "Dim") + "', found " + Describe(name));
        }
        DimItem item;
        item.name = names[name.index];
        item.shown = std::string(TextOf(name));
        item.file = name.file;
        item.at = name.begin;
        if (!redim) {
            DeclareName(in_procedure != nullptr ? in_procedure->dims : global_dims, name);
        } else if (LookUpWord(item.name).kind != VbNameKind::kFree && LookUpWord(item.name).kind != VbNameKind::kFunction) {
            RefuseTok(name, "cannot declare " + Describe(name));
        }
        ++pos;
        if (PeekOp('(')) {
            ++pos;
            item.array = true;
            if (!PeekOp(')')) {
                for (;;) {
                    if (!redim && Peek().kind != T::kNumber) {
                        RefuseTok(Peek(), "expected a whole number as the array's bound (Dim takes constants; ReDim takes expressions), found " + Describe(Peek()));
                    }
                    item.bounds.push_back(ParseExpression());
                    if (!PeekOp(',')) break;
                    ++pos;
                }
            } else if (redim) {
                RefuseTok(Peek(), "expected the array's bounds after 'ReDim', found ')'");
            }
            ExpectOp(')', "')'");
        } else if (redim) {
            RefuseTok(Peek(), "expected '(' and the array's bounds, found " + Describe(Peek()));
        }
        s->items.push_back(std::move(item));
        if (!PeekOp(',')) return s;
        ++pos;
    }
}

std::unique_ptr<Stmt> VbProgram::ParseConst(const Tok& at) {
    ++pos;
    auto s = NewStmt(Stmt::kConst, at);
    for (;;) {
        const Tok name = Peek();
        if (name.kind != T::kName) RefuseTok(name, "expected a constant's name after 'Const', found " + Describe(name));
        DimItem item;
        item.name = names[name.index];
        item.shown = std::string(TextOf(name));
        item.file = name.file;
        item.at = name.begin;
        DeclareName(in_procedure != nullptr ? in_procedure->consts : global_consts, name);
        if (in_procedure != nullptr && std::find(in_procedure->dims.begin(), in_procedure->dims.end(), item.name) != in_procedure->dims.end()) {
            RefuseTok(name, "'" + item.shown + "' is declared twice");
        }
        ++pos;
        ExpectOp('=', "'='");
        // VBScript takes a literal here, maybe with a sign.
        const Tok value = Peek();
        const bool negative = value.kind == T::kOp && value.op == '-';
        const Tok literal = negative ? Peek(1) : value;
        const bool word = literal.kind == T::kName && (names[literal.index] == "true" || names[literal.index] == "false" ||
                                                       names[literal.index] == "empty" || names[literal.index] == "null");
        if (!(literal.kind == T::kNumber || (!negative && (literal.kind == T::kString || word)))) {
            RefuseTok(literal, "expected a literal constant, found " + Describe(literal));
        }
        item.bounds.push_back(ParseUnary());
        s->items.push_back(std::move(item));
        if (!PeekOp(',')) return s;
        ++pos;
    }
}

void VbProgram::ParseProcedure(const Tok& at, bool function) {
    ++pos;
    const Tok name = Peek();
    if (name.kind != T::kName || LookUpWord(names[name.index]).kind == VbNameKind::kReserved ||
        LookUpWord(names[name.index]).kind == VbNameKind::kObject || LookUpWord(names[name.index]).kind == VbNameKind::kConstant) {
        RefuseTok(name, std::string("expected the ") + (function ? "Function" : "Sub") + "'s name, found " + Describe(name));
    }
    const std::string lower = names[name.index];
    if (procedures.count(lower) != 0 || std::find(global_dims.begin(), global_dims.end(), lower) != global_dims.end() ||
        std::find(global_consts.begin(), global_consts.end(), lower) != global_consts.end()) {
        RefuseTok(name, "'" + std::string(TextOf(name)) + "' is defined twice (Name redefined)");
    }
    ++pos;
    auto p = std::make_unique<Procedure>();
    p->name = lower;
    p->shown = std::string(TextOf(name));
    p->function = function;
    if (PeekOp('(')) {
        ++pos;
        while (!PeekOp(')')) {
            Param param;
            if (PeekWord("byval")) {
                param.by_value = true;
                ++pos;
            } else if (PeekWord("byref")) {
                ++pos;
            }
            const Tok pn = Peek();
            if (pn.kind != T::kName) RefuseTok(pn, "expected a parameter's name, found " + Describe(pn));
            param.name = names[pn.index];
            DeclareName(p->dims, pn);
            ++pos;
            if (PeekOp('(')) {
                ++pos;
                ExpectOp(')', "')'");
            }
            p->params.push_back(param);
            if (!PeekOp(',')) break;
            ++pos;
        }
        ExpectOp(')', "')'");
    }
    const std::size_t param_count = p->dims.size();
    Procedure* raw = p.get();
    procedures.emplace(lower, std::move(p));
    in_procedure = raw;
    const int saved_for = loops_for, saved_do = loops_do;
    loops_for = loops_do = 0;
    raw->body = ParseBlock();
    loops_for = saved_for;
    loops_do = saved_do;
    in_procedure = nullptr;
    // The parameters are bound at the call; the rest are the locals.
    raw->dims.erase(raw->dims.begin(), raw->dims.begin() + static_cast<std::ptrdiff_t>(param_count));
    EndOf(function ? "Function" : "Sub", at, function ? "end function" : "end sub", function ? "End Function" : "End Sub");
}

// Expressions, loosest first: Imp, Eqv, Xor, Or, And, Not, comparisons, &,
// + -, Mod, \, * /, unary -, ^.
ExprPtr VbProgram::ParseExpression() { return ParseBinaryLevel(0); }

// The level of the binary operator `t` is (0 Imp, 1 Eqv, 2 Xor, 3 Or, 4 And,
// 6 the comparisons and Is, 7 &, 8 + -, 9 Mod, 10 \\, 11 * /; 5 is Not's), and
// the operator as Binary() takes it; -1 when `t` is none.
int VbProgram::BinaryLevel(const Tok& t, char& op) const {
    if (t.kind == T::kOp) {
        op = t.op;
        switch (t.op) {
            case '=': case '<': case '>': case 'L': case 'G': case 'N': return 6;
            case '&': return 7;
            case '+': case '-': return 8;
            case '\\': return 10;
            case '*': case '/': return 11;
            default: return -1;
        }
    }
    if (t.kind != T::kName) return -1;
    static constexpr std::pair<std::string_view, std::pair<char, int>> kWords[] = {
        {"imp", {'I', 0}}, {"eqv", {'E', 1}}, {"xor", {'X', 2}}, {"or", {'O', 3}},
        {"and", {'A', 4}}, {"is", {'S', 6}},  {"mod", {'M', 9}},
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
    ExprPtr left;
    if (level <= 5 && PeekWord("not")) {
        const Tok op = Peek();
        ++pos;
        if (++depth > kMaxNesting) RefuseTok(op, "expressions nested more than " + std::to_string(kMaxNesting) + " deep");
        left = NewExpr(Expr::kUnary, op);
        left->op = '!';
        left->args.push_back(ParseBinaryLevel(5));
        --depth;
    } else {
        left = ParseUnary();
    }
    int chain_level = -1;  // the level of the chain `left` is, while this loop builds it
    for (;;) {
        char op = 0;
        const int op_level = BinaryLevel(Peek(), op);
        if (op_level < level) break;
        const Tok at = Peek();
        ++pos;
        ExprPtr right = ParseBinaryLevel(op_level + 1);
        if (op_level != chain_level) left->chained = false;
        left = Join(std::move(left), at, op, std::move(right));
        chain_level = op_level;
    }
    left->chained = false;
    return left;
}

// `left` op `right`, where `left` is the chain of this precedence read so
// far (a kBinary node this call made) or its first operand.
ExprPtr VbProgram::Join(ExprPtr left, const Tok& at, char op, ExprPtr right) {
    if (!left->chained) {
        auto e = NewExpr(Expr::kBinary, at);
        e->op = op;
        e->chained = true;
        e->args.push_back(std::move(left));
        left = std::move(e);
    }
    left->at = at.begin;  // a refusal of the whole chain points at its last operator
    left->ops += op;
    left->op_at.push_back(at.begin);
    left->args.push_back(std::move(right));
    return left;
}

ExprPtr VbProgram::ParseUnary() {
    if (PeekOp('-') || PeekOp('+')) {
        const Tok op = Peek();
        ++pos;
        if (++depth > kMaxNesting) RefuseTok(op, "expressions nested more than " + std::to_string(kMaxNesting) + " deep");
        ExprPtr operand = ParseUnary();
        --depth;
        if (op.op == '-' && operand->kind == Expr::kBinary && operand->op == '^') {
            // Microsoft's pages on VBScript give negation and exponentiation in
            // both orders: -2 ^ 2 may be 4 or -4.
            RefuseTok(op, "a '-' before a power ('-2 ^ 2') is not understood: write (-2) ^ 2 or -(2 ^ 2)");
        }
        if (op.op == '+') return operand;
        auto e = NewExpr(Expr::kUnary, op);
        e->op = '-';
        e->args.push_back(std::move(operand));
        return e;
    }
    return ParsePower();
}

ExprPtr VbProgram::ParsePower() {
    ExprPtr left = ParsePrimary();
    while (PeekOp('^')) {
        const Tok at = Peek();
        ++pos;
        ExprPtr right;
        if (PeekOp('-') || PeekOp('+')) {
            right = ParseUnary();
        } else {
            right = ParsePrimary();
        }
        left = Join(std::move(left), at, '^', std::move(right));
    }
    left->chained = false;
    return left;
}

void VbProgram::ParseArguments(std::vector<ExprPtr>& args) {
    if (PeekOp(')')) return;
    for (;;) {
        if (PeekOp(',') || PeekOp(')')) RefuseTok(Peek(), "an argument left out is not understood");
        args.push_back(ParseExpression());
        if (!PeekOp(',')) return;
        ++pos;
    }
}

ExprPtr VbProgram::ParsePrimary() {
    const Tok t = Peek();
    switch (t.kind) {
        case T::kNumber: {
            ++pos;
            auto e = NewExpr(Expr::kLiteral, t);
            e->value = numbers[t.index];
            return e;
        }
        case T::kString: {
            ++pos;
            auto e = NewExpr(Expr::kLiteral, t);
            e->value.type = VbType::kString;
            AppendLiteral(TextOf(t), t.index != 0, e->value.text);
            return e;
        }
        case T::kOp:
            if (t.op == '(') {
                ++pos;
                if (++depth > kMaxNesting) RefuseTok(t, "parentheses nested more than " + std::to_string(kMaxNesting) + " deep");
                auto e = NewExpr(Expr::kParen, t);
                e->args.push_back(ParseExpression());
                --depth;
                ExpectOp(')', "')'");
                return e;
            }
            break;
        case T::kName:
            break;
        case T::kDate:
            RefuseTok(t, "dates are not understood");
        default:
            RefuseTok(t, "expected a value, found " + Describe(t));
    }
    if (t.kind != T::kName) RefuseTok(t, "expected a value, found " + Describe(t));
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
    if (LookUpWord(w).kind == VbNameKind::kReserved) RefuseTok(t, "unsupported expression " + Describe(t));
    auto e = NewExpr(Expr::kName, t);
    e->name = w;
    e->shown = std::string(TextOf(t));
    if (PeekOp('.') && Peek().begin == t.end) {
        ++pos;
        const Tok member = Peek();
        if (member.kind != T::kName) RefuseTok(member, "expected a member's name after '.', found " + Describe(member));
        ++pos;
        e->kind = Expr::kMember;
        e->object = w;
        e->name = names[member.index];
        e->shown += "." + std::string(TextOf(member));
    }
    if (PeekOp('(')) {
        const Tok open = Peek();
        ++pos;
        if (++depth > kMaxNesting) RefuseTok(open, "parentheses nested more than " + std::to_string(kMaxNesting) + " deep");
        ParseArguments(e->args);
        --depth;
        ExpectOp(')', "')'");
        e->call = true;
        if (PeekOp('(')) RefuseTok(Peek(), "an index after a call is not understood");
    }
    if (PeekOp('.') && e->kind == Expr::kName) RefuseTok(t, "unsupported call '" + e->shown + ".' (objects are not understood)");
    // A constant of VBScript is never a variable or a procedure: its value
    // is known here.
    if (e->kind == Expr::kName && !e->call && LookUpWord(w).kind == VbNameKind::kConstant &&
        ConstantValue(e->name, e->value)) {
        e->kind = Expr::kLiteral;
    }
    return e;
}

// ---------------------------------------------------------------- running

namespace {

struct EndSignal {};

// The constants VBScript defines, by lower-case name.
bool ConstantValue(const std::string& name, VbValue& out) {
    static const std::unordered_map<std::string, VbValue> kConstants = [] {
        std::unordered_map<std::string, VbValue> m;
        m["vbcrlf"] = VbValue::String("\r\n");
        m["vbnewline"] = VbValue::String("\r\n");
        m["vbcr"] = VbValue::String("\r");
        m["vblf"] = VbValue::String("\n");
        m["vbtab"] = VbValue::String("\t");
        m["vbnullstring"] = VbValue::String("");
        m["vbnullchar"] = VbValue::String(std::string(1, '\0'));
        m["vbformfeed"] = VbValue::String("\f");
        m["vbverticaltab"] = VbValue::String("\v");
        m["vbbinarycompare"] = VbValue::Integer(0);
        m["vbtextcompare"] = VbValue::Integer(1);
        m["vbempty"] = VbValue::Integer(0);
        m["vbnull"] = VbValue::Integer(1);
        m["vbinteger"] = VbValue::Integer(2);
        m["vblong"] = VbValue::Integer(3);
        m["vbsingle"] = VbValue::Integer(4);
        m["vbdouble"] = VbValue::Integer(5);
        m["vbcurrency"] = VbValue::Integer(6);
        m["vbdate"] = VbValue::Integer(7);
        m["vbstring"] = VbValue::Integer(8);
        m["vbobject"] = VbValue::Integer(9);
        m["vberror"] = VbValue::Integer(10);
        m["vbboolean"] = VbValue::Integer(11);
        m["vbvariant"] = VbValue::Integer(12);
        m["vbbyte"] = VbValue::Integer(17);
        m["vbarray"] = VbValue::Integer(8192);
        return m;
    }();
    const auto it = kConstants.find(name);
    if (it == kConstants.end()) return false;
    out = it->second;
    return true;
}

enum class Fn : uint8_t {
    kLen, kLeft, kRight, kMid, kInStr, kInStrRev, kReplace, kUCase, kLCase, kTrim, kLTrim, kRTrim, kSpace,
    kString, kStrReverse, kStrComp, kSplit, kJoin, kFilter, kAsc, kAscW, kChr, kChrW, kCStr, kCInt, kCLng,
    kCDbl, kCBool, kCByte, kInt, kFix, kAbs, kSgn, kRound, kHex, kOct, kIsEmpty, kIsNull, kIsNumeric,
    kIsArray, kIsObject, kTypeName, kVarType, kUBound, kLBound, kArray, kFormatNumber, kFormatPercent,
};

struct FnInfo {
    Fn fn;
    uint8_t min;
    uint8_t max;
    bool null_through;  // Null in, Null out
};

const FnInfo* BuiltIn(const std::string& name) {
    static const std::unordered_map<std::string, FnInfo> kFunctions = {
        {"len", {Fn::kLen, 1, 1, true}}, {"left", {Fn::kLeft, 2, 2, true}}, {"right", {Fn::kRight, 2, 2, true}},
        {"mid", {Fn::kMid, 2, 3, true}}, {"instr", {Fn::kInStr, 2, 4, true}}, {"instrrev", {Fn::kInStrRev, 2, 4, true}},
        {"replace", {Fn::kReplace, 3, 6, false}}, {"ucase", {Fn::kUCase, 1, 1, true}}, {"lcase", {Fn::kLCase, 1, 1, true}},
        {"trim", {Fn::kTrim, 1, 1, true}}, {"ltrim", {Fn::kLTrim, 1, 1, true}}, {"rtrim", {Fn::kRTrim, 1, 1, true}},
        {"space", {Fn::kSpace, 1, 1, false}}, {"string", {Fn::kString, 2, 2, false}},
        {"strreverse", {Fn::kStrReverse, 1, 1, false}}, {"strcomp", {Fn::kStrComp, 2, 3, true}},
        {"split", {Fn::kSplit, 1, 4, false}}, {"join", {Fn::kJoin, 1, 2, false}}, {"filter", {Fn::kFilter, 2, 4, false}},
        {"asc", {Fn::kAsc, 1, 1, false}}, {"ascw", {Fn::kAscW, 1, 1, false}}, {"chr", {Fn::kChr, 1, 1, false}},
        {"chrw", {Fn::kChrW, 1, 1, false}}, {"cstr", {Fn::kCStr, 1, 1, false}}, {"cint", {Fn::kCInt, 1, 1, false}},
        {"clng", {Fn::kCLng, 1, 1, false}}, {"cdbl", {Fn::kCDbl, 1, 1, false}}, {"cbool", {Fn::kCBool, 1, 1, false}},
        {"cbyte", {Fn::kCByte, 1, 1, false}}, {"int", {Fn::kInt, 1, 1, true}}, {"fix", {Fn::kFix, 1, 1, true}},
        {"abs", {Fn::kAbs, 1, 1, true}}, {"sgn", {Fn::kSgn, 1, 1, false}}, {"round", {Fn::kRound, 1, 2, false}},
        {"hex", {Fn::kHex, 1, 1, true}}, {"oct", {Fn::kOct, 1, 1, true}}, {"isempty", {Fn::kIsEmpty, 1, 1, true}},
        {"isnull", {Fn::kIsNull, 1, 1, true}}, {"isnumeric", {Fn::kIsNumeric, 1, 1, true}},
        {"isarray", {Fn::kIsArray, 1, 1, true}}, {"isobject", {Fn::kIsObject, 1, 1, true}},
        {"typename", {Fn::kTypeName, 1, 1, true}}, {"vartype", {Fn::kVarType, 1, 1, true}},
        {"ubound", {Fn::kUBound, 1, 2, false}}, {"lbound", {Fn::kLBound, 1, 2, false}}, {"array", {Fn::kArray, 0, 255, true}},
        {"formatnumber", {Fn::kFormatNumber, 1, 5, false}}, {"formatpercent", {Fn::kFormatPercent, 1, 5, false}},
    };
    const auto it = kFunctions.find(name);
    return it == kFunctions.end() ? nullptr : &it->second;
}

void Ascii(std::string_view s, const char* function) {
    for (const char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            VbUnsure(std::string("'") + function +
                     "' of text beyond ASCII is not understood (it depends on the page's code page)");
        }
    }
}

// Where `what` is in `in` from byte `from`, in VBScript's binary or text
// comparison.
std::size_t FindText(const std::string& in, const std::string& what, std::size_t from, bool text_compare) {
    if (!text_compare) return in.find(what, from);
    return AsciiLowerCase(in).find(AsciiLowerCase(what), from);
}

bool TextCompareArg(const std::vector<VbValue>& args, std::size_t i, const char* function) {
    if (i >= args.size()) return false;
    const int32_t c = ToLong(args[i]);
    if (c != 0 && c != 1) VbRuntimeError("Invalid procedure call or argument: '" + std::string(function) + "'");
    return c == 1;
}

// The number with `digits` decimals, as FormatNumber writes it in English
// (United States): a leading zero, "," between thousands, "-" before.
std::string FormatFixed(double value, int digits) {
    if (!std::isfinite(value)) VbRuntimeError("Overflow");
    if (digits < 0 || digits > 15) VbUnsure("FormatNumber with more than 15 decimals is not understood");
    // A value exactly halfway between two results: VBScript's way of rounding it is not known here.
    const std::string exact = PrintedDouble(value, true, digits + 30);
    const std::size_t point = exact.find('.');
    const std::string tail = exact.substr(point + 1 + static_cast<std::size_t>(digits));
    if (tail.size() > 0 && tail[0] == '5' && tail.find_first_not_of('0', 1) == std::string::npos) {
        VbUnsure("rounding " + DoubleText(value) + " to " + std::to_string(digits) + " decimals is not understood (a tie)");
    }
    std::string text = PrintedDouble(value, true, digits);
    bool negative = false;
    if (!text.empty() && text[0] == '-') {
        negative = true;
        text.erase(0, 1);
        if (text.find_first_not_of("0.") == std::string::npos) VbUnsure("FormatNumber of a negative number that rounds to 0 is not understood");
    }
    const std::size_t dot = text.find('.');
    std::string whole = text.substr(0, dot);
    const std::string decimals = dot == std::string::npos ? std::string() : text.substr(dot);
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    return (negative ? "-" : "") + grouped + decimals;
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
    globals.back().shown = shown;
    global_index[name] = globals.size() - 1;
    global_order.push_back(name);
    return &globals.back();
}

Var& VbProgram::VariableFor(const Expr& e, bool for_assignment) {
    if (Var* v = Lookup(e.name)) return *v;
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
        Refuse(e.file, e.at, "the page calls Server.CreateObject: the objects a server makes are not read here");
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
    if (Var* v = Lookup(e.name)) {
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
                Refuse(e.file, e.at, "the page calls " + e.shown + ": the objects a server makes are not read here");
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
            return e.op == '-' ? Negate(v) : Not(v);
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
                const char op = e.ops[i];
                if (op == 'S') {
                    if (a.type != VbType::kNothing || b.type != VbType::kNothing) VbRuntimeError("Object required");
                    a = VbValue::Boolean(true);
                } else if (op == '&' && a.type == VbType::kString && b.type != VbType::kNull) {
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
    if (call_depth >= VbInterpreter::kMaxCallDepth) {
        Refuse(call.file, call.at, "procedures call each other more than " + std::to_string(VbInterpreter::kMaxCallDepth) + " deep");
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
    if (target.call || value.kind != Expr::kBinary || value.ops.find_first_not_of('&') != std::string::npos) {
        return false;
    }
    const Expr* left = value.args[0].get();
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
    while (e->kind == Expr::kParen) e = e->args[0].get();
    const auto is_text = [](const Expr& x) { return x.kind == Expr::kLiteral && x.value.type == VbType::kString; };
    if (is_text(*e)) {
        Write(e->value.text);
        return true;
    }
    if (e->kind != Expr::kBinary || e->ops.find_first_not_of('&') != std::string::npos) return false;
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
    if (++statements > VbInterpreter::kMaxStatements) {
        Refuse(s.file, s.at, "the page runs more than " + std::to_string(VbInterpreter::kMaxStatements) +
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
            return s.exit == 'F' ? Flow::kExitFor : s.exit == 'D' ? Flow::kExitDo : Flow::kExitProcedure;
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
                    if (count > VbInterpreter::kMaxArrayElements) Allocate(count);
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
        if (++statements > VbInterpreter::kMaxStatements) {
            Refuse(s.file, s.at, "the page runs more than " + std::to_string(VbInterpreter::kMaxStatements) +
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
        again.value = Binary('+', again.value, step);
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
        if (++statements > VbInterpreter::kMaxStatements) {
            Refuse(s.file, s.at, "the page runs more than " + std::to_string(VbInterpreter::kMaxStatements) +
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
            if (test.is_op != 0) {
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
            if (count > VbInterpreter::kMaxArrayElements) Allocate(count);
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
        } catch (const VbValueError& error) {
            RefuseHere(error);
        }
    } catch (const EndSignal&) {
    }
}

VbValue VbProgram::CallBuiltIn(const Expr& e, std::vector<VbValue>& args) {
    const FnInfo& info = *BuiltIn(e.name);
    const std::string shown = e.shown;
    const char* name = shown.c_str();
    const auto invalid = [&]() { VbRuntimeError("Invalid procedure call or argument: '" + shown + "'"); };
    bool any_null = false;
    for (const VbValue& a : args) any_null = any_null || a.type == VbType::kNull;
    if (any_null && info.fn != Fn::kArray) {
        switch (info.fn) {
            case Fn::kIsNull: return VbValue::Boolean(true);
            case Fn::kIsEmpty: case Fn::kIsNumeric: case Fn::kIsArray: case Fn::kIsObject: return VbValue::Boolean(false);
            case Fn::kTypeName: return VbValue::String("Null");
            case Fn::kVarType: return VbValue::Integer(1);
            case Fn::kCStr: case Fn::kCInt: case Fn::kCLng: case Fn::kCDbl: case Fn::kCBool: case Fn::kCByte:
            case Fn::kAsc: case Fn::kAscW: case Fn::kChr: case Fn::kChrW:
                VbRuntimeError("Invalid use of Null: '" + shown + "'");
            default:
                if (info.null_through && args[0].type == VbType::kNull) return VbValue::Null();
                VbUnsure("Null given to '" + shown + "' is not understood");
        }
    }
    const auto text = [&](std::size_t i) { return ToText(args[i]); };
    const auto ascii_text = [&](std::size_t i) {
        std::string s = ToText(args[i]);
        Ascii(s, name);
        return s;
    };
    const auto whole = [&](std::size_t i) { return ToLong(args[i]); };
    const auto string_result = [&](std::string s) {
        Count(s.size());
        return VbValue::String(std::move(s));
    };
    const auto as_array = [&](std::size_t i) -> const VbArray& {
        if (args[i].type != VbType::kArray) VbRuntimeError("Type mismatch: '" + shown + "'");
        return *args[i].array;
    };
    const auto list_of_strings = [&](std::vector<std::string> parts) {
        VbValue v;
        v.type = VbType::kArray;
        v.array = std::make_shared<VbArray>();
        Allocate(parts.size());
        v.array->upper.push_back(static_cast<int32_t>(parts.size()) - 1);
        for (std::string& p : parts) {
            Count(p.size());
            v.array->items.push_back(VbValue::String(std::move(p)));
        }
        return v;
    };
    switch (info.fn) {
        case Fn::kLen:
            return VbValue::Long(static_cast<int32_t>(ascii_text(0).size()));
        case Fn::kLeft:
        case Fn::kRight: {
            const std::string s = ascii_text(0);
            const int32_t n = whole(1);
            if (n < 0) invalid();
            const std::size_t k = std::min<std::size_t>(static_cast<std::size_t>(n), s.size());
            return string_result(info.fn == Fn::kLeft ? s.substr(0, k) : s.substr(s.size() - k));
        }
        case Fn::kMid: {
            const std::string s = ascii_text(0);
            const int32_t start = whole(1);
            if (start < 1) invalid();
            int32_t length = static_cast<int32_t>(s.size());
            if (args.size() > 2) {
                length = whole(2);
                if (length < 0) invalid();
            }
            if (static_cast<std::size_t>(start) > s.size()) return VbValue::String("");
            return string_result(s.substr(static_cast<std::size_t>(start) - 1, static_cast<std::size_t>(length)));
        }
        case Fn::kInStr: {
            std::size_t i = 0;
            int32_t start = 1;
            if (args.size() >= 3) {
                start = whole(0);
                i = 1;
                if (start < 1) invalid();
            }
            const std::string s = ascii_text(i);
            const std::string find = ascii_text(i + 1);
            const bool text_compare = TextCompareArg(args, i + 2, name);
            if (s.empty()) return VbValue::Long(0);
            if (static_cast<std::size_t>(start) > s.size()) {
                if (find.empty()) VbUnsure("InStr from past the string's end with an empty search is not understood");
                return VbValue::Long(0);
            }
            if (find.empty()) return VbValue::Long(start);
            const std::size_t at = FindText(s, find, static_cast<std::size_t>(start) - 1, text_compare);
            return VbValue::Long(at == std::string::npos ? 0 : static_cast<int32_t>(at) + 1);
        }
        case Fn::kInStrRev: {
            const std::string s = ascii_text(0);
            const std::string find = ascii_text(1);
            int32_t start = args.size() > 2 ? whole(2) : -1;
            const bool text_compare = TextCompareArg(args, 3, name);
            if (start == 0 || start < -1) invalid();
            if (start == -1) start = static_cast<int32_t>(s.size());
            if (s.empty()) return VbValue::Long(0);
            if (static_cast<std::size_t>(start) > s.size()) return VbValue::Long(0);
            if (find.empty()) return VbValue::Long(start);
            if (find.size() > static_cast<std::size_t>(start)) return VbValue::Long(0);
            const std::string hay = text_compare ? AsciiLowerCase(s) : s;
            const std::string needle = text_compare ? AsciiLowerCase(find) : find;
            const std::size_t at = hay.rfind(needle, static_cast<std::size_t>(start) - find.size());
            return VbValue::Long(at == std::string::npos ? 0 : static_cast<int32_t>(at) + 1);
        }
        case Fn::kReplace: {
            if (args[0].type == VbType::kNull) VbRuntimeError("Invalid use of Null: '" + shown + "'");
            for (std::size_t i = 1; i < args.size(); ++i) {
                if (args[i].type == VbType::kNull) VbUnsure("Null given to 'Replace' is not understood");
            }
            const std::string s = text(0);
            const std::string find = text(1);
            const std::string with = text(2);
            const int32_t start = args.size() > 3 ? whole(3) : 1;
            int32_t count = args.size() > 4 ? whole(4) : -1;
            const bool text_compare = TextCompareArg(args, 5, name);
            if (start < 1 || count < -1) invalid();
            if (start != 1 || text_compare) Ascii(s, name);
            if (text_compare) Ascii(find, name);
            if (static_cast<std::size_t>(start) > s.size()) return VbValue::String("");
            const std::string rest = s.substr(static_cast<std::size_t>(start) - 1);
            if (find.empty() || count == 0) return string_result(rest);
            std::string out;
            std::size_t from = 0;
            const std::string hay = text_compare ? AsciiLowerCase(rest) : std::string();
            const std::string needle = text_compare ? AsciiLowerCase(find) : std::string();
            while (count != 0) {
                const std::size_t at = text_compare ? hay.find(needle, from) : rest.find(find, from);
                if (at == std::string::npos) break;
                out.append(rest, from, at - from);
                out += with;
                Count(with.size());
                from = at + find.size();
                if (count > 0) --count;
            }
            out.append(rest, from, std::string::npos);
            return string_result(std::move(out));
        }
        case Fn::kUCase:
        case Fn::kLCase: {
            std::string s = ascii_text(0);
            for (char& c : s) {
                if (info.fn == Fn::kUCase && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
                if (info.fn == Fn::kLCase) c = AsciiLower(c);
            }
            return string_result(std::move(s));
        }
        case Fn::kTrim:
        case Fn::kLTrim:
        case Fn::kRTrim: {
            const std::string s = text(0);
            std::size_t b = 0;
            std::size_t t = s.size();
            if (info.fn != Fn::kRTrim) {
                while (b < t && s[b] == ' ') ++b;
            }
            if (info.fn != Fn::kLTrim) {
                while (t > b && s[t - 1] == ' ') --t;
            }
            return string_result(s.substr(b, t - b));
        }
        case Fn::kSpace:
        case Fn::kString: {
            const int32_t n = whole(0);
            if (n < 0) invalid();
            char c = ' ';
            if (info.fn == Fn::kString) {
                if (args[1].type == VbType::kString) {
                    if (args[1].text.empty()) invalid();
                    Ascii(args[1].text.substr(0, 1), name);
                    c = args[1].text[0];
                } else {
                    const int32_t code = whole(1);
                    if (code < 0 || code > 127) VbUnsure("String() of a character code outside 0 to 127 is not understood");
                    c = static_cast<char>(code);
                }
            }
            Count(static_cast<std::size_t>(n));
            return VbValue::String(std::string(static_cast<std::size_t>(n), c));
        }
        case Fn::kStrReverse: {
            std::string s = ascii_text(0);
            std::reverse(s.begin(), s.end());
            return string_result(std::move(s));
        }
        case Fn::kStrComp: {
            const bool text_compare = TextCompareArg(args, 2, name);
            std::string a = text(0);
            std::string b = text(1);
            if (text_compare) {
                Ascii(a, name);
                Ascii(b, name);
                a = AsciiLowerCase(a);
                b = AsciiLowerCase(b);
            }
            if (a == b) return VbValue::Integer(0);
            Ascii(a, name);
            Ascii(b, name);
            return VbValue::Integer(a < b ? -1 : 1);
        }
        case Fn::kSplit: {
            const std::string s = text(0);
            const std::string delimiter = args.size() > 1 ? text(1) : " ";
            int32_t limit = args.size() > 2 ? whole(2) : -1;
            const bool text_compare = TextCompareArg(args, 3, name);
            if (limit < -1) invalid();
            if (text_compare) {
                Ascii(s, name);
                Ascii(delimiter, name);
            }
            std::vector<std::string> parts;
            if (s.empty() || limit == 0) return list_of_strings(std::move(parts));
            if (delimiter.empty()) return list_of_strings({s});
            std::size_t from = 0;
            for (;;) {
                if (limit != -1 && static_cast<int32_t>(parts.size()) == limit - 1) break;
                const std::size_t at = FindText(s, delimiter, from, text_compare);
                if (at == std::string::npos) break;
                parts.push_back(s.substr(from, at - from));
                from = at + delimiter.size();
                if (parts.size() > VbInterpreter::kMaxArrayElements) Allocate(parts.size());
            }
            parts.push_back(s.substr(from));
            return list_of_strings(std::move(parts));
        }
        case Fn::kJoin: {
            const VbArray& a = as_array(0);
            if (a.upper.size() != 1) {
                if (a.upper.empty()) VbUnsure("Join of an array without elements is not understood");
                VbRuntimeError("Subscript out of range: 'Join'");
            }
            const std::string delimiter = args.size() > 1 ? text(1) : " ";
            std::string out;
            for (std::size_t i = 0; i < a.items.size(); ++i) {
                if (i > 0) out += delimiter;
                if (a.items[i].type == VbType::kNull) VbUnsure("Join of an array holding Null is not understood");
                out += ToText(a.items[i]);
                Count(delimiter.size() + out.size() / 64);
            }
            return string_result(std::move(out));
        }
        case Fn::kFilter: {
            const VbArray& a = as_array(0);
            if (a.upper.size() != 1) VbUnsure("Filter of an array that is not a list is not understood");
            const std::string match = text(1);
            const bool include = args.size() > 2 ? ToBoolean(args[2]) : true;
            const bool text_compare = TextCompareArg(args, 3, name);
            if (text_compare) Ascii(match, name);
            std::vector<std::string> kept;
            for (const VbValue& item : a.items) {
                if (item.type == VbType::kNull) VbUnsure("Filter of an array holding Null is not understood");
                const std::string s = ToText(item);
                if (text_compare) Ascii(s, name);
                const bool found = FindText(s, match, 0, text_compare) != std::string::npos;
                if (found == include) kept.push_back(s);
            }
            return list_of_strings(std::move(kept));
        }
        case Fn::kAsc:
        case Fn::kAscW: {
            const std::string s = text(0);
            if (s.empty()) invalid();
            if (static_cast<unsigned char>(s[0]) >= 0x80) Ascii(s.substr(0, 1), name);
            return VbValue::Integer(static_cast<unsigned char>(s[0]));
        }
        case Fn::kChr:
        case Fn::kChrW: {
            const int32_t code = whole(0);
            if (info.fn == Fn::kChr && (code < 0 || code > 255)) invalid();
            if (code < 0 || code > 127) {
                VbUnsure(shown + "(" + std::to_string(code) + "): only codes 0 to 127 are understood (the rest depend on the page's code page)");
            }
            return VbValue::String(std::string(1, static_cast<char>(code)));
        }
        case Fn::kCStr:
            if (args[0].type == VbType::kArray) VbRuntimeError("Type mismatch: '" + shown + "'");
            return string_result(text(0));
        case Fn::kCInt:
        case Fn::kCLng:
        case Fn::kCByte: {
            if (args[0].type == VbType::kArray) VbRuntimeError("Type mismatch: '" + shown + "'");
            double d = 0;
            if (args[0].type == VbType::kString && !ParseNumber(args[0].text, d)) {
                if (AsciiLowerCase(args[0].text) == "true" || AsciiLowerCase(args[0].text) == "false") {
                    VbUnsure(shown + " of the string \"" + args[0].text + "\" is not understood");
                }
                VbRuntimeError("Type mismatch: '" + shown + "'");
            }
            d = BankersRound(args[0].type == VbType::kString ? d : ToNumber(args[0]));
            if (info.fn == Fn::kCInt) {
                if (d < -32768 || d > 32767) VbRuntimeError("Overflow: '" + shown + "'");
                return VbValue::Integer(static_cast<int32_t>(d));
            }
            if (info.fn == Fn::kCByte) {
                if (d < 0 || d > 255) VbRuntimeError("Overflow: '" + shown + "'");
                return VbValue::Byte(static_cast<int32_t>(d));
            }
            if (d < -2147483648.0 || d > 2147483647.0) VbRuntimeError("Overflow: '" + shown + "'");
            return VbValue::Long(static_cast<int32_t>(d));
        }
        case Fn::kCDbl:
            if (args[0].type == VbType::kString) {
                double d = 0;
                if (!ParseNumber(args[0].text, d)) VbRuntimeError("Type mismatch: '" + shown + "'");
                return VbValue::Double(d);
            }
            if (args[0].type == VbType::kArray) VbRuntimeError("Type mismatch: '" + shown + "'");
            return VbValue::Double(ToNumber(args[0]));
        case Fn::kCBool:
            if (args[0].type == VbType::kString) {
                const std::string lower = AsciiLowerCase(args[0].text);
                double d = 0;
                if (lower != "true" && lower != "false" && !ParseNumber(args[0].text, d)) {
                    VbRuntimeError("Type mismatch: '" + shown + "'");
                }
            }
            if (args[0].type == VbType::kArray) VbRuntimeError("Type mismatch: '" + shown + "'");
            return VbValue::Boolean(ToBoolean(args[0]));
        case Fn::kInt:
        case Fn::kFix:
        case Fn::kAbs: {
            const VbValue& v = args[0];
            if (v.type == VbType::kArray) VbRuntimeError("Type mismatch: '" + shown + "'");
            if (v.type == VbType::kEmpty) return VbValue::Integer(0);
            if (v.type == VbType::kBoolean) VbUnsure(shown + " of a Boolean is not understood");
            const double d = ToNumber(v);
            double r = d;
            if (info.fn == Fn::kInt) r = std::floor(d);
            if (info.fn == Fn::kFix) r = std::trunc(d);
            if (info.fn == Fn::kAbs) r = std::fabs(d);
            if (v.type == VbType::kDouble || v.type == VbType::kString) return VbValue::Double(r == 0 ? 0.0 : r);
            if (v.type == VbType::kByte) return VbValue::Byte(static_cast<int32_t>(r));
            if (v.type == VbType::kInteger && r <= 32767) return VbValue::Integer(static_cast<int32_t>(r));
            if (r <= 2147483647.0) return VbValue::Long(static_cast<int32_t>(r));
            VbRuntimeError("Overflow: '" + shown + "'");
        }
        case Fn::kSgn: {
            if (args[0].type == VbType::kArray) VbRuntimeError("Type mismatch: '" + shown + "'");
            const double d = ToNumber(args[0]);
            return VbValue::Integer(d > 0 ? 1 : (d < 0 ? -1 : 0));
        }
        case Fn::kRound: {
            const VbValue& v = args[0];
            if (v.type == VbType::kArray) VbRuntimeError("Type mismatch: '" + shown + "'");
            const int32_t digits = args.size() > 1 ? whole(1) : 0;
            if (digits < 0) invalid();
            if (v.type == VbType::kEmpty) return VbValue::Integer(0);
            if (v.type == VbType::kBoolean) VbUnsure("Round of a Boolean is not understood");
            if (v.type == VbType::kByte || v.type == VbType::kInteger || v.type == VbType::kLong) return v;
            const double d = ToNumber(v);
            if (digits == 0) {
                const double r = BankersRound(d);
                return VbValue::Double(r == 0 ? 0.0 : r);
            }
            if (digits > 15) VbUnsure("Round to more than 15 decimals is not understood");
            const double scale = std::pow(10.0, digits);
            const double scaled = d * scale;
            const double frac = std::fabs(scaled - std::trunc(scaled));
            if (std::fabs(frac - 0.5) < 1e-7) {
                VbUnsure("Round of " + DoubleText(d) + " to " + std::to_string(digits) +
                         " decimals is not understood (a tie, or close to one)");
            }
            if (std::fabs(scaled) > 1e15) return VbValue::Double(d);
            const double r = BankersRound(scaled) / scale;
            return VbValue::Double(r == 0 ? 0.0 : r);
        }
        case Fn::kHex:
        case Fn::kOct: {
            if (args[0].type == VbType::kArray) VbRuntimeError("Type mismatch: '" + shown + "'");
            const int32_t n = whole(0);
            if (n < 0) VbUnsure(shown + " of a negative number is not understood");
            char buffer[16];
            const auto r = std::to_chars(buffer, buffer + sizeof buffer, n, info.fn == Fn::kHex ? 16 : 8);
            std::string s(buffer, r.ptr);
            for (char& c : s) {
                if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 32);
            }
            return VbValue::String(std::move(s));
        }
        case Fn::kIsEmpty:
            return VbValue::Boolean(args[0].type == VbType::kEmpty);
        case Fn::kIsNull:
            return VbValue::Boolean(false);
        case Fn::kIsNumeric: {
            const VbValue& v = args[0];
            if (v.type == VbType::kString) {
                double d = 0;
                return VbValue::Boolean(ParseNumber(v.text, d));
            }
            return VbValue::Boolean(v.IsNumeric() || v.type == VbType::kEmpty);
        }
        case Fn::kIsArray:
            return VbValue::Boolean(args[0].type == VbType::kArray);
        case Fn::kIsObject:
            return VbValue::Boolean(args[0].type == VbType::kNothing);
        case Fn::kTypeName:
            return VbValue::String(TypeNameOf(args[0]));
        case Fn::kVarType:
            return VbValue::Integer(VarTypeOf(args[0]));
        case Fn::kUBound:
        case Fn::kLBound: {
            const VbArray& a = as_array(0);
            const int32_t dimension = args.size() > 1 ? whole(1) : 1;
            if (dimension < 1 || static_cast<std::size_t>(dimension) > a.upper.size()) {
                VbRuntimeError("Subscript out of range: '" + shown + "'");
            }
            return VbValue::Long(info.fn == Fn::kLBound ? 0 : a.upper[static_cast<std::size_t>(dimension) - 1]);
        }
        case Fn::kArray: {
            VbValue v;
            v.type = VbType::kArray;
            v.array = std::make_shared<VbArray>();
            Allocate(args.size());
            v.array->upper.push_back(static_cast<int32_t>(args.size()) - 1);
            for (VbValue& a : args) v.array->items.push_back(CopyValue(a));
            return v;
        }
        case Fn::kFormatNumber:
        case Fn::kFormatPercent: {
            for (std::size_t i = 2; i < args.size(); ++i) {
                if (ToLong(args[i]) != -2) VbUnsure(shown + " with its third to fifth arguments is not understood");
            }
            int32_t digits = args.size() > 1 ? whole(1) : -1;
            if (digits == -1) digits = 2;
            if (digits < -1) invalid();
            if (args[0].type == VbType::kString || args[0].type == VbType::kArray) {
                if (args[0].type == VbType::kArray) VbRuntimeError("Type mismatch: '" + shown + "'");
                double d = 0;
                if (!ParseNumber(args[0].text, d)) VbRuntimeError("Type mismatch: '" + shown + "'");
            }
            double d = ToNumber(args[0]);
            if (info.fn == Fn::kFormatPercent) d *= 100;
            std::string s = FormatFixed(d, digits);
            if (info.fn == Fn::kFormatPercent) s += '%';
            return string_result(std::move(s));
        }
    }
    VbUnsure("unsupported function '" + shown + "'");
}

// ---------------------------------------------------------------- the interface

VbInterpreter::VbInterpreter() : program_(std::make_unique<VbProgram>()) {}
VbInterpreter::~VbInterpreter() = default;

void VbInterpreter::AddFile(std::size_t index, std::string_view name, std::string_view text) {
    if (program_->files.size() <= index) program_->files.resize(index + 1);
    program_->files[index] = SourceText{std::string(name), text};
}

void VbInterpreter::AddText(std::size_t file, std::size_t begin, std::size_t end) {
    VbProgram& p = *program_;
    p.Push(T::kLineEnd, static_cast<uint32_t>(file), begin, begin);
    p.Push(T::kText, static_cast<uint32_t>(file), begin, end);
    p.Push(T::kLineEnd, static_cast<uint32_t>(file), end, end);
}

void VbInterpreter::AddCode(std::size_t file, std::size_t begin, std::size_t end, bool in_block) {
    VbProgram& p = *program_;
    p.Push(T::kLineEnd, static_cast<uint32_t>(file), begin, begin);
    p.Lex(static_cast<uint32_t>(file), begin, end, in_block, true);
    p.Push(T::kLineEnd, static_cast<uint32_t>(file), end, end);
}

void VbInterpreter::AddExpression(std::size_t file, std::size_t begin, std::size_t end) {
    VbProgram& p = *program_;
    p.Push(T::kLineEnd, static_cast<uint32_t>(file), begin, begin);
    p.Push(T::kWrite, static_cast<uint32_t>(file), begin, begin);
    p.Lex(static_cast<uint32_t>(file), begin, end, true, false);
    p.Push(T::kLineEnd, static_cast<uint32_t>(file), end, end);
}

void VbInterpreter::AddScript(std::size_t file, std::size_t begin, std::size_t end, std::size_t at) {
    VbProgram& p = *program_;
    const std::string_view code = p.files[file].text.substr(begin, end - begin);
    if (code.find("<%") != std::string_view::npos || code.find("%>") != std::string_view::npos) {
        p.Refuse(static_cast<uint32_t>(file), at, "'<%' or '%>' inside a server-side script is not understood");
    }
    p.Push(T::kLineEnd, static_cast<uint32_t>(file), at, at);
    p.Push(T::kScript, static_cast<uint32_t>(file), at, at);
    p.Push(T::kLineEnd, static_cast<uint32_t>(file), begin, begin);
    p.Lex(static_cast<uint32_t>(file), begin, end, false, true);
    p.Push(T::kLineEnd, static_cast<uint32_t>(file), end, end);
    p.Push(T::kScriptEnd, static_cast<uint32_t>(file), end, end);
    p.Push(T::kLineEnd, static_cast<uint32_t>(file), end, end);
}

void VbInterpreter::Run() {
    VbProgram& p = *program_;
    p.ParseScript();
    p.Execute();
    for (const std::string& name : p.global_order) {
        const Var& v = p.globals[p.global_index[name]];
        VbVariable out;
        out.name = v.shown;
        out.declared = v.declared;
        out.assigned = v.assigned && (v.value.type == VbType::kString || v.value.type == VbType::kEmpty);
        if (out.assigned) {
            out.value = std::move(p.globals[p.global_index[name]].value.text);
        }
        out.first_file = v.first_file;
        out.first_assignment = v.first_at;
        p.variables.push_back(std::move(out));
    }
}

bool VbInterpreter::Wrote() const { return program_->wrote; }
std::string& VbInterpreter::Written() { return program_->written; }
std::vector<VbVariable>& VbInterpreter::Variables() { return program_->variables; }

}  // namespace quillvane
