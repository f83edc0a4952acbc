// The VBScript words the reverse engine knows, recognised in any case: the
// statements and values it understands, and the reserved words it refuses as
// names of variables.
#pragma once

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

VbWord ClassifyWord(std::string_view name);

// True when a and b are equal but for the case of ASCII letters.
bool EqualNoCase(std::string_view a, std::string_view b);

}  // namespace quillvane
