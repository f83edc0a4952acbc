// SPDX-License-Identifier: GPL-3.0-or-later
// The VBScript words the reverse engine knows, recognised in any case: the
// statements and values it understands, and the reserved words it refuses as
// names of variables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quillvane {

enum class VbWord : uint8_t {
    kNone,  // an ordinary name
    kDim,
    kOption,
    kExplicit,
    kRem,
    kResponse,
    kWrite,
    kVbCrLf,
    kVbNewLine,
    kVbCr,
    kVbLf,
    kVbTab,
    kVbNullString,
    kChr,
    kChrW,
    kReserved,  // a keyword, or an object of the page (Server, Request, ...)
};

// What a name read by the scanner (letters, digits, '_') is.
VbWord ClassifyWord(std::string_view name);

// True when a and b are equal but for the case of ASCII letters.
bool EqualNoCase(std::string_view a, std::string_view b);

// The same for a name the scanner read (letters, digits, '_') and a word in
// lower case without '_': setting bit 5 lower-cases a letter, keeps a digit,
// and makes '_' DEL, which such a word does not hold.
inline bool IsWord(std::string_view name, std::string_view lower_word) {
    if (name.size() != lower_word.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (static_cast<char>(name[i] | 0x20) != lower_word[i]) return false;
    }
    return true;
}

}  // namespace quillvane
