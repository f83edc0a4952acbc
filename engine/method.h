// SPDX-License-Identifier: GPL-3.0-or-later
// The two ways the generated code writes the markup: the values of
// m_nMethod, of the window's method radio group and of quillvane-cli's
// --method.
#pragma once

#include <cstdint>

namespace quillvane {

enum Method : int32_t { kMethodAspString = 0, kMethodResponseWrite = 1 };

}  // namespace quillvane
