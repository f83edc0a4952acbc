// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/vbscript_evaluator.h"

#include <utility>

#include "engine/reverse_error.h"
#include "engine/vbscript_words.h"

namespace quillvane {

namespace {

// Makes the key for index_, since VBScript names ignore case. Only A-Z are folded, so names that
// differ in other bytes stay different.
std::string LowerCase(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// The bytes that RefuseName takes as part of a member name when it quotes a call.
constexpr bool IsNameByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The end of the range ends a statement too, so the last one in a block needs no line break or
// colon.
bool EndsStatement(TokenKind kind) {
    return kind == TokenKind::kLineEnd || kind == TokenKind::kColon || kind == TokenKind::kEnd;
}

}  // namespace

VbEvaluator::VbEvaluator(std::string_view source) : source_(source) {
    // What is written is mostly the literals' bytes, so about the source's size.
    written_.reserve(source.size());
}

// Returns null for a name not seen so far. The pointer leads into variables_, so it holds only
// until the next AddVariable, which may move the elements.
VbVariable* VbEvaluator::Find(std::string_view name) {
    const auto it = index_.find(LowerCase(name));
    return it == index_.end() ? nullptr : &variables_[it->second];
}

// The caller must have found the name absent, or variables_ would get a second entry for it. The
// spelling of the first use is kept for messages, and the index is returned because it stays valid
// when variables_ grows.
std::size_t VbEvaluator::AddVariable(std::string_view name) {
    variables_.push_back(VbVariable{std::string(name), {}, false, false, 0});
    index_.emplace(LowerCase(name), variables_.size() - 1);
    return variables_.size() - 1;
}

// Charges bytes before they are appended, so the limit stops a text from growing rather than
// reporting it afterwards. The total never goes down, even when a value is replaced. It is needed
// because short code can build huge text: from one byte, twenty statements of "s = s & s" give
// 1,048,576 bytes.
void VbEvaluator::Count(std::size_t bytes, std::size_t at) {
    built_ += bytes;
    if (built_ > kMaxBuiltBytes) {
        RefuseAt(at, "the code builds more than " + std::to_string(kMaxBuiltBytes) +
                         " bytes of text");
    }
}

// Copies page text to the output as it stands. Blank text is kept but does not set wrote_, so line
// breaks between blocks do not stop a lone variable from becoming the result. Once wrote_ is set
// the bytes need no further look.
void VbEvaluator::WriteText(std::size_t begin, std::size_t end) {
    const std::string_view text = source_.substr(begin, end - begin);
    Count(text.size(), begin);
    written_.append(text);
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

// Runs one statement a turn until the range ends. Empty lines and repeated colons are skipped, and
// a token that cannot start a statement is refused.
void VbEvaluator::RunStatements(std::size_t begin, std::size_t end, bool in_block) {
    VbScanner scan(source_, begin, end, in_block);
    for (;;) {
        const Token& token = scan.Peek();
        switch (token.kind) {
            case TokenKind::kEnd:
                return;
            case TokenKind::kLineEnd:
            case TokenKind::kColon:
                scan.Advance();
                continue;
            case TokenKind::kName:
                Statement(scan);
                break;
            default:
                RefuseAt(token.begin, "expected a statement, found " + scan.Describe(token));
        }
        // The separator is only checked here and is consumed by the next turn. This is also what
        // refuses leftovers that a statement did not take, such as the parenthesis in "Dim a(5)".
        const Token& after = scan.Peek();
        if (!EndsStatement(after.kind)) {
            RefuseAt(after.begin, "expected the end of the statement, found " + scan.Describe(after));
        }
    }
}

// Runs one <%= %> expression straight into the output, with the scanner's comments turned off. It
// counts as writing even if the value is empty. Only the end of the range may follow, so a colon
// and a second statement are refused.
void VbEvaluator::RunOutputExpression(std::size_t begin, std::size_t end) {
    VbScanner scan(source_, begin, end, true, /*comments=*/false);
    had_statement_ = true;
    AppendExpression(scan, written_, 0);
    wrote_ = true;
    const Token& after = scan.Peek();
    if (after.kind != TokenKind::kEnd) {
        RefuseAt(after.begin, "expected '%>' after the expression, found " + scan.Describe(after));
    }
}

// Chooses the statement by its first word, and each handler leaves the scanner after what it has
// read. Rem and Option do not set had_statement_, so a remark may stand before Option Explicit.
void VbEvaluator::Statement(VbScanner& scan) {
    // A copy, because the name is still needed after the scanner has moved on.
    const Token name = scan.Peek();
    switch (ClassifyWord(scan.Text(name))) {
        case VbWord::kRem:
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
            WriteStatement(scan, name.begin);
            return;
        case VbWord::kNone:
            had_statement_ = true;
            scan.Advance();
            // A plain name can only begin an assignment, so a call or an array element such as
            // "a(0) = ..." is refused here.
            if (scan.Peek().kind != TokenKind::kEquals) {
                RefuseAt(scan.Peek().begin, "expected '=' after '" + std::string(scan.Text(name)) +
                                                "', found " + scan.Describe(scan.Peek()));
            }
            scan.Advance();
            Assignment(scan, name);
            return;
        default:
            RefuseAt(name.begin, "unsupported statement " + scan.Describe(name));
    }
}

// Takes the position of 'Option' so that a misplaced statement is reported at its start, not at
// 'Explicit'.
void VbEvaluator::OptionStatement(VbScanner& scan, std::size_t at) {
    scan.Advance();
    const Token& word = scan.Peek();
    if (word.kind != TokenKind::kName || ClassifyWord(scan.Text(word)) != VbWord::kExplicit) {
        RefuseAt(word.begin, "expected 'Explicit' after 'Option', found " + scan.Describe(word));
    }
    // Page text that is not blank has set had_statement_ as well, so it too must come after this
    // statement.
    if (had_statement_) RefuseAt(at, "'Option Explicit' must come before every other statement");
    option_explicit_ = true;
    scan.Advance();
}

// Reads one or more names parted by commas; a comma with no name after it is refused on the next
// turn. A variable that was assigned before its Dim is only marked as declared and keeps its
// value.
void VbEvaluator::DimStatement(VbScanner& scan) {
    scan.Advance();
    for (;;) {
        const Token name = scan.Peek();
        if (name.kind != TokenKind::kName) {
            RefuseAt(name.begin, "expected a variable name after 'Dim', found " + scan.Describe(name));
        }
        const std::string_view text = scan.Text(name);
        if (ClassifyWord(text) != VbWord::kNone) {
            RefuseAt(name.begin, "cannot declare " + scan.Describe(name) + ": it is a reserved word");
        }
        VbVariable* variable = Find(text);
        if (variable == nullptr) {
            // The pointer is taken after the variable is added, since adding may move variables_.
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

// Accepts only a dot and a member that touch their neighbours. Otherwise the message quotes as
// much as was joined: "Response.End" in full, but just "Response" for "Response .Write".
void VbEvaluator::WriteStatement(VbScanner& scan, std::size_t at) {
    // Response.Write, written without blanks around the dot.
    const std::size_t response_end = scan.Peek().end;
    std::size_t shown_end = response_end;  // what the refusal quotes
    scan.Advance();
    const Token dot = scan.Peek();
    if (dot.kind == TokenKind::kDot && dot.begin == response_end) {
        scan.Advance();
        const Token member = scan.Peek();
        if (member.kind == TokenKind::kName && member.begin == dot.end) {
            if (IsWord(scan.Text(member), "write")) {
                scan.Advance();
                AppendExpression(scan, written_, 0);
                // Set whatever the value is, so writing an empty string still makes the output the
                // result.
                wrote_ = true;
                return;
            }
            shown_end = member.end;
        }
    }
    RefuseAt(at, "unsupported statement '" + std::string(source_.substr(at, shown_end - at)) +
                     "' (only Response.Write is understood)");
}

// Builds the new value in scratch_ and swaps it in at the end, so the expression can still read
// the old value. The swap also leaves the old buffer in scratch_ for the next assignment to reuse.
void VbEvaluator::Assignment(VbScanner& scan, const Token& name) {
    const std::string_view text = scan.Text(name);
    VbVariable* variable = Find(text);
    // Reads need no such check: no assignment can come before Option Explicit, so under it a
    // variable that has a value was declared.
    if (option_explicit_ && (variable == nullptr || !variable->declared)) {
        RefuseAt(name.begin, "'" + std::string(text) + "' is not declared (Option Explicit is on)");
    }
    // The target is added before its expression runs but is not yet assigned, so "s = s & x" with
    // a new s is refused as read before it is assigned.
    target_ = variable == nullptr ? AddVariable(text)
                                  : static_cast<std::size_t>(variable - variables_.data());
    target_moved_ = false;
    scratch_.clear();
    AppendExpression(scan, scratch_, 0);
    VbVariable& target = variables_[target_];
    target.value.swap(scratch_);
    scratch_.clear();
    // Only the first assignment's position is kept; ReverseAsp's message about several variables
    // points to it.
    if (!target.assigned) {
        target.assigned = true;
        target.first_assignment = name.begin;
    }
    target_ = kNoTarget;
}

// Appends operands to `out` from left to right without temporary strings. Numbers are refused as
// operands, so '+' can only join text, just like '&', and the two need no precedence.
void VbEvaluator::AppendExpression(VbScanner& scan, std::string& out, int depth) {
    AppendOperand(scan, out, depth);
    for (;;) {
        const TokenKind kind = scan.Peek().kind;
        if (kind != TokenKind::kAmpersand && kind != TokenKind::kPlus) return;
        scan.Advance();
        AppendOperand(scan, out, depth);
    }
}

// Appends one value: a literal, a group in parentheses, a named constant, a Chr or ChrW call, or a
// variable. A group writes to the same `out`, so "a" & ("b" & "c") grows it as a, ab, abc.
void VbEvaluator::AppendOperand(VbScanner& scan, std::string& out, int depth) {
    const Token token = scan.Peek();
    switch (token.kind) {
        case TokenKind::kString:
            // Charged by the token's length in the source, which is known before the value is
            // unpacked.
            Count(token.end - token.begin, token.begin);
            scan.AppendStringValue(token, out);
            scan.Advance();
            return;
        case TokenKind::kOpenParen: {
            // Each open parenthesis adds a level of recursion, so the limit keeps deep nesting
            // from exhausting the stack.
            if (depth >= kMaxNesting) {
                RefuseAt(token.begin, "parentheses nested more than " + std::to_string(kMaxNesting) +
                                          " deep");
            }
            scan.Advance();
            AppendExpression(scan, out, depth + 1);
            const Token& close = scan.Peek();
            if (close.kind != TokenKind::kCloseParen) {
                RefuseAt(close.begin, "expected ')', found " + scan.Describe(close));
            }
            scan.Advance();
            return;
        }
        case TokenKind::kName:
            break;
        case TokenKind::kNumber:
            RefuseAt(token.begin, "found the number " + scan.Describe(token) +
                                      " where a string was expected");
        default:
            RefuseAt(token.begin, "expected a value, found " + scan.Describe(token));
    }
    // The constants share the counting and appending below the switch; vbNullString leaves the
    // length at 0 and so adds nothing.
    const char* piece = nullptr;
    std::size_t length = 0;
    switch (ClassifyWord(scan.Text(token))) {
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
        case VbWord::kVbNullString:
            piece = "";
            break;
        case VbWord::kChr:
        case VbWord::kChrW:
            AppendCharacter(scan, token, out);
            return;
        case VbWord::kNone:
            AppendVariable(scan, token, out);
            return;
        default:
            // This must not return, as no piece has been chosen for the code below.
            RefuseName(scan, token, nullptr, true);
    }
    Count(length, token.begin);
    out.append(piece, length);
    scan.Advance();
}

// Takes a number literal only, not an expression: "Chr(3 + 4)" is refused at the '+'. Up to 127
// Chr and ChrW give the same single byte, so both are handled here.
void VbEvaluator::AppendCharacter(VbScanner& scan, const Token& function, std::string& out) {
    const std::string name(scan.Text(function));
    scan.Advance();
    if (scan.Peek().kind != TokenKind::kOpenParen) {
        RefuseAt(scan.Peek().begin, "expected '(' after '" + name + "', found " + scan.Describe(scan.Peek()));
    }
    scan.Advance();
    const Token number = scan.Peek();
    if (number.kind != TokenKind::kNumber) {
        RefuseAt(number.begin, "'" + name + "' takes a whole number from 0 to 127, found " +
                                   scan.Describe(number));
    }
    unsigned code = 0;
    for (const char digit : scan.Text(number)) {
        code = code * 10 + static_cast<unsigned>(digit - '0');
        // Tested after each digit, so a long number cannot overflow: code is at most 127 before a
        // step and so at most 1279 after it. For 34 it goes 3, 34; for 1000 it stops at the last
        // digit.
        if (code > 127) {
            RefuseAt(number.begin, name + "(" + std::string(scan.Text(number)) +
                                       "): only codes 0 to 127 are understood");
        }
    }
    scan.Advance();
    if (scan.Peek().kind != TokenKind::kCloseParen) {
        RefuseAt(scan.Peek().begin, "expected ')', found " + scan.Describe(scan.Peek()));
    }
    scan.Advance();
    Count(1, function.begin);
    out.push_back(static_cast<char>(code));
}

// Always throws, and its callers rely on that. With no variable given, the byte after the name
// picks the message, so "foo(" is reported as a function and "foo." as a call.
void VbEvaluator::RefuseName(VbScanner& scan, const Token& name, const VbVariable* variable,
                             bool reserved) {
    const char after = scan.ByteAfter(name);
    if (variable == nullptr && after == '(') {
        RefuseAt(name.begin, "unsupported function " + scan.Describe(name));
    }
    if (variable == nullptr && after == '.') {
        // Extends the quote over the member name: "Foo.Bar(1)" is shown as 'Foo.Bar'.
        std::size_t end = name.end + 1;
        while (end < source_.size() && IsNameByte(source_[end])) ++end;
        RefuseAt(name.begin, "unsupported call '" +
                                 std::string(source_.substr(name.begin, end - name.begin)) + "'");
    }
    if (reserved) RefuseAt(name.begin, "unsupported expression " + scan.Describe(name));
    if (variable != nullptr) RefuseAt(name.begin, scan.Describe(name) + " is read before it is assigned");
    RefuseAt(name.begin, "unknown name " + scan.Describe(name));
}

// Appends a variable's value, with special care when it is the one being assigned. With s holding
// "ab", "s = s & "c" & s" moves "ab" into `out`, adds "c", then copies the first two bytes again,
// giving "abcab".
void VbEvaluator::AppendVariable(VbScanner& scan, const Token& name, std::string& out) {
    VbVariable* variable = Find(scan.Text(name));
    if (variable == nullptr || !variable->assigned) RefuseName(scan, name, variable, false);
    const std::size_t index = static_cast<std::size_t>(variable - variables_.data());
    if (index == target_ && &out == &scratch_) {
        // Only possible while `out` is empty, as the old value must come first. The move is not
        // charged, so building a text line by line costs only the bytes each line adds. In "s =
        // "x" & s" the value stays in the variable and is copied below.
        if (!target_moved_ && out.empty()) {
            // "s = s & ...": the old value becomes the start of the new one
            // without a copy.
            out.swap(variable->value);
            target_moved_ = true;
            // Needed for later reads in the same expression, since the variable itself is empty
            // until the assignment ends.
            moved_length_ = out.size();
        } else if (target_moved_) {
            // The old value is the first moved_length_ bytes of `out`.
            Count(moved_length_, name.begin);
            // With the room made first, the append does not reallocate while it reads from the
            // same buffer.
            out.reserve(out.size() + moved_length_);
            out.append(out.data(), moved_length_);
        } else {
            Count(variable->value.size(), name.begin);
            out.append(variable->value);
        }
    } else {
        Count(variable->value.size(), name.begin);
        out.append(variable->value);
    }
    scan.Advance();
}

}  // namespace quillvane
