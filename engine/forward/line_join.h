// SPDX-License-Identifier: GPL-3.0-or-later
// The text an emitter puts wherever the body moves to a new output line: it
// closes the current string literal, adds vbcrlf and opens the next literal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/forward/convert.h"

namespace quillvane {

inline constexpr std::string_view kAspStringLineJoin = "\" & vbcrlf & _ \r\n\"";
inline constexpr std::string_view kResponseWriteLineJoin = "\" & vbcrlf) \r\nResponse.Write(\"";

// The join of the method.
constexpr std::string_view LineJoin(Method method) {
    return method == Method::kAspString ? kAspStringLineJoin : kResponseWriteLineJoin;
}

}  // namespace quillvane
