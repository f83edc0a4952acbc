// SPDX-License-Identifier: GPL-3.0-or-later
// The names VBScript gives a meaning of its own, recognised in any case: its
// reserved words (never the name of a variable), its built-in functions and
// constants, and the objects an ASP page finds ready; with the few of them
// that the reverse engine acts on picked out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quillvane {

// The words the reverse engine acts on; every other name is kNone.
enum class VbWord : uint8_t {
    kNone,
    kDim,
    kOption,
    kExplicit,
    kRem,
    kCall,
    kSet,
    kOn,
    kError,
    kResume,
    kNext,
    kGoTo,
    kNothing,
    kTrue,
    kFalse,
    kResponse,
    kNow,
    kDate,
    kVbCrLf,
    kVbNewLine,
    kVbCr,
    kVbLf,
    kVbTab,
    kVbNullString,
    kVbNullChar,
    kVbFormFeed,
    kVbVerticalTab,
    kChr,
    kChrW,
};

// What VBScript itself makes of a name.
enum class VbNameKind : uint8_t {
    kFree,      // nothing: a name for a variable of the page
    kReserved,  // a reserved word: never a variable
    kFunction,  // a built-in function: a variable only once declared with Dim
    kConstant,  // a built-in constant: never a variable
    kObject,    // an object of the page (Response, Server, Err ...): never a variable
};

struct VbWordInfo {
    VbWord word = VbWord::kNone;
    VbNameKind kind = VbNameKind::kFree;
};

// What a name is, in any case; any bytes (a name the user chose).
VbWordInfo LookUpWord(std::string_view name);

// The same for a name known to hold only letters, digits and '_' (as the
// scanner reads one), without looking at its bytes first.
VbWordInfo LookUpScannedName(std::string_view name);

// True when `name` is one of VBScript's reserved words, in any case. The
// name of a string variable must not be one.
inline bool IsReservedWord(std::string_view name) {
    return LookUpWord(name).kind == VbNameKind::kReserved;
}

// True when `Dim name` declares a variable in VBScript: the name is no
// reserved word, constant or object of the page (a built-in function's name
// may be declared, and then names the variable).
inline bool IsDeclarableName(std::string_view name) {
    const VbNameKind kind = LookUpWord(name).kind;
    return kind == VbNameKind::kFree || kind == VbNameKind::kFunction;
}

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
