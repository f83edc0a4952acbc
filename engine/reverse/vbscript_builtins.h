// SPDX-License-Identifier: GPL-3.0-or-later
// VBScript's built-in constants and functions, as the runner calls them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/reverse/vbscript_value.h"

namespace quillvane {

// The value of the constant VBScript defines by that lower-case name.
bool ConstantValue(const std::string& name, VbValue& out);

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

// The built-in function of that lower-case name, or nullptr.
const FnInfo* BuiltIn(const std::string& name);

// Refuses text beyond ASCII given to `function`, whose result would depend
// on the page's code page.
void Ascii(std::string_view s, const char* function);

}  // namespace quillvane
