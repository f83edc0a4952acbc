// SPDX-License-Identifier: GPL-3.0-or-later
// The options of a conversion as one value, with the window's defaults: what
// the window starts with, what quillvane-cli does with no option, and what
// the tests, the fuzzer and the benchmarks leave unset. Each field is the
// engine member of the same name (m_nMethod, m_bUseDefaultName, ...) and has
// its type, so that setting and reading them back loses nothing.
#pragma once

#include <cstdint>
#include <string>

#include "engine/conversion_limits.h"
#include "engine/method.h"
#include "engine/win_types.h"

namespace quillvane {

struct ConversionOptions {
    int32_t method = kMethodAspString;
    BOOL use_default_name = TRUE;
    std::string string_name{};  // read only when use_default_name is 0
    BOOL preserve_line_breaks = TRUE;
    int32_t chars_per_line = kDefaultCharsPerLine;  // read only when line breaks are not kept
    BOOL strip_whitespace = FALSE;
    BOOL add_delimiters = TRUE;

    bool operator==(const ConversionOptions&) const = default;
};

}  // namespace quillvane
