// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/reverse/vbscript_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <locale>
#include <sstream>

#include "engine/common/ascii.h"
#include "engine/reverse/reverse_error.h"

namespace quillvane {

namespace {

// How wide a numeric result must be: Byte, Integer, Long or Double, by the
// wider operand (Boolean and Empty count as Integer, a string as Double).
int Rank(const VbValue& v) {
    // Empty and Boolean share the Integer rank, so True + 1 is worked out as -1 + 1 and gives
    // Integer 0.
    switch (v.type) {
        case VbType::kByte: return 0;
        case VbType::kEmpty:
        case VbType::kBoolean:
        case VbType::kInteger: return 1;
        case VbType::kLong: return 2;
        // Null and arrays would land here too, but the operators return or throw on them before
        // they ask for a rank.
        default: return 3;
    }
}

// Gives `r` the narrowest type that holds it, starting from `rank` and widening on overflow.
// Integer 32767 + 1 arrives as 32768 with rank 1, fails the Integer range and becomes Long; Byte 5
// - 10 arrives as -5 with rank 0 and becomes Integer. Rank 3 skips the whole-number types, so it
// stays a Double.
VbValue Fit(double r, int rank) {
    // Has to come before the whole-number test, because an infinity equals its own floor and would
    // go on to become a Double.
    if (!std::isfinite(r)) VbRuntimeError("Overflow");
    if (rank <= 2 && r == std::floor(r)) {
        if (rank == 0 && r >= 0 && r <= 255) return VbValue::Byte(static_cast<int32_t>(r));
        if (rank <= 1 && r >= -32768 && r <= 32767) return VbValue::Integer(static_cast<int32_t>(r));
        if (r >= -2147483648.0 && r <= 2147483647.0) return VbValue::Long(static_cast<int32_t>(r));
    }
    // Reached by rank 3, by whole numbers beyond the Long range and by fractions passed with a low
    // rank, as Whole(2.5) does.
    return VbValue::Double(r);
}

// Run first by the operators, so the code after it need not consider arrays or Nothing. An array
// is an error of VBScript's own, while Nothing is a case the engine declines to judge.
void CheckOperand(const VbValue& v) {
    if (v.type == VbType::kArray) VbRuntimeError("Type mismatch");
    if (v.type == VbType::kNothing) VbUnsure("an operator on Nothing (an object) is not understood");
}

}  // namespace

void VbRuntimeError(std::string message) { throw ReverseError(0, "VBScript runtime error: " + std::move(message)); }
void VbUnsure(std::string message) { throw ReverseError(0, std::move(message)); }

// Starts at rank 1, so the result is never a Byte, even for a small number such as 7.
VbValue VbValue::Whole(double d) { return Fit(d, 1); }

VbValue CopyValue(const VbValue& value) {
    // Other values hold no shared state, so the ordinary copy is enough for them; so is it for an
    // array value whose pointer is null.
    if (value.type != VbType::kArray || !value.array) return value;
    VbValue copy = value;
    // The plain copy above still points at the source's VbArray; without a new one, writing to an
    // element of the copy would change the source as well.
    copy.array = std::make_shared<VbArray>(*value.array);
    // The flag is cleared on the new array alone: a copy of a Dim a(n) array may be resized, while
    // the source keeps its fixed size.
    copy.array->fixed = false;
    return copy;
}

double BankersRound(double d) {
    const double floor = std::floor(d);
    const double diff = d - floor;
    if (diff > 0.5) return floor + 1;
    if (diff < 0.5) return floor;
    // Only an exact half gets here, and the even neighbour wins: 2.5 gives 2, 3.5 gives 4, and
    // -2.5 has floor -3, which is odd, so it gives -2.
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

// The standard library's conversions between doubles and text where it
// has them (std::to_chars and std::from_chars, exact and free of any
// locale); the C library's, in the C locale, where it has not (the libc++
// that emscripten ships has them for integers alone). Both round exactly,
// so the text is the same on every build.
#if defined(_LIBCPP_VERSION)
#define QUILLVANE_CHARCONV_DOUBLES 0
#else
#define QUILLVANE_CHARCONV_DOUBLES 1
#endif

std::string PrintedDouble(double d, bool fixed, int precision) {
    // The largest doubles take 309 digits before the point in fixed form, so a caller has room for
    // a sign, the point and some 80 decimals, not for an unlimited `precision`.
    char buffer[400];
#if QUILLVANE_CHARCONV_DOUBLES
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, d,
                                      fixed ? std::chars_format::fixed : std::chars_format::general,
                                      precision);
    std::string text(buffer, result.ptr);
    for (char& c : text) {
        // std::to_chars writes a small 'e'; the capital makes this branch agree with the "%.*G" of
        // the other one, as in 1E+20.
        if (c == 'e') c = 'E';
    }
    return text;
#else
    const int n = std::snprintf(buffer, sizeof buffer, fixed ? "%.*f" : "%.*G", precision, d);
    // snprintf returns the length it wanted to write, which may exceed the buffer, or a negative
    // number on failure; both are brought into range before the view is made.
    const std::size_t length = n < 0 ? 0 : std::min(static_cast<std::size_t>(n), sizeof buffer - 1);
    // Whatever a locale made of the decimal point, it is '.' here.
    std::string text;
    // A locale's decimal point may be several bytes long. `in_point` stays set through such a run,
    // so the whole run becomes a single '.'.
    bool in_point = false;
    for (const char c : std::string_view(buffer, length)) {
        const bool kept = IsAsciiDigit(c) || c == '-' || c == '+' || c == 'E';
        if (kept) {
            text += c;
        } else if (!in_point) {
            text += '.';
        }
        in_point = !kept;
    }
    return text;
#endif
}

// Reads a number already checked to be an optional '-', digits, an optional
// '.' and digits, and an optional exponent: false when it is out of range.
bool ReadDouble(std::string_view text, double& out) {
#if QUILLVANE_CHARCONV_DOUBLES
    // Only the error code is looked at, not where reading stopped, so the text must have been
    // checked in full beforehand, as ParseNumber does.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && std::isfinite(out);
#else
    std::istringstream in{std::string(text)};
    // A new stream takes the global locale, in which '.' may not be the decimal point.
    in.imbue(std::locale::classic());
    in >> out;
    return !in.fail() && std::isfinite(out);
#endif
}

std::string DoubleText(double d) {
    if (d == 0) {
        // -0 compares equal to 0, so the sign bit has to be asked for to tell them apart.
        if (std::signbit(d)) VbUnsure("the text of the number -0 is not understood");
        return "0";
    }
    if (!std::isfinite(d)) VbRuntimeError("Overflow");
    // Fifteen digits hide the noise of binary fractions: 0.1 + 0.2 comes out as 0.3.
    return PrintedDouble(d, false, 15);
}

// Ends in one of three ways: true with `out` set, false for text that cannot be a number (ToNumber
// makes that a type mismatch), or a throw for a form that is not read here and for a number out of
// range.
bool ParseNumber(std::string_view text, double& out) {
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    const std::string_view s = text.substr(b, e - b);
    bool other_letter = false;
    bool odd = false;
    for (const char c : s) {
        const bool letter = IsAsciiLetter(c);
        // A letter outside this set settles the matter, so "12abc" returns false. The letters in
        // the set leave it open, and the scan of the plain form below decides.
        if (letter && c != 'e' && c != 'E' && c != 'd' && c != 'D' && c != 'h' && c != 'H' && c != 'o' &&
            c != 'O') {
            other_letter = true;
        }
        // Marks text that might still be a number in some notation, such as "$5" or "1,000"; it is
        // refused further down, not called a non-number.
        if (!letter && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.') odd = true;
    }
    // An empty string or one of spaces alone is no number. The test also makes s[0] valid below.
    if (s.empty() || other_letter) return false;
    // The plain form: [sign] digits [. digits] [E [sign] digits].
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // Counts digits on both sides of the point together, so ".5" and "5." pass while "." alone
    // does not.
    std::size_t digits = 0;
    while (i < s.size() && IsAsciiDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsAsciiDigit(s[i])) ++i, ++digits;
    }
    bool plain = digits > 0;
    if (plain && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exponent = 0;
        while (i < s.size() && IsAsciiDigit(s[i])) ++i, ++exponent;
        // An 'E' with no digits after it, as in "1e", is not the plain form.
        plain = exponent > 0;
    }
    // The scan must have used up the whole text: "1.2.3" stops at its second point and is refused.
    if (!plain || i != s.size() || odd) {
        VbUnsure("how VBScript reads the string \"" + std::string(s.substr(0, 40)) +
                 "\" as a number is not understood");
    }
    // std::from_chars accepts a leading '-' but not a '+', so the plus is stepped over.
    const std::size_t first = s[0] == '+' ? 1 : 0;
    if (!ReadDouble(s.substr(first), out)) VbRuntimeError("Overflow");
    return true;
}

std::string ToText(const VbValue& v) {
    switch (v.type) {
        case VbType::kEmpty: return {};
        // VbRuntimeError and VbUnsure do not return, so cases that call them cannot fall into the
        // next one.
        case VbType::kNull: VbRuntimeError("Invalid use of Null");
        case VbType::kBoolean: return v.boolean ? "True" : "False";
        case VbType::kByte:
        case VbType::kInteger:
        case VbType::kLong: return std::to_string(v.integer);
        case VbType::kDouble: return DoubleText(v.number);
        case VbType::kString: return v.text;
        case VbType::kArray: VbRuntimeError("Type mismatch");
        case VbType::kNothing: VbUnsure("the text of Nothing (an object) is not understood");
    }
    return {};
}

double ToNumber(const VbValue& v) {
    switch (v.type) {
        case VbType::kEmpty: return 0;
        case VbType::kNull: VbRuntimeError("Invalid use of Null");
        // True is -1, all bits set, which is what lets And, Or and Not work on Booleans and
        // numbers alike.
        case VbType::kBoolean: return v.boolean ? -1 : 0;
        case VbType::kByte:
        case VbType::kInteger:
        case VbType::kLong: return v.integer;
        case VbType::kDouble: return v.number;
        case VbType::kString: {
            double d = 0;
            if (!ParseNumber(v.text, d)) VbRuntimeError("Type mismatch");
            return d;
        }
        case VbType::kArray: VbRuntimeError("Type mismatch");
        case VbType::kNothing: VbUnsure("the value of Nothing (an object) is not understood");
    }
    return 0;
}

// Strings are tried as the words first, in any case but without trimming. Other strings go through
// ToNumber, so "0" is False, "2" is True and "abc" is a type mismatch.
bool ToBoolean(const VbValue& v) {
    if (v.type == VbType::kString) {
        const std::string lower = AsciiLowerCase(v.text);
        if (lower == "true") return true;
        if (lower == "false") return false;
    }
    if (v.type == VbType::kBoolean) return v.boolean;
    return ToNumber(v) != 0;
}

int32_t ToLong(const VbValue& v) {
    if (v.type == VbType::kByte || v.type == VbType::kInteger || v.type == VbType::kLong) return v.integer;
    const double r = BankersRound(ToNumber(v));
    // The range is checked after rounding and before the cast, which is undefined for a double
    // that does not fit. 2147483647.4 rounds to the largest Long and passes; 2147483647.5 rounds
    // up to the even 2147483648 and overflows.
    if (r < -2147483648.0 || r > 2147483647.0) VbRuntimeError("Overflow");
    return static_cast<int32_t>(r);
}

int Compare(const VbValue& a, const VbValue& b, bool order) {
    CheckOperand(a);
    CheckOperand(b);
    // Comes before the conversions, since ToNumber throws on Null.
    if (a.type == VbType::kNull || b.type == VbType::kNull) return 2;
    const bool a_text = a.type == VbType::kString;
    const bool b_text = b.type == VbType::kString;
    if (a_text || b_text) {
        // Empty does not count as numeric, so Empty against a string gets past this test and is
        // compared as an empty string.
        if ((a_text && b.IsNumeric()) || (b_text && a.IsNumeric())) {
            VbUnsure("comparing a number with a string is not understood (VBScript's result depends on "
                     "where each comes from)");
        }
        const std::string_view x = a_text ? std::string_view(a.text) : std::string_view();
        const std::string_view y = b_text ? std::string_view(b.text) : std::string_view();
        if (x == y) return 0;
        // Telling two different strings apart needs no ordering, so = and <> work on strings that
        // < would refuse.
        if (!order) return 1;
        // Whether VBScript orders strings by their code units or as the
        // locale sorts words is not certain here: only an order both give is.
        const auto plain = [](std::string_view t) {
            for (const char c : t) {
                if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != ' ') {
                    return false;
                }
            }
            return true;
        };
        if (!plain(x) || !plain(y)) {
            VbUnsure("ordering strings that hold characters other than letters, digits and spaces is not "
                     "understood");
        }
        const std::string lx = AsciiLowerCase(x);
        const std::string ly = AsciiLowerCase(y);
        const int by_units = x < y ? -1 : 1;
        const int by_words = lx == ly ? 0 : (lx < ly ? -1 : 1);
        // "apple" and "banana" give -1 both ways. "apple" and "Banana" give 1 by units, as 'B'
        // sorts before 'a', but -1 by words, so no answer is given.
        if (by_units != by_words) {
            VbUnsure("ordering strings that differ in the case of their letters is not understood");
        }
        return by_units;
    }
    // Neither side is a string or Null by now; Empty counts as 0 and True as -1, so True < 0
    // holds.
    const double x = ToNumber(a);
    const double y = ToNumber(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

// Join, comparisons and logical operators each treat Null in their own way and return from the
// first switch. Arithmetic falls out of it, where Null and string addition are dealt with before
// the operands become doubles.
VbValue Binary(VbOp op, const VbValue& a, const VbValue& b) {
    CheckOperand(a);
    CheckOperand(b);
    const bool null = a.type == VbType::kNull || b.type == VbType::kNull;
    switch (op) {
        case VbOp::kJoin: {
            // Null joined to Null stays Null, but a single Null joins as an empty string; ToText
            // would throw on it.
            if (a.type == VbType::kNull && b.type == VbType::kNull) return VbValue::Null();
            std::string s = a.type == VbType::kNull ? std::string() : ToText(a);
            s += b.type == VbType::kNull ? std::string() : ToText(b);
            return VbValue::String(std::move(s));
        }
        case VbOp::kEqual: case VbOp::kLess: case VbOp::kGreater: case VbOp::kLessOrEqual: case VbOp::kGreaterOrEqual: case VbOp::kNotEqual: {
            // Ordering is asked for only when the operator needs it, so equality is not refused
            // for strings whose order is unclear.
            const int c = Compare(a, b, op != VbOp::kEqual && op != VbOp::kNotEqual);
            // Must precede the tests below, where the 2 that stands for Null would read as
            // "greater".
            if (c == 2) return VbValue::Null();
            bool r = false;
            switch (op) {
                case VbOp::kEqual: r = c == 0; break;
                case VbOp::kLess: r = c < 0; break;
                case VbOp::kGreater: r = c > 0; break;
                case VbOp::kLessOrEqual: r = c <= 0; break;
                case VbOp::kGreaterOrEqual: r = c >= 0; break;
                default: r = c != 0; break;
            }
            return VbValue::Boolean(r);
        }
        case VbOp::kAnd: case VbOp::kOr: case VbOp::kXor: case VbOp::kEqv: case VbOp::kImp: {
            if (null) VbUnsure("a logical operator on Null is not understood");
            if (a.type == VbType::kString || b.type == VbType::kString) {
                VbUnsure("a logical operator on a string is not understood");
            }
            const bool booleans = a.type == VbType::kBoolean && b.type == VbType::kBoolean;
            // Operands become 32-bit integers, fractions rounded half to even: 2.5 And 3 is 2 And
            // 3, which gives 2.
            const int32_t x = a.type == VbType::kBoolean ? (a.boolean ? -1 : 0) : ToLong(a);
            const int32_t y = b.type == VbType::kBoolean ? (b.boolean ? -1 : 0) : ToLong(b);
            int32_t r = 0;
            switch (op) {
                case VbOp::kAnd: r = x & y; break;
                case VbOp::kOr: r = x | y; break;
                case VbOp::kXor: r = x ^ y; break;
                case VbOp::kEqv: r = ~(x ^ y); break;
                default: r = ~x | y; break;
            }
            // With both operands -1 or 0, each operator here yields -1 or 0 again, so a nonzero
            // test recovers the Boolean.
            if (booleans) return VbValue::Boolean(r != 0);
            // Both operands fit 16 bits with their sign extended, and so does any bitwise result;
            // the cast loses nothing.
            if (Rank(a) <= 1 && Rank(b) <= 1) return VbValue::Integer(static_cast<int16_t>(r));
            return VbValue::Long(r);
        }
        default:
            break;
    }
    // Arithmetic on Null gives Null, decided before ToNumber could throw on it.
    if (null) return VbValue::Null();
    if (op == VbOp::kAdd) {
        const bool a_text = a.type == VbType::kString;
        const bool b_text = b.type == VbType::kString;
        // Two strings, or a string and Empty, are joined. A string and a number are added instead:
        // "5" + 3 gives the Double 8, since a string has rank 3.
        if ((a_text && b_text) || (a_text && b.type == VbType::kEmpty) || (b_text && a.type == VbType::kEmpty)) {
            return VbValue::String(a.text + b.text);
        }
    }
    const int rank = std::max(Rank(a), Rank(b));
    const double x = ToNumber(a);
    const double y = ToNumber(b);
    switch (op) {
        case VbOp::kAdd: return Fit(x + y, rank);
        case VbOp::kSubtract: return Fit(x - y, rank);
        case VbOp::kMultiply: return Fit(x * y, rank);
        case VbOp::kDivide:
            if (y == 0) {
                // 0 / 0 is reported as an overflow, other divisions by zero under their own name.
                if (x == 0) VbRuntimeError("Overflow");
                VbRuntimeError("Division by zero");
            }
            // Rank 3 keeps a quotient a Double even when it is whole, as in 6 / 2.
            return Fit(x / y, 3);
        case VbOp::kPower: {
            const double r = std::pow(x, y);
            // A negative base with a fractional exponent gives NaN. An infinite result is left for
            // Fit to report as an overflow.
            if (std::isnan(r)) VbRuntimeError("Invalid procedure call or argument");
            return Fit(r, 3);
        }
        case VbOp::kIntegerDivide:
        case VbOp::kMod: {
            const int32_t p = ToLong(a);
            const int32_t q = ToLong(b);
            if (q == 0) VbRuntimeError("Division by zero");
            const int64_t r = op == VbOp::kMod ? static_cast<int64_t>(p) % q : static_cast<int64_t>(p) / q;
            // Double and string operands were rounded to Longs, so rank 3 is brought down to 2 and
            // the result starts at Long.
            return Fit(static_cast<double>(r), rank >= 2 ? 2 : rank);
        }
        default:
            break;
    }
    // Operators that have no case in either switch, such as kNone, end here.
    VbUnsure("unsupported operator");
}

VbValue Negate(const VbValue& a) {
    CheckOperand(a);
    if (a.type == VbType::kNull) return VbValue::Null();
    if (a.type == VbType::kEmpty) return VbValue::Integer(0);
    // Byte is raised to Integer, which matters for 0, as Fit would otherwise keep it a Byte.
    // Negating Integer -32768 gives 32768, which widens to Long.
    return Fit(-ToNumber(a), a.type == VbType::kByte ? 1 : Rank(a));
}

VbValue Not(const VbValue& a) {
    CheckOperand(a);
    if (a.type == VbType::kNull) return VbValue::Null();
    // Flips the flag so that the result stays a Boolean; the bitwise path below would make it an
    // Integer.
    if (a.type == VbType::kBoolean) return VbValue::Boolean(!a.boolean);
    if (a.type == VbType::kString || a.type == VbType::kEmpty) {
        VbUnsure("'Not' of a string or of Empty is not understood");
    }
    // Flips all bits of the rounded value: Not 5 is -6, and Not 2.5 is Not 2, which gives the Long
    // -3.
    const int32_t r = ~ToLong(a);
    if (Rank(a) <= 1) return VbValue::Integer(static_cast<int16_t>(r));
    return VbValue::Long(r);
}

const char* TypeNameOf(const VbValue& v) {
    switch (v.type) {
        case VbType::kEmpty: return "Empty";
        case VbType::kNull: return "Null";
        case VbType::kBoolean: return "Boolean";
        case VbType::kByte: return "Byte";
        case VbType::kInteger: return "Integer";
        case VbType::kLong: return "Long";
        case VbType::kDouble: return "Double";
        case VbType::kString: return "String";
        case VbType::kArray: return "Variant()";
        case VbType::kNothing: return "Nothing";
    }
    return "";
}

int VarTypeOf(const VbValue& v) {
    // The codes do not follow the order of VbType, so the enum's own value cannot stand in for
    // them, and a new type needs a case here and in TypeNameOf.
    switch (v.type) {
        case VbType::kEmpty: return 0;
        case VbType::kNull: return 1;
        case VbType::kBoolean: return 11;
        case VbType::kByte: return 17;
        case VbType::kInteger: return 2;
        case VbType::kLong: return 3;
        case VbType::kDouble: return 5;
        case VbType::kString: return 8;
        case VbType::kArray: return 8204;
        case VbType::kNothing: return 9;
    }
    return 0;
}

}  // namespace quillvane
