// SPDX-License-Identifier: GPL-3.0-or-later
// VBScript's values as the reverse engine's interpreter keeps them: a Variant
// of subtype Empty, Null, Boolean, Byte, Integer, Long, Double, String, an
// array, or the object reference Nothing; with VBScript's operators, its
// conversions between subtypes and its text for a value written out, in the
// English (United States) locale (LCID 1033). A value this code cannot be
// sure of is refused (a ReverseError that the runner places where the value
// was being made), never guessed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reverse/vbscript_operators.h"

namespace quillvane {

enum class VbType : uint8_t { kEmpty, kNull, kBoolean, kByte, kInteger, kLong, kDouble, kString, kArray, kNothing };

struct VbArray;

struct VbValue {
    VbType type = VbType::kEmpty;
    bool boolean = false;
    int32_t integer = 0;  // Byte, Integer and Long
    double number = 0;    // Double
    std::string text;     // String
    std::shared_ptr<VbArray> array;

    static VbValue Null() { VbValue v; v.type = VbType::kNull; return v; }
    static VbValue Boolean(bool b) { VbValue v; v.type = VbType::kBoolean; v.boolean = b; return v; }
    static VbValue Integer(int32_t i) { VbValue v; v.type = VbType::kInteger; v.integer = i; return v; }
    static VbValue Long(int32_t i) { VbValue v; v.type = VbType::kLong; v.integer = i; return v; }
    static VbValue Byte(int32_t i) { VbValue v; v.type = VbType::kByte; v.integer = i; return v; }
    static VbValue Double(double d) { VbValue v; v.type = VbType::kDouble; v.number = d; return v; }
    static VbValue String(std::string s) { VbValue v; v.type = VbType::kString; v.text = std::move(s); return v; }
    // The smallest of Integer, Long and Double that holds a whole number.
    static VbValue Whole(double d);

    bool IsNumeric() const {
        return type == VbType::kBoolean || type == VbType::kByte || type == VbType::kInteger ||
               type == VbType::kLong || type == VbType::kDouble;
    }
};

// An array: its dimensions' upper bounds (lower bounds are always 0) and
// its elements, the first index varying fastest.
struct VbArray {
    std::vector<int32_t> upper;
    std::vector<VbValue> items;
    bool fixed = false;  // Dim a(n): its size cannot change
};

// Refuse a value: VBScript's own runtime error (its message after "VBScript
// runtime error: "), or a case whose result this engine cannot be sure of.
// The refusal is not yet placed; the runner places it.
[[noreturn]] void VbRuntimeError(std::string message);
[[noreturn]] void VbUnsure(std::string message);

// A deep copy (arrays are values in VBScript).
VbValue CopyValue(const VbValue& value);

// The conversions.
std::string ToText(const VbValue& value);  // CStr; Null and arrays: errors
double ToNumber(const VbValue& value);     // CDbl; Empty 0, strings parsed
bool ToBoolean(const VbValue& value);      // CBool
int32_t ToLong(const VbValue& value);      // CLng: banker's rounding, overflow checked
// A string read as a number as VBScript reads it; false when it cannot be
// one, and refused (VbUnsure) when it is a form this engine does not read.
bool ParseNumber(std::string_view text, double& out);
// VBScript's text for a Double, up to 15 significant digits.
std::string DoubleText(double d);
// `d` as C's printf writes it with "%.*f" (fixed) or "%.*G" (otherwise) in
// the C locale: the decimal point is '.' whatever locale the process runs in.
std::string PrintedDouble(double d, bool fixed, int precision);
// Round half to even.
double BankersRound(double d);

// The operators; `op` is one of + - * / \ M(od) ^ & and the comparisons
// = < > L(<=) G(>=) N(<>), and A(nd) O(r) X(or) E(qv) I(mp).
VbValue Binary(VbOp op, const VbValue& a, const VbValue& b);
VbValue Negate(const VbValue& a);
VbValue Not(const VbValue& a);
// -1, 0 or 1; or 2 when either is Null. Without `order` only equality
// counts (two strings that differ give 1).
int Compare(const VbValue& a, const VbValue& b, bool order = true);

const char* TypeNameOf(const VbValue& value);
int VarTypeOf(const VbValue& value);

}  // namespace quillvane
