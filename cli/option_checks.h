// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's own verdicts on a string name and a width, asked before any
// input is read, so that the command line refuses what a conversion would
// refuse without restating the engine's rules.
#pragma once

#include <cstdint>
#include <string_view>

namespace quillvane::cli {

// True when the engine takes `name` as the string variable's name.
bool EngineAcceptsName(std::string_view name);

// True when the engine re-wraps at `width` rather than stopping at its guard.
bool EngineAcceptsWidth(int32_t width);

}  // namespace quillvane::cli
