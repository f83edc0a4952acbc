// SPDX-License-Identifier: GPL-3.0-or-later
// VBScript's built-in constants and functions: deterministic ones are run;
// whatever needs a server, the clock or chance is refused by name.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "engine/common/vbscript_words.h"
#include "engine/reverse/vbscript_builtins.h"
#include "engine/reverse/vbscript_program.h"

namespace quillvane {

// The constants VBScript defines, by lower-case name.
bool ConstantValue(const std::string& name, VbValue& out) {
    // The table is built on the first call and then shared. Names are matched exactly, so the
    // caller must pass them in lower case; an unknown name leaves `out` untouched.
    static const std::unordered_map<std::string, VbValue> kConstants = [] {
        std::unordered_map<std::string, VbValue> m;
        m["vbcrlf"] = VbValue::String("\r\n");
        m["vbnewline"] = VbValue::String("\r\n");
        m["vbcr"] = VbValue::String("\r");
        m["vblf"] = VbValue::String("\n");
        m["vbtab"] = VbValue::String("\t");
        m["vbnullstring"] = VbValue::String("");
        // Built by length, because the literal "\0" would convert to an empty string.
        m["vbnullchar"] = VbValue::String(std::string(1, '\0'));
        m["vbformfeed"] = VbValue::String("\f");
        m["vbverticaltab"] = VbValue::String("\v");
        m["vbbinarycompare"] = VbValue::Integer(0);
        m["vbtextcompare"] = VbValue::Integer(1);
        // From here on the values are the numbers VarType gives for each type, so that a page can
        // compare the two.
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

const FnInfo* BuiltIn(const std::string& name) {
    // Each row holds the function, its least and greatest number of arguments, and whether a Null
    // first argument gives Null back. CallBuiltIn reads required arguments without checking that
    // they are there, so the counts must be enforced before it is called.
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
    // The pointer goes into the static table and stays valid for the whole program. Null means
    // that the name is not a built-in function.
    const auto it = kFunctions.find(name);
    return it == kFunctions.end() ? nullptr : &it->second;
}


// Strings are held as bytes while VBScript counts characters. The two agree below 0x80, so
// functions that count, cut, change case or order text pass it through here first and refuse the
// rest.
void Ascii(std::string_view s, const char* function) {
    for (const char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            VbUnsure(std::string("'") + function +
                     "' of text beyond ASCII is not understood (it depends on the page's code page)");
        }
    }
}

namespace {

// Where `what` is in `in` from byte `from`, in VBScript's binary or text
// comparison.
std::size_t FindText(const std::string& in, const std::string& what, std::size_t from, bool text_compare) {
    if (!text_compare) return in.find(what, from);
    // Lowering ASCII letters keeps each byte in its place, so the offset found also holds in the
    // unchanged text.
    return AsciiLowerCase(in).find(AsciiLowerCase(what), from);
}

bool TextCompareArg(const std::vector<VbValue>& args, std::size_t i, const char* function) {
    // An argument left out means binary comparison. When given, it must be 0 or 1.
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
    // The sign is taken off so that the grouping below counts digits alone. -0.001 to 2 decimals
    // leaves "0.00" after the sign and is refused.
    if (!text.empty() && text[0] == '-') {
        negative = true;
        text.erase(0, 1);
        if (text.find_first_not_of("0.") == std::string::npos) VbUnsure("FormatNumber of a negative number that rounds to 0 is not understood");
    }
    // With 0 decimals there is no point: npos then makes `whole` the entire text and leaves the
    // decimals empty.
    const std::size_t dot = text.find('.');
    std::string whole = text.substr(0, dot);
    const std::string decimals = dot == std::string::npos ? std::string() : text.substr(dot);
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: for "1234567"
        // that is at i = 1 (six left) and i = 4 (three left), giving 1,234,567.
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    return (negative ? "-" : "") + grouped + decimals;
}

}  // namespace

// Null is settled first, then a few helpers convert arguments and charge results, and the switch
// does the work. The name must be one that BuiltIn knows, as the result is dereferenced without a
// check.
VbValue VbProgram::CallBuiltIn(const Expr& e, std::vector<VbValue>& args) {
    const FnInfo& info = *BuiltIn(e.name);
    const std::string shown = e.shown;
    const char* name = shown.c_str();
    const auto invalid = [&]() { VbRuntimeError("Invalid procedure call or argument: '" + shown + "'"); };
    bool any_null = false;
    for (const VbValue& a : args) any_null = any_null || a.type == VbType::kNull;
    // The cases further down can count on having no Null among their arguments. Array is let past
    // because Null is an ordinary element to it.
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
                // Null passes through only from the first argument: Left(Null, 2) is Null, while
                // Left("abc", Null) is refused.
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
    // Strings built from the page's data go out through here, so that their size is charged to the
    // run by Count.
    const auto string_result = [&](std::string s) {
        Count(s.size());
        return VbValue::String(std::move(s));
    };
    // The reference points into the argument's shared array, so it holds for as long as `args`
    // keeps that value.
    const auto as_array = [&](std::size_t i) -> const VbArray& {
        if (args[i].type != VbType::kArray) VbRuntimeError("Type mismatch: '" + shown + "'");
        return *args[i].array;
    };
    const auto list_of_strings = [&](std::vector<std::string> parts) {
        VbValue v;
        v.type = VbType::kArray;
        v.array = std::make_shared<VbArray>();
        Allocate(parts.size());
        // The upper bound is one less than the count, so an empty list has the bound -1, which is
        // what UBound then gives for it.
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
            // Clamping to the length makes Left("abc", 5) give "abc", and keeps the subtraction
            // for Right from going below zero.
            const std::size_t k = std::min<std::size_t>(static_cast<std::size_t>(n), s.size());
            return string_result(info.fn == Fn::kLeft ? s.substr(0, k) : s.substr(s.size() - k));
        }
        // Positions are 1-based: Mid("hello", 2, 3) takes three bytes from offset 1, "ell". A
        // length that runs past the end is cut short by substr.
        case Fn::kMid: {
            const std::string s = ascii_text(0);
            const int32_t start = whole(1);
            if (start < 1) invalid();
            int32_t length = static_cast<int32_t>(s.size());
            if (args.size() > 2) {
                length = whole(2);
                if (length < 0) invalid();
            }
            // This must come before substr, which throws an exception of its own for an offset
            // beyond the string.
            if (static_cast<std::size_t>(start) > s.size()) return VbValue::String("");
            return string_result(s.substr(static_cast<std::size_t>(start) - 1, static_cast<std::size_t>(length)));
        }
        case Fn::kInStr: {
            std::size_t i = 0;
            int32_t start = 1;
            // With three or more arguments the first one is the start position and the strings
            // move up by one; with two, the search starts at 1.
            if (args.size() >= 3) {
                start = whole(0);
                i = 1;
                if (start < 1) invalid();
            }
            const std::string s = ascii_text(i);
            const std::string find = ascii_text(i + 1);
            const bool text_compare = TextCompareArg(args, i + 2, name);
            // The order of these answers matters: an empty text gives 0 whatever the start, and an
            // empty search gives the start itself, once the start is known to lie inside the text.
            if (s.empty()) return VbValue::Long(0);
            if (static_cast<std::size_t>(start) > s.size()) {
                if (find.empty()) VbUnsure("InStr from past the string's end with an empty search is not understood");
                return VbValue::Long(0);
            }
            if (find.empty()) return VbValue::Long(start);
            // InStr(3, "banana", "an") searches from offset 2, finds offset 3 and returns 4.
            const std::size_t at = FindText(s, find, static_cast<std::size_t>(start) - 1, text_compare);
            return VbValue::Long(at == std::string::npos ? 0 : static_cast<int32_t>(at) + 1);
        }
        case Fn::kInStrRev: {
            const std::string s = ascii_text(0);
            const std::string find = ascii_text(1);
            int32_t start = args.size() > 2 ? whole(2) : -1;
            const bool text_compare = TextCompareArg(args, 3, name);
            // -1 stands for the end of the text; 0 and anything lower than -1 are errors.
            if (start == 0 || start < -1) invalid();
            if (start == -1) start = static_cast<int32_t>(s.size());
            if (s.empty()) return VbValue::Long(0);
            if (static_cast<std::size_t>(start) > s.size()) return VbValue::Long(0);
            if (find.empty()) return VbValue::Long(start);
            // Without this check the subtraction in the rfind call below would wrap around.
            if (find.size() > static_cast<std::size_t>(start)) return VbValue::Long(0);
            const std::string hay = text_compare ? AsciiLowerCase(s) : s;
            const std::string needle = text_compare ? AsciiLowerCase(find) : find;
            // The whole match must lie within the first `start` bytes. InStrRev("banana", "an", 4)
            // looks from offset 2 backwards, finds offset 1 and returns 2.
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
            // Plain replacement from the first position works on whole byte strings and so takes
            // any text. A start position needs bytes to equal characters, and a text comparison
            // needs ASCII letters.
            if (start != 1 || text_compare) Ascii(s, name);
            if (text_compare) Ascii(find, name);
            if (static_cast<std::size_t>(start) > s.size()) return VbValue::String("");
            // What stands before the start position is dropped from the result: Replace("abcabc",
            // "b", "x", 4) gives "axc".
            const std::string rest = s.substr(static_cast<std::size_t>(start) - 1);
            if (find.empty() || count == 0) return string_result(rest);
            std::string out;
            std::size_t from = 0;
            // The lowered copies serve for searching alone. The output is cut from `rest`, so text
            // that is not replaced keeps its case.
            const std::string hay = text_compare ? AsciiLowerCase(rest) : std::string();
            const std::string needle = text_compare ? AsciiLowerCase(find) : std::string();
            // A count of -1 never reaches 0, so it replaces every match; a positive count goes
            // down with each one.
            while (count != 0) {
                const std::size_t at = text_compare ? hay.find(needle, from) : rest.find(find, from);
                if (at == std::string::npos) break;
                out.append(rest, from, at - from);
                out += with;
                // Charged inside the loop, so that a long replacement repeated many times meets
                // the bound while the result grows.
                Count(with.size());
                // The search goes on after the match in the input, so inserted text is not
                // searched again: Replace("aa", "a", "aa") gives "aaaa" and ends.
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
            // Only spaces are removed; tabs and line breaks stay. A space is a single byte that is
            // part of no other UTF-8 character, so text beyond ASCII is accepted here.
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
                    // Only the first byte is used, so only that one must be ASCII.
                    Ascii(args[1].text.substr(0, 1), name);
                    c = args[1].text[0];
                } else {
                    const int32_t code = whole(1);
                    if (code < 0 || code > 127) VbUnsure("String() of a character code outside 0 to 127 is not understood");
                    c = static_cast<char>(code);
                }
            }
            // Counted before the string is made, so that a huge length meets the bound before it
            // takes the memory.
            Count(static_cast<std::size_t>(n));
            return VbValue::String(std::string(static_cast<std::size_t>(n), c));
        }
        case Fn::kStrReverse: {
            // Reversing bytes would break a character of several bytes, hence the ASCII check.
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
            // Equality is settled before the ASCII check, so a binary comparison of two equal
            // texts gives 0 in any script. Only their order needs ASCII.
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
            // An empty text or a limit of 0 gives a list without elements, not a list of one empty
            // string.
            if (s.empty() || limit == 0) return list_of_strings(std::move(parts));
            // An empty delimiter would be found at the same place for ever in the loop below; the
            // text comes back as the single element.
            if (delimiter.empty()) return list_of_strings({s});
            std::size_t from = 0;
            for (;;) {
                // The last element takes all that is left: Split("a,b,c", ",", 2) stops after "a"
                // and then adds "b,c".
                if (limit != -1 && static_cast<int32_t>(parts.size()) == limit - 1) break;
                const std::size_t at = FindText(s, delimiter, from, text_compare);
                if (at == std::string::npos) break;
                parts.push_back(s.substr(from, at - from));
                from = at + delimiter.size();
                // The list is charged as a whole once it is complete; past the bound for one
                // array, Allocate is asked already here, while the list is still growing.
                if (parts.size() > kMaxArrayElements) Allocate(parts.size());
            }
            // The rest is added even when it is empty, so "a," gives "a" and "".
            parts.push_back(s.substr(from));
            return list_of_strings(std::move(parts));
        }
        case Fn::kJoin: {
            const VbArray& a = as_array(0);
            // `upper` has one entry for each dimension. A list without elements still has one, -1,
            // and joins to an empty string.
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
                // The work is charged step by step, with a share of the length so far, rather than
                // only when the whole string is ready.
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
                // With include False, the elements that do not hold the text are kept. They are
                // stored as they were, even when the comparison ignored case.
                if (found == include) kept.push_back(s);
            }
            return list_of_strings(std::move(kept));
        }
        case Fn::kAsc:
        case Fn::kAscW: {
            const std::string s = text(0);
            if (s.empty()) invalid();
            // Only the first character's code is asked for, so whatever follows it may be beyond
            // ASCII.
            if (static_cast<unsigned char>(s[0]) >= 0x80) Ascii(s.substr(0, 1), name);
            return VbValue::Integer(static_cast<unsigned char>(s[0]));
        }
        case Fn::kChr:
        case Fn::kChrW: {
            const int32_t code = whole(0);
            // Chr outside 0 to 255 is an error of the page itself. Chr of 128 to 255, and ChrW of
            // anything outside 0 to 127, are refused below as not understood.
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
                // The words "true" and "false" get a refusal of their own, apart from the type
                // mismatch that other text without a number gives.
                if (AsciiLowerCase(args[0].text) == "true" || AsciiLowerCase(args[0].text) == "false") {
                    VbUnsure(shown + " of the string \"" + args[0].text + "\" is not understood");
                }
                VbRuntimeError("Type mismatch: '" + shown + "'");
            }
            // Halves go to the even neighbour: CInt(2.5) is 2 and CInt(3.5) is 4. The ranges below
            // are tested after rounding, so 32767.4 fits an Integer and 32767.5 overflows. They
            // must also come before the casts, as converting a double that does not fit is
            // undefined in C++.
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
                // Text is checked here before ToBoolean converts it: it must be a number, or
                // "true" or "false" in any case.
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
            // Int goes down and Fix goes towards zero: for -2.5 they give -3 and -2.
            if (info.fn == Fn::kInt) r = std::floor(d);
            if (info.fn == Fn::kFix) r = std::trunc(d);
            if (info.fn == Fn::kAbs) r = std::fabs(d);
            // Adding the test for 0 turns a negative zero, as from Fix(-0.5), into a plain 0.
            if (v.type == VbType::kDouble || v.type == VbType::kString) return VbValue::Double(r == 0 ? 0.0 : r);
            if (v.type == VbType::kByte) return VbValue::Byte(static_cast<int32_t>(r));
            // The result keeps the argument's type where it fits. Abs(-32768) does not fit an
            // Integer and becomes a Long; Abs(-2147483648) does not fit a Long and overflows.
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
            // Whole-number types come back unchanged, with their type, whatever number of decimals
            // was asked for.
            if (v.type == VbType::kByte || v.type == VbType::kInteger || v.type == VbType::kLong) return v;
            const double d = ToNumber(v);
            // Without decimals nothing is scaled, so a half is seen exactly and goes to the even
            // neighbour: Round(2.5) is 2.
            if (digits == 0) {
                const double r = BankersRound(d);
                return VbValue::Double(r == 0 ? 0.0 : r);
            }
            if (digits > 15) VbUnsure("Round to more than 15 decimals is not understood");
            const double scale = std::pow(10.0, digits);
            const double scaled = d * scale;
            const double frac = std::fabs(scaled - std::trunc(scaled));
            // Multiplying by the scale brings an error of its own, so a value near a half cannot
            // be told from a real tie. Round(2.675, 2) scales to about 267.5 and is refused;
            // Round(1.234, 2) scales to about 123.4 and gives 1.23.
            if (std::fabs(frac - 0.5) < 1e-7) {
                VbUnsure("Round of " + DoubleText(d) + " to " + std::to_string(digits) +
                         " decimals is not understood (a tie, or close to one)");
            }
            // At this size a double has hardly any decimals left to round, so the value is
            // returned as it is.
            if (std::fabs(scaled) > 1e15) return VbValue::Double(d);
            const double r = BankersRound(scaled) / scale;
            return VbValue::Double(r == 0 ? 0.0 : r);
        }
        case Fn::kHex:
        case Fn::kOct: {
            if (args[0].type == VbType::kArray) VbRuntimeError("Type mismatch: '" + shown + "'");
            const int32_t n = whole(0);
            if (n < 0) VbUnsure(shown + " of a negative number is not understood");
            // The largest value takes 11 digits in octal, so the buffer is never too short.
            char buffer[16];
            const auto r = std::to_chars(buffer, buffer + sizeof buffer, n, info.fn == Fn::kHex ? 16 : 8);
            std::string s(buffer, r.ptr);
            // std::to_chars writes small letters, while Hex gives capitals: 255 becomes "FF".
            for (char& c : s) {
                if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 32);
            }
            return VbValue::String(std::move(s));
        }
        case Fn::kIsEmpty:
            return VbValue::Boolean(args[0].type == VbType::kEmpty);
        case Fn::kIsNull:
            // A Null argument has been answered before the switch, so whatever arrives here is not
            // Null.
            return VbValue::Boolean(false);
        case Fn::kIsNumeric: {
            const VbValue& v = args[0];
            if (v.type == VbType::kString) {
                double d = 0;
                return VbValue::Boolean(ParseNumber(v.text, d));
            }
            // An Empty value counts as numeric, although it is not of a numeric type.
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
            // Dimensions count from 1, and the check keeps the index below inside `upper`. An
            // array that has no dimensions yet is refused for any of them.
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
            // Array() without arguments gives a list with the upper bound -1.
            v.array->upper.push_back(static_cast<int32_t>(args.size()) - 1);
            for (VbValue& a : args) v.array->items.push_back(CopyValue(a));
            return v;
        }
        case Fn::kFormatNumber:
        case Fn::kFormatPercent: {
            for (std::size_t i = 2; i < args.size(); ++i) {
                // -2 asks for the server's default setting, the only choice accepted for these
                // three arguments.
                if (ToLong(args[i]) != -2) VbUnsure(shown + " with its third to fifth arguments is not understood");
            }
            int32_t digits = args.size() > 1 ? whole(1) : -1;
            // -1, given or by omission, stands for the default of two decimals.
            if (digits == -1) digits = 2;
            if (digits < -1) invalid();
            if (args[0].type == VbType::kString || args[0].type == VbType::kArray) {
                if (args[0].type == VbType::kArray) VbRuntimeError("Type mismatch: '" + shown + "'");
                double d = 0;
                // The number parsed here serves as a check alone; ToNumber below makes the value
                // that is formatted.
                if (!ParseNumber(args[0].text, d)) VbRuntimeError("Type mismatch: '" + shown + "'");
            }
            double d = ToNumber(args[0]);
            // The factor comes before the rounding, so the decimals asked for are those of the
            // percentage: FormatPercent(0.256, 1) gives "25.6%".
            if (info.fn == Fn::kFormatPercent) d *= 100;
            std::string s = FormatFixed(d, digits);
            if (info.fn == Fn::kFormatPercent) s += '%';
            return string_result(std::move(s));
        }
    }
    // A function that is added to the table in BuiltIn without a case in the switch ends up here
    // and is refused by name.
    VbUnsure("unsupported function '" + shown + "'");
}

}  // namespace quillvane
