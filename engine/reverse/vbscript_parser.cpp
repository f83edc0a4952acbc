// SPDX-License-Identifier: GPL-3.0-or-later
// The parser's statements: tokens to the tree (vbscript_tree.h), the
// statements, blocks and procedures read by recursive descent, bounded by
// kMaxNesting. Expressions are vbscript_expressions.cpp's.
#include <algorithm>
#include <optional>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "engine/common/vbscript_words.h"
#include "engine/reverse/vbscript_builtins.h"
#include "engine/reverse/vbscript_program.h"

namespace quillvane {

namespace {

// #M/D/YYYY#, a day that every month has.
bool IsPlainDate(std::string_view literal) {
    // The literal arrives with its '#' at both ends. "#2/28/2024#" fills parts with 2, 28, 2024
    // and lengths with 1, 2, 4, and passes; "#2/29/2024#" fails on the day, which may not go above
    // 28.
    const std::string_view inside = literal.substr(1, literal.size() - 2);
    int parts[3] = {};
    std::size_t lengths[3] = {};
    int part = 0;
    for (const char c : inside) {
        if (c == '/') {
            // Returning at the third '/' also keeps part a valid index, as both arrays hold three
            // entries.
            if (++part > 2) return false;
        } else if (IsAsciiDigit(c)) {
            parts[part] = parts[part] * 10 + (c - '0');
            // Four digits at most for each part, so the int sum above cannot overflow however long
            // the digits run.
            if (++lengths[part] > 4) return false;
        } else {
            return false;
        }
    }
    // An empty part needs no test of its own: in "#/1/2024#" the month stays 0 and fails the lower
    // limit. The year needs exactly four digits and a value of 100 or more, so 0099 is refused.
    return part == 2 && lengths[0] <= 2 && lengths[1] <= 2 && lengths[2] == 4 && parts[0] >= 1 &&
           parts[0] <= 12 && parts[1] >= 1 && parts[1] <= 28 && parts[2] >= 100;
}

// The words that stop ParseBlock. They are compared in lower case, the form in which names holds
// them. Which of them is the right one is not decided here: the statement that opened the block
// checks that through EndOf, Select through its loop over "case", and ParseScript refuses any that
// turn up with nothing open.
bool IsTerminator(std::string_view w) {
    return w == "end" || w == "else" || w == "elseif" || w == "next" || w == "loop" || w == "wend" || w == "case";
}

}  // namespace

// Reads the whole page in one pass: statements outside procedures go to main in their order,
// procedures to the procedures map. It needs at least one file when there are no tokens, since the
// end is then placed at the end of files[0].
void VbProgram::ParseScript() {
    const uint32_t last_file = tokens.empty() ? 0 : tokens.back().file;
    const std::size_t last_end = tokens.empty() ? files[0].text.size() : tokens.back().end;
    // The closing kEnd token is what ends the loops here and in ParseBlock. It takes the file and
    // end of the last token, so that a message about something missing points to where the code
    // stopped.
    Push(TokKind::kEnd, last_file, last_end, last_end);
    for (;;) {
        SkipSeparators();
        const Tok& t = Peek();
        if (t.kind == TokKind::kEnd) return;
        if (t.kind == TokKind::kScript) {
            ParseScriptBlock();
            continue;
        }
        // The word to test is the second one after Private or Public. pos moves by ahead only once
        // Sub or Function is found there, so "Private x" and "Private Const" still reach
        // ParseStatement whole.
        std::size_t ahead = 0;
        if (PeekWord("private") || PeekWord("public")) ahead = 1;
        if (PeekWord("sub", ahead) || PeekWord("function", ahead)) {
            pos += ahead;
            const bool function = PeekWord("function");
            ParseProcedure(Peek(), function);
            had_statement = true;
            continue;
        }
        // A closing word that belongs to an open block is taken by the statement that opened it,
        // so one met at this level closes nothing.
        if (t.kind == TokKind::kName && IsTerminator(names[t.index])) {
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
    // A copy of the opening tag, kept so that a block left open is reported where it starts and
    // not at the end of the page.
    const Tok open = Peek();
    ++pos;
    for (;;) {
        SkipSeparators();
        const Tok& t = Peek();
        if (t.kind == TokKind::kScriptEnd) {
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
        // The end is tested before the general refusal, which would otherwise report the end as an
        // unexpected statement.
        if (t.kind == TokKind::kEnd) RefuseTok(open, "the server-side script is never closed");
        RefuseTok(t, "only Sub and Function definitions are read inside '<script runat=\"server\">' "
                     "(when the rest of it runs is not certain here), found " + Describe(t));
    }
}

// Reads statements up to a closing word or the end of the tokens and leaves that token unread. The
// caller must then check it, as the block cannot know whether "Next" or "End If" is the one it
// needs. An empty block is fine.
Block VbProgram::ParseBlock() {
    Block block;
    // Counts one level of nesting, taken back after the loop. Both ways out of the loop are
    // breaks, not returns, so that the count stays even.
    Deeper(Peek(), "statements");
    for (;;) {
        SkipSeparators();
        const Tok& t = Peek();
        if (t.kind == TokKind::kEnd) break;
        if (t.kind == TokKind::kName && IsTerminator(names[t.index])) break;
        // ParseStatement knows only the bare Sub and Function, so the form with Private or Public
        // in front has to be caught here.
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

// Consumes the word that closes a block. The opener's token is used when the tokens ran out, since
// the useful place to show is the statement left open; a wrong word is reported where it stands.
void VbProgram::EndOf(const char* opener, const Tok& at, std::string_view word, const char* shown) {
    if (Peek().kind == TokKind::kEnd) {
        RefuseTok(at, std::string("'") + opener + "' is never closed (expected '" + shown + "')");
    }
    // "end if" is two tokens, so the part after the first four characters, "if", is compared with
    // the second token and both are skipped. Single words such as "next" go through ExpectWord.
    if (word.substr(0, 4) == "end ") {
        if (!PeekWord("end") || !PeekWord(word.substr(4), 1)) {
            RefuseTok(Peek(), std::string("expected '") + shown + "', found " + Describe(Peek()));
        }
        pos += 2;
        return;
    }
    ExpectWord(word, shown);
}

// Adds a name to one scope's list and refuses it if that list or the procedures already have it.
// The lookup uses the lower-case form, so Total and TOTAL clash. Clashes with another list are
// left to the caller, as ParseConst does for a procedure's own variables.
void VbProgram::DeclareName(std::vector<std::string>& scope, const Tok& name) {
    const std::string& lower = names[name.index];
    if (std::find(scope.begin(), scope.end(), lower) != scope.end() || procedures.count(lower) != 0) {
        RefuseTok(name, "'" + std::string(TextOf(name)) + "' is declared twice");
    }
    // RefuseTok does not come back, so these cases need no break. The default lets through names
    // of the kind kFunction: a page may declare a variable named like a built-in function.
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
    // emplace keeps an entry that is already there, so a name declared in several scopes is shown
    // in its first spelling.
    shown_names.emplace(lower, std::string(TextOf(name)));
}

// Picks the statement by its first token and stops after its last one, without taking the line end
// or ':' that follows; the caller checks that with ExpectStatementEnd. A name that is no known
// keyword falls through to ParseNameStatement as an assignment or a call.
StmtPtr VbProgram::ParseStatement() {
    const Tok t = Peek();
    if (t.kind == TokKind::kText) {
        ++pos;
        // Text other than blanks is a statement before any Option Explicit.
        const std::string_view text = files[t.file].text.substr(t.begin, t.end - t.begin);
        if (text.find_first_not_of(" \t\r\n") != std::string_view::npos) had_statement = true;
        auto s = NewStmt(Stmt::kText, t);
        s->begin = t.begin;
        s->end = t.end;
        return s;
    }
    if (t.kind == TokKind::kWrite) {
        ++pos;
        auto s = NewStmt(Stmt::kWrite, t);
        s->value = ParseExpression();
        // The closing '%>' reaches the parser as a line end. It is only looked at here, and is
        // left for the caller's end check.
        if (Peek().kind != TokKind::kLineEnd) {
            RefuseTok(Peek(), "expected '%>' after the expression, found " + Describe(Peek()));
        }
        return s;
    }
    // Inside With, a statement may begin with the dot. Skipping it puts pos on the member's name,
    // where ParseResponse starts.
    if (t.kind == TokKind::kOp && t.op == VbOp::kDot && !with_objects.empty()) {
        if (with_objects.back() != "response") RefuseTok(t, "'With' is understood only for Response");
        ++pos;
        return ParseResponse(t, false);
    }
    // From here on t.index may be used as a position in names. Other kinds of token use index
    // differently: a string's holds flags and a count.
    if (t.kind != TokKind::kName) RefuseTok(t, "expected a statement, found " + Describe(t));
    const std::string_view w = names[t.index];
    if (w == "option") {
        ++pos;
        if (!PeekWord("explicit")) RefuseTok(Peek(), "expected 'Explicit' after 'Option', found " + Describe(Peek()));
        ++pos;
        // ParseScript sets had_statement for a procedure only after reading all of it, so an
        // Option Explicit on the first line of the first procedure is caught by in_procedure
        // alone.
        if (had_statement || in_procedure != nullptr) RefuseTok(t, "'Option Explicit' must come before every other statement");
        option_explicit = true;
        return NewStmt(Stmt::kNothing, t);
    }
    had_statement = true;
    // Response first: most statements of generated code are its.
    if (w == "response") {
        ++pos;
        if (!PeekOp(VbOp::kDot)) RefuseTok(Peek(), "expected '.' after 'Response', found " + Describe(Peek()));
        ++pos;
        return ParseResponse(t, false);
    }
    if (w == "if") return ParseIf(t);
    if (w == "for") return ParseFor(t);
    if (w == "do") return ParseDo(t);
    if (w == "while") return ParseWhile(t);
    if (w == "select") return ParseSelect(t);
    // pos must stand on Const, as ParseConst skips one word itself, while t still marks the
    // statement's start at Private or Public.
    if ((w == "private" || w == "public") && PeekWord("const", 1)) {
        ++pos;
        return ParseConst(t);
    }
    // Outside a procedure, Private and Public declare variables just as Dim does. Inside one they
    // are not taken here and go on to ParseNameStatement.
    if (w == "dim" || ((w == "private" || w == "public") && in_procedure == nullptr)) return ParseDim(t, false);
    if (w == "redim") return ParseDim(t, true);
    if (w == "const") return ParseConst(t);
    if (w == "erase") {
        ++pos;
        auto s = NewStmt(Stmt::kErase, t);
        const Tok name = Peek();
        if (name.kind != TokKind::kName) RefuseTok(name, "expected an array's name after 'Erase', found " + Describe(name));
        ++pos;
        // Erase borrows DimItem for the name and its place; no bounds are filled in.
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
            // The counters hold the loops open around this statement within the current procedure,
            // since ParseProcedure starts them again from 0. A While loop adds to neither.
            if (loops_for == 0) RefuseTok(t, "'Exit For' outside a For loop");
            s->exit = ExitOf::kFor;
        } else if (PeekWord("do")) {
            if (loops_do == 0) RefuseTok(t, "'Exit Do' outside a Do loop");
            s->exit = ExitOf::kDo;
        } else if (PeekWord("sub") || PeekWord("function")) {
            const bool function = PeekWord("function");
            if (in_procedure == nullptr || in_procedure->function != function) {
                RefuseTok(t, std::string("'Exit ") + (function ? "Function" : "Sub") + "' outside a " +
                                 (function ? "Function" : "Sub"));
            }
            s->exit = ExitOf::kProcedure;
        } else {
            RefuseTok(Peek(), "expected For, Do, Sub or Function after 'Exit', found " + Describe(Peek()));
        }
        ++pos;
        return s;
    }
    // Both forms are checked for spelling and then become kNothing, so the tree carries no trace
    // of the page's error handling. The 0 after GoTo is compared as text.
    if (w == "on") {
        ++pos;
        ExpectWord("error", "Error");
        if (PeekWord("resume")) {
            ++pos;
            ExpectWord("next", "Next");
        } else {
            ExpectWord("goto", "GoTo");
            if (Peek().kind != TokKind::kNumber || TextOf(Peek()) != "0") {
                RefuseTok(Peek(), "expected '0' after 'GoTo' (labels are not supported), found " + Describe(Peek()));
            }
            ++pos;
        }
        return NewStmt(Stmt::kNothing, t);
    }
    if (w == "set") {
        ++pos;
        const Tok name = Peek();
        if (name.kind != TokKind::kName) RefuseTok(name, "expected a variable after 'Set', found " + Describe(name));
        auto s = NewStmt(Stmt::kSetNothing, t);
        s->target = NewExpr(Expr::kName, name);
        s->target->name = names[name.index];
        s->target->shown = std::string(TextOf(name));
        ++pos;
        // An '=' must follow the name directly, so an element, as in "Set a(1) = Nothing", is
        // refused here.
        ExpectOp(VbOp::kEqual, "'='");
        if (!PeekWord("nothing")) {
            // The objects of a server are refused by name, as they are
            // anywhere else.
            const Tok& v = Peek();
            if (PeekWord("createobject") || PeekWord("getobject")) RefuseTok(v, MadeObjectMessage(TextOf(v)));
            if (PeekWord("server") && Peek(1).kind == TokKind::kOp && Peek(1).op == VbOp::kDot &&
                IsWordTok(Peek(2), "createobject")) {
                RefuseTok(v, MadeObjectMessage(std::string(TextOf(v)) + "." + std::string(TextOf(Peek(2)))));
            }
            RefuseTok(v, "only 'Set ... = Nothing' is understood (objects are not), found " + Describe(v));
        }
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
        // With needs no statement kind of its own: an If with a null condition, the same mark
        // ParseIf gives an Else, holds its body as a plain block. The object matters only while
        // parsing, through with_objects, and is popped as soon as the body has been read.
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
        if (PeekWord("response") && Peek(1).kind == TokKind::kOp && Peek(1).op == VbOp::kDot) {
            // Skips "Response" and the dot. The true passed on lets a member take several
            // arguments in parentheses, which it may not do without Call.
            pos += 2;
            return ParseResponse(name, true);
        }
        if (name.kind != TokKind::kName) RefuseTok(name, "expected a procedure's name after 'Call', found " + Describe(name));
        return ParseNameStatement(true);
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

// Starts with pos on the member's name, after the dot, whether that dot followed Response, came
// after Call or opened a line inside With. at is the token the statement is placed at. called
// tells that Call was written, which changes what parentheses may hold.
StmtPtr VbProgram::ParseResponse(const Tok& at, bool called) {
    const Tok member = Peek();
    if (member.kind != TokKind::kName) RefuseTok(member, "expected a member of Response, found " + Describe(member));
    const std::string_view m = names[member.index];
    ++pos;
    if (m == "write") {
        auto s = NewStmt(Stmt::kWrite, at);
        // A string token's index carries flags in its low bits and, above kLiteralJoinShift, the
        // number of statements joined. It is read ahead of ParseExpression, which moves pos past
        // the token; the value is still parsed in the usual way below.
        if (PeekOp(VbOp::kOpenParen) && Peek(1).kind == TokKind::kString && (Peek(1).index & kLiteralWriteJoins) != 0) {
            // Statements joined in one token: the runner counts each.
            s->kind = Stmt::kWriteJoined;
            s->joined = Peek(1).index >> kLiteralJoinShift;
            s->begin = Peek(1).begin;
            s->end = Peek(1).end;
        }
        s->value = ParseExpression();
        return s;
    }
    if (m == "end") {
        // Only an empty pair of parentheses is skipped. Anything else after End stays for the
        // caller's end check.
        if (PeekOp(VbOp::kOpenParen) && Peek(1).kind == TokKind::kOp && Peek(1).op == VbOp::kCloseParen) pos += 2;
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
        ExpectOp(VbOp::kEqual, "'='");
        if (!PeekWord("true") && !PeekWord("false")) RefuseTok(Peek(), "expected True or False, found " + Describe(Peek()));
        auto s = NewStmt(Stmt::kBuffer, at);
        // until, a Do loop's field elsewhere, here holds whether Buffer is set to True.
        s->until = PeekWord("true");
        ++pos;
        return s;
    }
    if (m == "addheader" || m == "appendtolog") {
        auto s = NewStmt(Stmt::kHeader, at);
        s->member = "Response." + std::string(TextOf(member));
        const bool parens = PeekOp(VbOp::kOpenParen);
        std::vector<ExprPtr> args;
        if (parens) {
            const Tok open = Peek();
            ++pos;
            ParseArguments(args);
            ExpectOp(VbOp::kCloseParen, "')'");
            // 'Response.AddHeader("a", "b")' is VBScript's error without Call, while a single
            // value in parentheses is allowed, as in 'Response.AppendToLog("x")'.
            if (!called && args.size() > 1) {
                RefuseTok(open, "Cannot use parentheses when calling a Sub (write 'Call Response." + std::string(TextOf(member)) + "(...)')");
            }
        } else {
            args.push_back(ParseExpression());
            while (PeekOp(VbOp::kComma)) {
                ++pos;
                args.push_back(ParseExpression());
            }
        }
        if (args.size() != (m == "addheader" ? 2u : 1u)) RefuseTok(member, "wrong number of arguments for 'Response." + std::string(TextOf(member)) + "'");
        // The arguments travel in the bounds of a single item, in the order written: for AddHeader
        // two, for AppendToLog one.
        s->items.resize(1);
        s->items[0].bounds = std::move(args);
        return s;
    }
    if (m == "contenttype" || m == "charset" || m == "cachecontrol" || m == "expires" || m == "status" ||
        m == "codepage" || m == "lcid") {
        if (m == "codepage" || m == "lcid") {
            RefuseTok(at, "the page sets Response." + std::string(TextOf(member)) + ", which changes how it is written; not understood");
        }
        ExpectOp(VbOp::kEqual, "'='");
        auto s = NewStmt(Stmt::kHeader, at);
        s->member = "Response." + std::string(TextOf(member));
        if (m == "expires" && Peek().kind == TokKind::kString) {
            RefuseTok(Peek(), "expected a whole number of minutes, found " + Describe(Peek()));
        }
        // test_first is borrowed as well: on a kHeader statement it marks the members whose value
        // is a string.
        s->test_first = m == "contenttype" || m == "charset" || m == "cachecontrol";  // a string
        s->value = ParseExpression();
        return s;
    }
    if (m == "expiresabsolute") {
        // Only a header: its value (often Now or Date) is read, not run.
        ExpectOp(VbOp::kEqual, "'='");
        auto s = NewStmt(Stmt::kHeader, at);
        s->member = "Response." + std::string(TextOf(member));
        if (Peek().kind == TokKind::kDate) {
            if (!IsPlainDate(TextOf(Peek()))) {
                RefuseTok(Peek(), "expected #M/D/YYYY#, Now or Date, found " + Describe(Peek()));
            }
            ++pos;
            return s;
        }
        // Parsed to check the syntax and move pos past it. The result is dropped, so the statement
        // has no value to run.
        ParseExpression();
        return s;
    }
    RefuseTok(at, "unsupported statement 'Response." + std::string(TextOf(member)) + "'");
}

// Tells apart the statements that begin with a plain name: "x = 1", "x(1) = 2", "Foo a, b", "Foo
// (a)" and, with called set, "Call Foo(a)". The name is read by hand and not by ParseExpression,
// which would take the '=' as a comparison.
StmtPtr VbProgram::ParseNameStatement(bool called) {
    const Tok name = Peek();
    const std::string& w = names[name.index];
    const VbNameKind kind = name_kinds[name.index];
    // The dot counts as a member access only when it touches the name, hence the comparison of
    // positions.
    if (Peek(1).kind == TokKind::kOp && Peek(1).op == VbOp::kDot && Peek(1).begin == name.end) {
        std::string shown(TextOf(name));
        if (Peek(2).kind == TokKind::kName) shown += "." + std::string(TextOf(Peek(2)));
        if (w == "request" || w == "session" || w == "application" || w == "server" || w == "objectcontext") {
            // This expression never enters the tree. It is filled in only so that RefuseServer can
            // be given the object, the member and the spelling.
            auto probe = NewExpr(Expr::kMember, name);
            probe->object = w;
            probe->shown = shown;
            if (Peek(2).kind == TokKind::kName) probe->name = names[Peek(2).index];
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
    if (PeekOp(VbOp::kOpenParen)) {
        const Tok open = Peek();
        ParseCallArguments(target->args);
        target->call = true;
        // An '=' after the parentheses makes this an assignment to an element: "x(1) = 2" gives a
        // target x with one argument. With Call it is no assignment, and the '=' is left for the
        // caller's end check.
        if (!called && PeekOp(VbOp::kEqual)) {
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
                // In VBScript, parentheses around an argument pass its value, so that the
                // procedure cannot change the caller's variable; kParen keeps that in the tree.
                // For "Foo (a), b" the arguments go from [a] to [(a)] and then to [(a), b].
                auto paren = NewExpr(Expr::kParen, open);
                paren->args.push_back(std::move(target->args[0]));
                target->args[0] = std::move(paren);
                // "Foo (a), b": further arguments.
                while (PeekOp(VbOp::kComma)) {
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
    // "Call Foo" without parentheses has no arguments; what follows the name is not read as one.
    if (called) {
        auto s = NewStmt(Stmt::kCall, name);
        s->target = std::move(target);
        return s;
    }
    if (PeekOp(VbOp::kEqual)) {
        ++pos;
        auto s = NewStmt(Stmt::kAssign, name);
        s->target = std::move(target);
        s->value = ParseExpression();
        return s;
    }
    auto s = NewStmt(Stmt::kCall, name);
    if (!AtStatementEnd()) {
        target->args.push_back(ParseExpression());
        while (PeekOp(VbOp::kComma)) {
            ++pos;
            target->args.push_back(ParseExpression());
        }
    }
    s->target = std::move(target);
    return s;
}

// conditions and blocks run side by side, one block for each condition, and a null condition
// stands for Else. "If a ... ElseIf b ... Else ..." gives the conditions a, b, null and three
// blocks. What follows Then decides the form: a line end means blocks closed by End If, anything
// else the one-line form.
StmtPtr VbProgram::ParseIf(const Tok& at) {
    ++pos;
    auto s = NewStmt(Stmt::kIf, at);
    s->conditions.push_back(ParseExpression());
    ExpectWord("then", "Then");
    if (Peek().kind == TokKind::kColon) RefuseTok(Peek(), "':' right after 'Then' is not understood");
    if (Peek().kind != TokKind::kLineEnd && Peek().kind != TokKind::kEnd) {
        // The one-line form: statements up to the line's end, maybe an Else.
        Deeper(at, "statements");
        // Reads one branch and leaves the Else or line end unread. An inner If on the same line
        // runs through this first, so in "If a Then If b Then x Else y" the Else goes to the inner
        // one.
        const auto line = [&] {
            Block block;
            for (;;) {
                while (Peek().kind == TokKind::kColon) ++pos;
                if (Peek().kind == TokKind::kLineEnd || Peek().kind == TokKind::kEnd || PeekWord("else")) break;
                // Page text or a '<%= %>' ends the branch and is left to the statements that
                // follow the If.
                if (Peek().kind == TokKind::kText || Peek().kind == TokKind::kWrite) break;
                block.push_back(ParseStatement());
                if (Peek().kind == TokKind::kColon) continue;
                if (Peek().kind == TokKind::kLineEnd || Peek().kind == TokKind::kEnd || PeekWord("else")) break;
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
        // Takes back the Deeper above, as ParseBlock does for its own; the branches of this form
        // do not go through ParseBlock.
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
        // Else returns at once after its block, so an ElseIf or a second Else behind it meets
        // EndOf and is refused.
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

// Both forms share the target and the body. value is the collection of a For Each or the start of
// a counted loop; to and step are filled for the counted loop only, and step stays null when it is
// not written.
StmtPtr VbProgram::ParseFor(const Tok& at) {
    ++pos;
    const bool each = PeekWord("each");
    if (each) ++pos;
    const Tok name = Peek();
    if (name.kind != TokKind::kName || name_kinds[name.index] == VbNameKind::kReserved) {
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
        ExpectOp(VbOp::kEqual, "'='");
        s->value = ParseExpression();
        ExpectWord("to", "To");
        s->to = ParseExpression();
        if (PeekWord("step")) {
            ++pos;
            s->step = ParseExpression();
        }
    }
    // Raised for the body alone, so that an Exit For is accepted there and no longer once the loop
    // is read.
    ++loops_for;
    s->blocks.push_back(ParseBlock());
    --loops_for;
    EndOf("For", at, "next", "Next");
    // The name after Next is optional but must match the loop's, whatever its case. Else is
    // excluded because the loop may stand in a one-line If, as in "If a Then For i = 1 To 3 : x :
    // Next Else y", where it belongs to the If.
    if (Peek().kind == TokKind::kName && !PeekWord("else")) {
        if (names[Peek().index] != s->target->name) {
            RefuseTok(Peek(), "'Next " + std::string(TextOf(Peek())) + "' does not close the loop of '" + s->target->shown + "'");
        }
        ++pos;
    }
    return s;
}

// The condition may stand after Do or after Loop, and test_first records which. "Do Until x" sets
// until and test_first, "Loop While x" neither. With no condition at all value stays null, and the
// loop has no test of its own.
StmtPtr VbProgram::ParseDo(const Tok& at) {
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

StmtPtr VbProgram::ParseWhile(const Tok& at) {
    ++pos;
    auto s = NewStmt(Stmt::kWhile, at);
    s->value = ParseExpression();
    // No counter is raised: VBScript has no Exit for While, so an Exit Do in this body needs a Do
    // loop further out.
    s->blocks.push_back(ParseBlock());
    EndOf("While", at, "wend", "Wend");
    return s;
}

StmtPtr VbProgram::ParseSelect(const Tok& at) {
    ++pos;
    ExpectWord("case", "Case");
    auto s = NewStmt(Stmt::kSelect, at);
    s->value = ParseExpression();
    // Steps over the line end between the header and the first Case. Later ones need no such step,
    // as ParseBlock stops right at the word "case".
    SkipSeparators();
    while (PeekWord("case")) {
        ++pos;
        CaseClause clause;
        if (PeekWord("else")) {
            ++pos;
            clause.is_else = true;
        } else {
            for (;;) {
                // "Case 1, 3 To 5, Is > 9" gives three tests: low 1; low 3 with high 5; and low 9
                // with is_op '>'. A clause for Case Else has no tests.
                CaseTest test;
                if (PeekWord("is")) {
                    ++pos;
                    const Tok op = Peek();
                    VbOp is_op = VbOp::kNone;
                    // Level 6 is that of the comparisons, so other operators are refused here.
                    // BinaryLevel needs a place for its result, but the operator stored is the
                    // token's own.
                    if (op.kind != TokKind::kOp || BinaryLevel(op, is_op) != 6) {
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
                if (!PeekOp(VbOp::kComma)) break;
                ++pos;
            }
        }
        clause.body = ParseBlock();
        // Read before the clause is moved into the list. Case Else ends the loop, so a Case after
        // it is refused by EndOf.
        const bool was_else = clause.is_else;
        s->cases.push_back(std::move(clause));
        if (was_else) break;
    }
    EndOf("Select Case", at, "end select", "End Select");
    return s;
}

// Serves Dim, ReDim and the Private and Public lists. Dim adds each name to the scope; ReDim adds
// none and only refuses names that are neither free nor a built-in function's.
StmtPtr VbProgram::ParseDim(const Tok& at, bool redim) {
    ++pos;
    auto s = NewStmt(redim ? Stmt::kReDim : Stmt::kDim, at);
    if (redim && PeekWord("preserve")) {
        ++pos;
        s->preserve = true;
    }
    for (;;) {
        const Tok name = Peek();
        if (name.kind != TokKind::kName) {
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
        if (PeekOp(VbOp::kOpenParen)) {
            ++pos;
            item.array = true;
            // "Dim a()" is an array with no bounds yet, while ReDim must give them. "Dim a(2, 3)"
            // stores two bounds, one for each dimension.
            if (!PeekOp(VbOp::kCloseParen)) {
                for (;;) {
                    if (!redim && Peek().kind != TokKind::kNumber) {
                        RefuseTok(Peek(), "expected a whole number as the array's bound (Dim takes constants; ReDim takes expressions), found " + Describe(Peek()));
                    }
                    item.bounds.push_back(ParseExpression());
                    if (!PeekOp(VbOp::kComma)) break;
                    ++pos;
                }
            } else if (redim) {
                RefuseTok(Peek(), "expected the array's bounds after 'ReDim', found ')'");
            }
            ExpectOp(VbOp::kCloseParen, "')'");
        } else if (redim) {
            RefuseTok(Peek(), "expected '(' and the array's bounds, found " + Describe(Peek()));
        }
        s->items.push_back(std::move(item));
        if (!PeekOp(VbOp::kComma)) return s;
        ++pos;
    }
}

StmtPtr VbProgram::ParseConst(const Tok& at) {
    ++pos;
    auto s = NewStmt(Stmt::kConst, at);
    for (;;) {
        const Tok name = Peek();
        if (name.kind != TokKind::kName) RefuseTok(name, "expected a constant's name after 'Const', found " + Describe(name));
        DimItem item;
        item.name = names[name.index];
        item.shown = std::string(TextOf(name));
        item.file = name.file;
        item.at = name.begin;
        DeclareName(in_procedure != nullptr ? in_procedure->consts : global_consts, name);
        // DeclareName has looked through the constants and procedures only. This adds the
        // procedure's variables, among them its parameters, which stay in dims until the body is
        // read.
        if (in_procedure != nullptr && std::find(in_procedure->dims.begin(), in_procedure->dims.end(), item.name) != in_procedure->dims.end()) {
            RefuseTok(name, "'" + item.shown + "' is declared twice");
        }
        ++pos;
        ExpectOp(VbOp::kEqual, "'='");
        // VBScript takes a literal here, maybe with a sign.
        const Tok value = Peek();
        const bool negative = value.kind == TokKind::kOp && value.op == VbOp::kSubtract;
        // The sign is only peeked at, so pos still stands on it for ParseUnary below. A sign is
        // accepted before a number but not before a string or a word such as True.
        const Tok literal = negative ? Peek(1) : value;
        const bool word = literal.kind == TokKind::kName && (names[literal.index] == "true" || names[literal.index] == "false" ||
                                                       names[literal.index] == "empty" || names[literal.index] == "null");
        if (!(literal.kind == TokKind::kNumber || (!negative && (literal.kind == TokKind::kString || word)))) {
            RefuseTok(literal, "expected a literal constant, found " + Describe(literal));
        }
        // ParseUnary takes the sign and the literal but no operator after them, so in "Const A = 1
        // + 2" the '+' is left over for the end check. The value is the item's single bound.
        item.bounds.push_back(ParseUnary());
        s->items.push_back(std::move(item));
        if (!PeekOp(VbOp::kComma)) return s;
        ++pos;
    }
}

// Starts on the word Sub or Function and reads through its End. The result goes into the
// procedures map and not into a statement, so a procedure's place among the statements of main is
// not kept.
void VbProgram::ParseProcedure(const Tok& at, bool function) {
    ++pos;
    const Tok name = Peek();
    if (name.kind != TokKind::kName || name_kinds[name.index] == VbNameKind::kReserved ||
        name_kinds[name.index] == VbNameKind::kObject || name_kinds[name.index] == VbNameKind::kConstant) {
        RefuseTok(name, std::string("expected the ") + (function ? "Function" : "Sub") + "'s name, found " + Describe(name));
    }
    const std::string lower = names[name.index];
    // Covers variables and constants declared before the procedure. Those declared after it are
    // caught by DeclareName, which looks in procedures.
    if (procedures.count(lower) != 0 || std::find(global_dims.begin(), global_dims.end(), lower) != global_dims.end() ||
        std::find(global_consts.begin(), global_consts.end(), lower) != global_consts.end()) {
        RefuseTok(name, "'" + std::string(TextOf(name)) + "' is defined twice (Name redefined)");
    }
    ++pos;
    auto p = std::make_unique<Procedure>();
    p->name = lower;
    p->shown = std::string(TextOf(name));
    p->function = function;
    if (PeekOp(VbOp::kOpenParen)) {
        ++pos;
        while (!PeekOp(VbOp::kCloseParen)) {
            Param param;
            if (PeekWord("byval")) {
                param.by_value = true;
                ++pos;
            } else if (PeekWord("byref")) {
                ++pos;
            }
            const Tok pn = Peek();
            if (pn.kind != TokKind::kName) RefuseTok(pn, "expected a parameter's name, found " + Describe(pn));
            param.name = names[pn.index];
            // Parameters go into the same list as the locals, so that a repeated parameter, or a
            // Dim of the same name in the body, is refused as declared twice.
            DeclareName(p->dims, pn);
            ++pos;
            // Empty parentheses after a parameter's name are accepted and leave no mark on it.
            if (PeekOp(VbOp::kOpenParen)) {
                ++pos;
                ExpectOp(VbOp::kCloseParen, "')'");
            }
            p->params.push_back(param);
            if (!PeekOp(VbOp::kComma)) break;
            ++pos;
        }
        ExpectOp(VbOp::kCloseParen, "')'");
    }
    const std::size_t param_count = p->dims.size();
    Procedure* raw = p.get();
    // Entered before the body is read, so a Dim of the procedure's own name inside it is refused.
    // raw stays valid after the move, as the map's pointer owns the same object.
    procedures.emplace(lower, std::move(p));
    in_procedure = raw;
    const int saved_for = loops_for, saved_do = loops_do;
    // The body starts with no loop open, so an Exit For or Exit Do in it must have its loop in the
    // same procedure.
    loops_for = loops_do = 0;
    raw->body = ParseBlock();
    loops_for = saved_for;
    loops_do = saved_do;
    in_procedure = nullptr;
    // The parameters are bound at the call; the rest are the locals.
    raw->dims.erase(raw->dims.begin(), raw->dims.begin() + static_cast<std::ptrdiff_t>(param_count));
    EndOf(function ? "Function" : "Sub", at, function ? "end function" : "end sub", function ? "End Function" : "End Sub");
}

}  // namespace quillvane
