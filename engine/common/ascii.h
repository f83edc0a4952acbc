// SPDX-License-Identifier: GPL-3.0-or-later
// The byte classes both directions read VBScript names and numbers by, each
// written once. ASCII alone: a byte of 128 or above is in no class.
#pragma once

namespace quillvane {

constexpr bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// A byte of a VBScript name after its first: a letter, a digit or '_'.
constexpr bool IsNameByte(char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_'; }

// A-Z as a-z; every other byte as it is.
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace quillvane
