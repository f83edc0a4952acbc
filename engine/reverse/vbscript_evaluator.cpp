// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/reverse/vbscript_evaluator.h"

#include <utility>

#include "engine/reverse/reverse_error.h"
#include "engine/common/vbscript_words.h"

namespace quillvane {

namespace {

// Makes the key under which index_ holds a variable, so "Total" and "TOTAL" are one variable.
// Letters A to Z alone are folded, and other bytes pass unchanged. Find and AddVariable must both
// go through it, or a name stored by one would be missed by the other.
std::string LowerCase(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// Used to find how far a member name runs after a dot when a refusal quotes it. The scanner
// decides for itself what a name token is.
constexpr bool IsNameByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The end of the range counts too, so the last statement needs no line break or colon after it.
bool EndsStatement(TokenKind kind) {
    return kind == TokenKind::kLineEnd || kind == TokenKind::kColon || kind == TokenKind::kEnd;
}

// A decimal number of at most 9 digits (well inside VBScript's Long).
bool IsSmallNumber(std::string_view text) {
    // Nine digits give at most 999999999, below the 2147483647 that a Long holds. Signs, decimal
    // points and hexadecimal forms fail the digit test below.
    if (text.empty() || text.size() > 9) return false;
    for (const char c : text) {
        if (!IsDigit(c)) return false;
    }
    return true;
}

// #M/D/YYYY#, a date in any locale's reading: month 1 to 12, day 1 to 28.
bool IsPlainDate(std::string_view literal) {
    // The literal must still carry its '#' at both ends; they are cut off here.
    std::string_view inside = literal.substr(1, literal.size() - 2);
    int parts[3] = {};
    std::size_t lengths[3] = {};
    int part = 0;
    for (const char c : inside) {
        if (c == '/') {
            // A third slash is refused before it could move `part` past the end of the two arrays.
            if (++part > 2) return false;
        } else if (IsDigit(c)) {
            parts[part] = parts[part] * 10 + (c - '0');
            // Stopping at a fifth digit keeps the sum in `parts` far from overflowing, however
            // long the literal is.
            if (++lengths[part] > 4) return false;
        } else {
            return false;
        }
    }
    // Day 28 exists in every month, so no month lengths are needed: #2/28/2001# gives 2, 28 and
    // 2001 and passes, while #2/29/2004# is turned away although that day exists. A field left
    // blank stays 0 and fails its lower bound.
    return part == 2 && lengths[0] <= 2 && lengths[1] <= 2 && lengths[2] == 4 && parts[0] >= 1 &&
           parts[0] <= 12 && parts[1] >= 1 && parts[1] <= 28 && parts[2] >= 100;
}

}  // namespace

VbEvaluator::VbEvaluator() = default;

// The offsets given to WriteText, RunStatements and RunOutputExpression count from the start of
// the text set here. Variables, output and flags are left as they are, so they carry over from one
// text to the next. `file` is noted beside a variable's first assignment.
void VbEvaluator::SetSource(std::string_view source, std::size_t file) {
    source_ = source;
    file_ = file;
    // What is written is mostly the literals' bytes, so about the source's size.
    if (written_.capacity() < source.size()) written_.reserve(source.size());
}

// Gives nullptr for a name no statement has added. The pointer leads into variables_, and
// AddVariable may move its elements, so don't keep one across a call that can add a variable.
VbVariable* VbEvaluator::Find(std::string_view name) {
    const auto it = index_.find(LowerCase(name));
    return it == index_.end() ? nullptr : &variables_[it->second];
}

// Call it only after Find has returned nullptr: emplace keeps an existing entry, so a second
// variable of the same name could never be found. The result is an index, which stays good when
// variables_ grows, and the name keeps the spelling of its first use.
std::size_t VbEvaluator::AddVariable(std::string_view name) {
    VbVariable variable;
    variable.name = std::string(name);
    variables_.push_back(std::move(variable));
    index_.emplace(LowerCase(name), variables_.size() - 1);
    return variables_.size() - 1;
}

// Called before the bytes are appended, so the limit stops the growth before it takes memory. It
// adds up all text ever built, not what is held now. Without it a few dozen lines of s = s & s
// would be enough to exhaust memory, as each doubles the string.
void VbEvaluator::Count(std::size_t bytes, std::size_t at) {
    built_ += bytes;
    if (built_ > kMaxBuiltBytes) {
        RefuseAt(at, "the code builds more than " + std::to_string(kMaxBuiltBytes) +
                         " bytes of text");
    }
}

// After Response.End expressions are still read, so mistakes in them are still refused, but their
// text goes to a buffer that is emptied at each call. The choice is made once per statement,
// before its expression is read.
std::string& VbEvaluator::Output() {
    if (!ended_) return written_;
    discarded_.clear();
    return discarded_;
}

void VbEvaluator::WriteText(std::size_t begin, std::size_t end) {
    const std::string_view text = source_.substr(begin, end - begin);
    // Text after Response.End is counted as well, though the next line drops it.
    Count(text.size(), begin);
    if (ended_) return;
    written_.append(text);
    // wrote_ and written_ differ: blanks and line breaks go into written_ but leave wrote_ false.
    // So blank lines above the first block don't make a later Option Explicit come too late. Once
    // wrote_ is set the search is skipped.
    if (!wrote_) {
        for (const char c : text) {
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
                wrote_ = true;
                break;
            }
        }
    }
    // Text that is written counts as a statement (for Option Explicit).
    had_statement_ = had_statement_ || wrote_;
}

// Statement reads one statement and leaves the scanner on whatever follows it. The check at the
// bottom of the loop demands an end there, which is how leftovers that a statement's own method
// didn't look at are caught. Those refusals are marked `beyond`, so the interpreter may still take
// the page.
void VbEvaluator::RunStatements(std::size_t begin, std::size_t end, bool in_block) {
    VbScanner scan(source_, begin, end, in_block);
    for (;;) {
        const Token& token = scan.Peek();
        switch (token.kind) {
            case TokenKind::kEnd:
                return;
            case TokenKind::kLineEnd:
            case TokenKind::kColon:
                // Separators are skipped one at a time, so empty lines and repeated colons are
                // accepted.
                scan.Advance();
                continue;
            case TokenKind::kName:
                Statement(scan);
                break;
            default:
                RefuseBeyond(token.begin, "expected a statement, found " + scan.Describe(token));
        }
        const Token& after = scan.Peek();
        if (!EndsStatement(after.kind)) {
            RefuseBeyond(after.begin, "expected the end of the statement, found " + scan.Describe(after));
        }
    }
}

// The expression appends straight to the output, with no string in between. had_statement_ is set
// first, since an output expression also comes too late for a following Option Explicit.
void VbEvaluator::RunOutputExpression(std::size_t begin, std::size_t end) {
    VbScanner scan(source_, begin, end, true, /*comments=*/false);
    had_statement_ = true;
    AppendExpression(scan, Output(), 0);
    // Set even when the value was empty, unlike in WriteText, where blank text doesn't count.
    if (!ended_) wrote_ = true;
    const Token& after = scan.Peek();
    if (after.kind != TokenKind::kEnd) {
        RefuseBeyond(after.begin, "expected '%>' after the expression, found " + scan.Describe(after));
    }
}

void VbEvaluator::Statement(VbScanner& scan) {
    // Copied, because the name is still needed after the scanner has moved on.
    const Token name = scan.Peek();
    const VbWordInfo info = LookUpScannedName(scan.Text(name));
    switch (info.word) {
        case VbWord::kRem:
            // had_statement_ stays as it was, so a Rem line may stand above Option Explicit.
            scan.SkipRestOfLine();
            return;
        case VbWord::kOption:
            OptionStatement(scan, name.begin);
            return;
        case VbWord::kDim:
            had_statement_ = true;
            DimStatement(scan);
            return;
        case VbWord::kResponse:
            had_statement_ = true;
            scan.Advance();
            ResponseStatement(scan, name.begin, false);
            return;
        case VbWord::kCall:
            had_statement_ = true;
            CallStatement(scan, name.begin);
            return;
        case VbWord::kSet:
            had_statement_ = true;
            SetStatement(scan);
            return;
        case VbWord::kOn:
            had_statement_ = true;
            OnErrorStatement(scan);
            return;
        default:
            break;
    }
    // Reserved words without a case above end here. They are marked `beyond`, as the interpreter
    // may know the statement.
    if (info.kind == VbNameKind::kReserved) RefuseBeyond(name.begin, "unsupported statement " + scan.Describe(name));
    if (info.kind == VbNameKind::kObject) {
        // The quoted text takes in the member when a dot follows the object directly, so the
        // message names the call and not just the object.
        std::size_t end = name.end;
        if (scan.ByteAfter(name) == '.') {
            ++end;
            while (end < source_.size() && IsNameByte(source_[end])) ++end;
        }
        RefuseBeyond(name.begin,
                 "unsupported statement '" + std::string(source_.substr(name.begin, end - name.begin)) + "'");
    }
    // What remains can only be an assignment. Constants and undeclared function names get this far
    // too, and TargetOf refuses them.
    had_statement_ = true;
    scan.Advance();
    if (scan.Peek().kind != TokenKind::kEquals) {
        RefuseBeyond(scan.Peek().begin, "expected '=' after '" + std::string(scan.Text(name)) + "', found " +
                                        scan.Describe(scan.Peek()));
    }
    scan.Advance();
    Assignment(scan, name);
}

void VbEvaluator::OptionStatement(VbScanner& scan, std::size_t at) {
    scan.Advance();
    const Token& word = scan.Peek();
    if (word.kind != TokenKind::kName || LookUpScannedName(scan.Text(word)).word != VbWord::kExplicit) {
        RefuseAt(word.begin, "expected 'Explicit' after 'Option', found " + scan.Describe(word));
    }
    // had_statement_ also covers written text that isn't blank and output expressions, not just
    // code. A second Option Explicit passes, because this statement doesn't set the flag.
    if (had_statement_) RefuseAt(at, "'Option Explicit' must come before every other statement");
    option_explicit_ = true;
    scan.Advance();
}

// Reads a list separated by commas; a comma must be followed by another name. For Dim a(3) it
// declares `a` and stops at the parenthesis, which RunStatements then refuses.
void VbEvaluator::DimStatement(VbScanner& scan) {
    scan.Advance();
    for (;;) {
        const Token name = scan.Peek();
        if (name.kind != TokenKind::kName) {
            RefuseAt(name.begin, "expected a variable name after 'Dim', found " + scan.Describe(name));
        }
        const std::string_view text = scan.Text(name);
        switch (LookUpScannedName(text).kind) {
            case VbNameKind::kReserved:
                RefuseAt(name.begin, "cannot declare " + scan.Describe(name) + ": it is a reserved word");
            case VbNameKind::kConstant:
                RefuseAt(name.begin, "cannot declare " + scan.Describe(name) + ": it is a VBScript constant");
            case VbNameKind::kObject:
                RefuseAt(name.begin, "cannot declare " + scan.Describe(name) + ": it is an object of the page");
            case VbNameKind::kFree:
            // A function's name may be declared and then stands for the variable. TargetOf and
            // AppendOperand look at `declared` to tell the two apart.
            case VbNameKind::kFunction:
                break;
        }
        // The variable may exist already because it was assigned before its Dim. It then keeps its
        // value and is just marked declared; a second Dim is what gets refused.
        VbVariable* variable = Find(text);
        if (variable == nullptr) {
            variable = &variables_[AddVariable(text)];
        } else if (variable->declared) {
            RefuseAt(name.begin, scan.Describe(name) + " is declared twice");
        }
        variable->declared = true;
        scan.Advance();
        if (scan.Peek().kind != TokenKind::kComma) return;
        scan.Advance();
    }
}

void VbEvaluator::OnErrorStatement(VbScanner& scan) {
    // On Error Resume Next, On Error GoTo 0: neither changes what is written
    // by the code understood here, which never fails at run time.
    scan.Advance();
    const Token error = scan.Peek();
    if (error.kind != TokenKind::kName || LookUpScannedName(scan.Text(error)).word != VbWord::kError) {
        RefuseAt(error.begin, "expected 'Error' after 'On', found " + scan.Describe(error));
    }
    scan.Advance();
    const Token how = scan.Peek();
    // A token that isn't a name gives kNone, which fails both tests below and reaches the refusal
    // at the end.
    const VbWord word = how.kind == TokenKind::kName ? LookUpScannedName(scan.Text(how)).word : VbWord::kNone;
    if (word == VbWord::kResume) {
        scan.Advance();
        const Token next = scan.Peek();
        if (next.kind != TokenKind::kName || LookUpScannedName(scan.Text(next)).word != VbWord::kNext) {
            RefuseAt(next.begin, "expected 'Next' after 'Resume', found " + scan.Describe(next));
        }
        scan.Advance();
        return;
    }
    if (word == VbWord::kGoTo) {
        scan.Advance();
        const Token zero = scan.Peek();
        // The spelling itself is compared, so 00 is refused as well.
        if (zero.kind != TokenKind::kNumber || scan.Text(zero) != "0") {
            RefuseAt(zero.begin, "expected '0' after 'GoTo' (labels are not supported), found " +
                                     scan.Describe(zero));
        }
        scan.Advance();
        return;
    }
    RefuseAt(how.begin, "expected 'Resume Next' or 'GoTo 0' after 'On Error', found " + scan.Describe(how));
}

void VbEvaluator::SetStatement(VbScanner& scan) {
    scan.Advance();
    const Token name = scan.Peek();
    if (name.kind != TokenKind::kName) {
        RefuseAt(name.begin, "expected a variable name after 'Set', found " + scan.Describe(name));
    }
    scan.Advance();
    if (scan.Peek().kind != TokenKind::kEquals) {
        RefuseAt(scan.Peek().begin, "expected '=' after '" + std::string(scan.Text(name)) + "', found " +
                                        scan.Describe(scan.Peek()));
    }
    scan.Advance();
    const Token value = scan.Peek();
    if (value.kind != TokenKind::kName || LookUpScannedName(scan.Text(value)).word != VbWord::kNothing) {
        RefuseBeyond(value.begin, "unsupported object " + scan.Describe(value) + " (only Set ... = Nothing is understood)");
    }
    // Taken after TargetOf has run, since that may add the variable and move the others.
    VbVariable& variable = variables_[TargetOf(scan, name)];
    // This kind makes AppendVariable refuse to read the variable until a string or an empty value
    // is assigned to it.
    variable.kind = VbValueKind::kNothing;
    variable.value.clear();
    // The next assignment then counts as the first again and records its own file and position.
    variable.assigned = false;
    scan.Advance();
}

void VbEvaluator::CallStatement(VbScanner& scan, std::size_t at) {
    scan.Advance();
    const Token callee = scan.Peek();
    if (callee.kind != TokenKind::kName || LookUpScannedName(scan.Text(callee)).word != VbWord::kResponse) {
        // Refused at the word Call, while everything past this point is reported at the word
        // Response.
        RefuseBeyond(at, "unsupported statement 'Call'");
    }
    scan.Advance();
    ResponseStatement(scan, callee.begin, true);
}

// Response.Member, written without blanks around the dot; `called`: after
// Call, which puts the arguments in parentheses.
void VbEvaluator::ResponseStatement(VbScanner& scan, std::size_t at, bool called) {
    // `at` is where the word Response begins, and 8 is its length. With `at` 10 the dot must stand
    // at 18; in "Response .Write" it stands at 19, so the statement is refused and only 'Response'
    // is quoted.
    const std::size_t response_end = at + 8;
    std::size_t shown_end = response_end;  // what a refusal quotes
    const Token dot = scan.Peek();
    if (dot.kind == TokenKind::kDot && dot.begin == response_end) {
        scan.Advance();
        const Token member = scan.Peek();
        if (member.kind == TokenKind::kName && member.begin == dot.end) {
            // From here on a refusal at the bottom quotes the member too.
            shown_end = member.end;
            const std::string_view name = scan.Text(member);
            if (IsWord(name, "write")) {
                scan.Advance();
                std::string& out = Output();
                // After Call the parentheses enclose the whole argument. Without it they belong to
                // the expression, so Response.Write ("a") & "b" writes ab.
                if (called) ExpectToken(scan, TokenKind::kOpenParen, "'('");
                AppendExpression(scan, out, 0);
                if (called) ExpectToken(scan, TokenKind::kCloseParen, "')'");
                if (!ended_) wrote_ = true;
                return;
            }
            if (IsWord(name, "end")) {
                scan.Advance();
                // Reading goes on after this, so later code is still checked; Output and WriteText
                // see the flag and drop the text.
                ended_ = true;
                return;
            }
            if (IsWord(name, "flush")) {
                if (!buffered_) RefuseAt(at, "'Response.Flush' fails with buffering off");
                scan.Advance();
                // The headers count as sent from here on, even if nothing has been written yet.
                flushed_ = true;
                return;
            }
            // After Call only AddHeader goes on, as the other members handled there are set with
            // '=' and can't be called.
            if (!called || IsWord(name, "addheader")) {
                HeaderStatement(scan, name, at, called);
                return;
            }
        }
    }
    RefuseBeyond(at, "unsupported statement '" + std::string(source_.substr(at, shown_end - at)) + "'");
}

// The Response statements that set the response's headers and write nothing.
void VbEvaluator::HeaderStatement(VbScanner& scan, std::string_view member, std::size_t at, bool called) {
    // Uses written_, not wrote_: with buffering off, a single line break ahead of the code is
    // enough to send the headers. With buffering on, only a flush does.
    const bool headers_sent = flushed_ || (!buffered_ && !written_.empty());
    // Called only once the member is known, so an unknown member is refused as `beyond` whatever
    // has been sent. Buffer doesn't use it and has its own test.
    const auto check_headers = [&] {
        if (headers_sent) {
            RefuseAt(at, "'Response." + std::string(member) + "' fails once the headers have been sent");
        }
    };
    const bool buffer = IsWord(member, "buffer");
    const bool expires = IsWord(member, "expires");
    const bool absolute = IsWord(member, "expiresabsolute");
    const bool text = IsWord(member, "contenttype") || IsWord(member, "charset") ||
                      IsWord(member, "cachecontrol");
    if (IsWord(member, "addheader")) {
        check_headers();
        scan.Advance();
        // The values are read for their errors and for Count, then dropped, as headers don't
        // change the text written.
        std::string ignored;
        if (called) ExpectToken(scan, TokenKind::kOpenParen, "'('");
        ExpectString(scan, ignored);
        ExpectToken(scan, TokenKind::kComma, "','");
        ExpectString(scan, ignored);
        if (called) ExpectToken(scan, TokenKind::kCloseParen, "')'");
        return;
    }
    if (!buffer && !expires && !absolute && !text) {
        RefuseBeyond(at, "unsupported statement 'Response." + std::string(member) + "'");
    }
    scan.Advance();
    ExpectToken(scan, TokenKind::kEquals, "'='");
    if (buffer) {
        const Token value = scan.Peek();
        const VbWord word = value.kind == TokenKind::kName ? LookUpScannedName(scan.Text(value)).word : VbWord::kNone;
        if (word != VbWord::kTrue && word != VbWord::kFalse) {
            RefuseAt(value.begin, "expected True or False, found " + scan.Describe(value));
        }
        // Turning buffering on when it is on changes nothing; any other
        // change needs a page that has written nothing yet.
        const bool on = word == VbWord::kTrue;
        // After a flush even an assignment that keeps the setting is refused. Before one, Buffer =
        // True on a page that is already buffered passes however much has been written.
        if (flushed_ || (on != buffered_ && !written_.empty())) {
            RefuseAt(at, "'Response.Buffer' fails once the page has written");
        }
        buffered_ = on;
        scan.Advance();
        return;
    }
    check_headers();
    if (expires) {
        // One minus sign may come first, as in Response.Expires = -1. The value itself isn't kept.
        if (scan.Peek().kind == TokenKind::kMinus) scan.Advance();
        const Token value = scan.Peek();
        if (value.kind != TokenKind::kNumber || !IsSmallNumber(scan.Text(value))) {
            RefuseAt(value.begin, "expected a whole number of minutes, found " + scan.Describe(value));
        }
        scan.Advance();
        return;
    }
    if (absolute) {
        const Token value = scan.Peek();
        if (value.kind == TokenKind::kDateLiteral && IsPlainDate(scan.Text(value))) {
            scan.Advance();
            return;
        }
        const VbWord word = value.kind == TokenKind::kName ? LookUpScannedName(scan.Text(value)).word : VbWord::kNone;
        if (word != VbWord::kNow && word != VbWord::kDate) {
            RefuseAt(value.begin, "expected #M/D/YYYY#, Now or Date, found " + scan.Describe(value));
        }
        scan.Advance();
        // Now() and Date() are taken with the parenthesis right after the name. With a blank
        // between them it is left unread, and RunStatements refuses it.
        if (scan.Peek().kind == TokenKind::kOpenParen && scan.Peek().begin == value.end) {
            scan.Advance();
            ExpectToken(scan, TokenKind::kCloseParen, "')'");
        }
        // One offset in days is read, as in Now() - 1. A second one stays unread and is refused as
        // not ending the statement.
        if (scan.Peek().kind == TokenKind::kMinus || scan.Peek().kind == TokenKind::kPlus) {
            scan.Advance();
            const Token days = scan.Peek();
            if (days.kind != TokenKind::kNumber || !IsSmallNumber(scan.Text(days))) {
                RefuseAt(days.begin, "expected a whole number of days, found " + scan.Describe(days));
            }
            scan.Advance();
        }
        return;
    }
    // Three members are left, ContentType, Charset and CacheControl, and each takes a string
    // expression whose value is dropped.
    std::string ignored;
    ExpectString(scan, ignored);
}

// Moves past the token only when it matches. `shown` carries its own quotes, and the refusal isn't
// marked `beyond`.
void VbEvaluator::ExpectToken(VbScanner& scan, TokenKind kind, const char* shown) {
    if (scan.Peek().kind != kind) {
        RefuseAt(scan.Peek().begin, std::string("expected ") + shown + ", found " + scan.Describe(scan.Peek()));
    }
    scan.Advance();
}

void VbEvaluator::ExpectString(VbScanner& scan, std::string& out) {
    // Kept before the expression is read, so that the refusal points at its start and not at what
    // follows it.
    const std::size_t at = scan.Peek().begin;
    // An expression that joins anything with '&' is a string even if it has no characters, so x &
    // "" passes where an empty x alone is refused.
    if (AppendExpression(scan, out, 0) != VbValueKind::kString) {
        RefuseAt(at, "expected a string, found an empty variable");
    }
}

// Checks that `name` may be assigned to and gives its index in variables_, adding the variable if
// it is new. The scanner isn't moved. Assignment and Set share it, so both follow the same rules
// for Option Explicit, constants and function names.
std::size_t VbEvaluator::TargetOf(VbScanner& scan, const Token& name) {
    const std::string_view text = scan.Text(name);
    VbVariable* variable = Find(text);
    const bool declared = variable != nullptr && variable->declared;
    switch (LookUpScannedName(text).kind) {
        case VbNameKind::kReserved:
        case VbNameKind::kObject:
            RefuseAt(name.begin, "cannot assign to " + scan.Describe(name));
        case VbNameKind::kConstant:
            RefuseAt(name.begin, "cannot assign to " + scan.Describe(name) + ": it is a VBScript constant");
        case VbNameKind::kFunction:
            if (!declared) {
                RefuseAt(name.begin, "cannot assign to " + scan.Describe(name) +
                                         ": it is a VBScript function (declare it with Dim first)");
            }
            break;
        case VbNameKind::kFree:
            break;
    }
    if (option_explicit_ && !declared) {
        RefuseAt(name.begin, "'" + std::string(text) + "' is not declared (Option Explicit is on)");
    }
    // The pointer from Find is turned into an index only when nothing has been added since, so it
    // still lies within variables_.
    const std::size_t index =
        variable == nullptr ? AddVariable(text) : static_cast<std::size_t>(variable - variables_.data());
    return index;
}

void VbEvaluator::Assignment(VbScanner& scan, const Token& name) {
    // Must be set before the expression is read: AppendVariable compares against it to notice that
    // the variable being assigned is also read. With s holding "a", s = s & "b" moves "a" into
    // scratch_, appends "b" there, and the swap below stores "ab".
    target_ = TargetOf(scan, name);
    target_moved_ = false;
    scratch_.clear();
    const VbValueKind kind = AppendExpression(scan, scratch_, 0);
    VbVariable& target = variables_[target_];
    // The new value goes in without a copy, and scratch_ receives the target's former buffer, to
    // be emptied for the next assignment.
    target.value.swap(scratch_);
    target.kind = kind;
    scratch_.clear();
    // Later assignments leave the recorded position alone.
    if (!target.assigned) {
        target.assigned = true;
        target.first_file = file_;
        target.first_assignment = name.begin;
    }
    // Outside an assignment no index may match, or reading a variable could be taken for reading
    // its own target.
    target_ = kNoTarget;
}

// '&' joins sums; it binds less tightly than '+', and makes a string even of
// two empty values.
VbValueKind VbEvaluator::AppendExpression(VbScanner& scan, std::string& out, int depth) {
    // A lone operand passes its kind through, so in x = y an empty y leaves x empty and not a
    // string. Each part is appended to `out` as it is read, which is correct because both
    // operators join from left to right.
    VbValueKind kind = AppendSum(scan, out, depth);
    while (scan.Peek().kind == TokenKind::kAmpersand) {
        scan.Advance();
        // The right side's kind doesn't matter, but AppendSum still applies its own rule. With b
        // and c empty, "x" & b + c is refused, because b + c is read first as one sum, while "x" +
        // b & c gives "x".
        AppendSum(scan, out, depth);
        kind = VbValueKind::kString;
    }
    return kind;
}

// '+' of two strings joins them, and of a string and an empty value gives
// the string; of two empty values it gives the number 0, which is refused.
VbValueKind VbEvaluator::AppendSum(VbScanner& scan, std::string& out, int depth) {
    VbValueKind kind = AppendOperand(scan, out, depth);
    while (scan.Peek().kind == TokenKind::kPlus) {
        const std::size_t plus = scan.Peek().begin;
        scan.Advance();
        const VbValueKind right = AppendOperand(scan, out, depth);
        // `kind` covers everything to the left, so "a" + x + y passes with x and y empty, while x
        // + y + "a" is refused at its first '+'.
        if (kind == VbValueKind::kEmpty && right == VbValueKind::kEmpty) {
            RefuseBeyond(plus, "'+' of two empty values gives the number 0, not a string");
        }
        kind = VbValueKind::kString;
    }
    return kind;
}

VbValueKind VbEvaluator::AppendOperand(VbScanner& scan, std::string& out, int depth) {
    const Token token = scan.Peek();
    switch (token.kind) {
        case TokenKind::kString:
            // Counts the literal's length in the source and not that of its value.
            Count(token.end - token.begin, token.begin);
            scan.AppendStringValue(token, out);
            scan.Advance();
            return VbValueKind::kString;
        case TokenKind::kOpenParen: {
            // Each open parenthesis adds another round of AppendExpression, AppendSum and
            // AppendOperand to the call stack, and this bounds how deep that goes. `depth` grows
            // nowhere else.
            if (depth >= kMaxNesting) {
                RefuseAt(token.begin, "parentheses nested more than " + std::to_string(kMaxNesting) +
                                          " deep");
            }
            scan.Advance();
            // Writes into the same `out` and hands the kind on, so (x) is still empty when x is.
            const VbValueKind kind = AppendExpression(scan, out, depth + 1);
            const Token& close = scan.Peek();
            if (close.kind != TokenKind::kCloseParen) {
                RefuseBeyond(close.begin, "expected ')', found " + scan.Describe(close));
            }
            scan.Advance();
            return kind;
        }
        case TokenKind::kName:
            break;
        case TokenKind::kNumber:
        case TokenKind::kDateLiteral:
            RefuseBeyond(token.begin, "found the " +
                                      std::string(token.kind == TokenKind::kNumber ? "number " : "date ") +
                                      scan.Describe(token) + " where a string was expected");
        default:
            RefuseBeyond(token.begin, "expected a value, found " + scan.Describe(token));
    }
    const std::string_view text = scan.Text(token);
    const VbWordInfo info = LookUpScannedName(text);
    const char* piece = nullptr;
    // Kept beside `piece` because the text may contain a zero byte, where a search for the
    // terminator would find a length of 0.
    std::size_t length = 0;
    switch (info.word) {
        case VbWord::kVbCrLf:
        case VbWord::kVbNewLine:
            piece = "\r\n";
            length = 2;
            break;
        case VbWord::kVbCr:
            piece = "\r";
            length = 1;
            break;
        case VbWord::kVbLf:
            piece = "\n";
            length = 1;
            break;
        case VbWord::kVbTab:
            piece = "\t";
            length = 1;
            break;
        case VbWord::kVbNullChar:
            piece = "\0";
            length = 1;
            break;
        case VbWord::kVbFormFeed:
            piece = "\f";
            length = 1;
            break;
        case VbWord::kVbVerticalTab:
            piece = "\v";
            length = 1;
            break;
        case VbWord::kVbNullString:
            // Adds no bytes but still counts as a string, so joining it to an empty variable with
            // '+' isn't refused.
            piece = "";
            break;
        case VbWord::kChr:
        case VbWord::kChrW: {
            // A variable declared under the function's name comes before the function.
            const VbVariable* variable = Find(text);
            if (variable != nullptr && variable->declared) return AppendVariable(scan, token, out);
            AppendCharacter(scan, token, out);
            return VbValueKind::kString;
        }
        default:
            return AppendVariable(scan, token, out);
    }
    Count(length, token.begin);
    out.append(piece, length);
    scan.Advance();
    return VbValueKind::kString;
}

void VbEvaluator::AppendCharacter(VbScanner& scan, const Token& function, std::string& out) {
    const std::string name(scan.Text(function));
    scan.Advance();
    if (scan.Peek().kind != TokenKind::kOpenParen) {
        RefuseBeyond(scan.Peek().begin, "expected '(' after '" + name + "', found " + scan.Describe(scan.Peek()));
    }
    scan.Advance();
    const Token number = scan.Peek();
    if (number.kind != TokenKind::kNumber || !IsDigit(source_[number.begin])) {
        RefuseBeyond(number.begin, "'" + name + "' takes a whole number from 0 to 127, found " +
                                   scan.Describe(number));
    }
    unsigned code = 0;
    for (const char digit : scan.Text(number)) {
        code = code * 10 + static_cast<unsigned>(digit - '0');
        // Tested after every digit, so `code` is at most 127 before it is multiplied and a long
        // run of digits can't overflow it.
        if (code > 127) {
            RefuseBeyond(number.begin, name + "(" + std::string(scan.Text(number)) +
                                       "): only codes 0 to 127 are understood");
        }
    }
    scan.Advance();
    if (scan.Peek().kind != TokenKind::kCloseParen) {
        RefuseBeyond(scan.Peek().begin, "expected ')', found " + scan.Describe(scan.Peek()));
    }
    scan.Advance();
    // Codes up to 127 take one byte in ASCII and in UTF-8 alike, which is why Chr and ChrW can
    // share this method.
    Count(1, function.begin);
    out.push_back(static_cast<char>(code));
}

// Every path throws; the cases in AppendVariable rely on that and have no break. `why` is used
// only when no dot follows the name, so a caller that has just seen the dot may pass an empty one.
void VbEvaluator::RefuseName(VbScanner& scan, const Token& name, std::string_view why) {
    const char after = scan.ByteAfter(name);
    if (after == '.') {
        std::size_t end = name.end + 1;
        while (end < source_.size() && IsNameByte(source_[end])) ++end;
        RefuseBeyond(name.begin, "unsupported call '" +
                                 std::string(source_.substr(name.begin, end - name.begin)) + "'");
    }
    RefuseBeyond(name.begin, std::string(why) + " " + scan.Describe(name));
}

VbValueKind VbEvaluator::AppendVariable(VbScanner& scan, const Token& name, std::string& out) {
    const std::string_view text = scan.Text(name);
    VbVariable* variable = Find(text);
    // Finding the variable isn't enough: for a new x, x = x & "a" has already added it through
    // TargetOf, with none of these three set. It must still be read as a name not met before.
    const bool known = variable != nullptr && (variable->declared || variable->assigned ||
                                               variable->kind == VbValueKind::kNothing);
    if (!known) {
        // A name VBScript has no meaning for, and that no statement has met,
        // is a new variable: Empty. Anything VBScript knows by that name is
        // not a string this engine can tell.
        switch (LookUpScannedName(text).kind) {
            case VbNameKind::kReserved:
                RefuseName(scan, name, "unsupported expression");
            case VbNameKind::kFunction:
                RefuseName(scan, name, "unsupported function");
            case VbNameKind::kConstant:
                RefuseName(scan, name, "unsupported constant");
            case VbNameKind::kObject:
                RefuseName(scan, name, "unsupported object");
            case VbNameKind::kFree:
                break;
        }
        // A free name with a parenthesis right after it is a call or an array element, neither of
        // which is read here.
        if (scan.ByteAfter(name) == '(') RefuseName(scan, name, "unsupported function");
        if (scan.ByteAfter(name) == '.') RefuseName(scan, name, "");
        if (option_explicit_) {
            RefuseAt(name.begin, "'" + std::string(text) + "' is not declared (Option Explicit is on)");
        }
        // The variable isn't added, so merely reading a name leaves no trace for a later Dim to
        // meet.
        scan.Advance();
        return VbValueKind::kEmpty;
    }
    if (variable->kind == VbValueKind::kNothing) {
        RefuseAt(name.begin, scan.Describe(name) + " is Nothing, not a string");
    }
    const VbValueKind kind = variable->kind;
    const std::size_t index = static_cast<std::size_t>(variable - variables_.data());
    if (index == target_ && &out == &scratch_) {
        // The old value can be moved only while nothing stands before it. Its bytes were counted
        // when they were built and aren't counted again, so a page that grows one string over many
        // lines pays just for the new pieces.
        if (!target_moved_ && out.empty()) {
            // "s = s & ...": the old value becomes the start of the new one
            // without a copy.
            out.swap(variable->value);
            target_moved_ = true;
            moved_length_ = out.size();
        } else if (target_moved_) {
            // The old value is the first moved_length_ bytes of `out`.
            Count(moved_length_, name.begin);
            // Once moved, the variable's own value is gone and must be copied out of `out`. With s
            // holding "ab", s = s & "-" & s moves "ab", appends "-", then appends the first 2
            // bytes again: "ab-ab". Reserving first means the append needn't reallocate while it
            // reads from the same string.
            out.reserve(out.size() + moved_length_);
            out.append(out.data(), moved_length_);
        } else {
            // The target is read behind other text, as in s = "x" & s. Its value hasn't been
            // moved, so a plain copy is correct.
            Count(variable->value.size(), name.begin);
            out.append(variable->value);
        }
    } else {
        Count(variable->value.size(), name.begin);
        out.append(variable->value);
    }
    scan.Advance();
    // A variable declared but never assigned adds no bytes and reports itself as empty, which
    // AppendSum and ExpectString need to know.
    return kind;
}

}  // namespace quillvane
