// SPDX-License-Identifier: GPL-3.0-or-later
// VBScript's operators and the punctuation of its code, each by name. Where
// one is written with a single byte, its value is that byte, so that the
// lexer names it by the byte it reads.
#pragma once

namespace quillvane {

enum class VbOp : char {
    kNone = 0,
    kAdd = '+',
    kSubtract = '-',  // also the sign before an operand
    kMultiply = '*',
    kDivide = '/',
    kIntegerDivide = '\\',
    kPower = '^',
    kJoin = '&',
    kEqual = '=',
    kLess = '<',
    kGreater = '>',
    kLessOrEqual = 'L',     // <=
    kGreaterOrEqual = 'G',  // >=
    kNotEqual = 'N',        // <>
    kMod = 'M',
    kAnd = 'A',
    kOr = 'O',
    kXor = 'X',
    kEqv = 'E',
    kImp = 'I',
    kIs = 'S',
    kNot = '!',
    kOpenParen = '(',
    kCloseParen = ')',
    kComma = ',',
    kDot = '.',
    kApostrophe = '\'',  // in <%= %>, where it begins no comment
};

}  // namespace quillvane
