// SPDX-License-Identifier: GPL-3.0-or-later
// The tokens of the way back: one stream for the whole page (its code, its
// text and <%= %> expressions as tokens of their own, across included files),
// each a span of its file, so that reading allocates nothing per token but
// the token itself. A name's lower-case text is kept once for all its uses.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/reverse/vbscript_operators.h"

namespace quillvane {

enum class TokKind : uint8_t { kName, kString, kNumber, kDate, kOp, kLineEnd, kColon, kText, kWrite, kScript, kScriptEnd, kEnd };

struct Tok {
    TokKind kind = TokKind::kEnd;
    VbOp op = VbOp::kNone;  // kOp: an operator or punctuation
    uint32_t file = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t index = 0;  // kName: lower-case name; kString: the kLiteral* bits below; kNumber: value
};

// A string token's `index`: kLiteralDoubled when it holds "", and for the
// literals that the conversion joins over lines, read as one token, which of
// its two joins it holds, and how many, from kLiteralJoinShift up.
inline constexpr std::size_t kLiteralDoubled = 1;
// "a" & vbcrlf & _ CR LF "b" & vbcrlf: the token ends after its last vbcrlf.
inline constexpr std::size_t kLiteralTextJoins = 2;
// "a" & vbcrlf) CR LF Response.Write("b": each join ends a statement; the
// token ends at its last closing quote.
inline constexpr std::size_t kLiteralWriteJoins = 4;
inline constexpr std::size_t kLiteralJoinShift = 3;

}  // namespace quillvane
