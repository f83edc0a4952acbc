// SPDX-License-Identifier: GPL-3.0-or-later
// The code the engine makes of `html` with `options`, every question
// answered Yes; empty when the conversion stops. The reference the window,
// command-line and way-back tests compare with.
#pragma once

#include <string>
#include <string_view>

#include "engine/forward/convert.h"

namespace quillvane::testing {

inline std::string ConvertedCode(std::string_view html, const ConversionOptions& options = {}) {
    return Convert(html, options).code;
}

}  // namespace quillvane::testing
