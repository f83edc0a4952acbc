// SPDX-License-Identifier: GPL-3.0-or-later
// The two bodies of the generated code, each appended to `code` from the
// escaped and trimmed working copy, with the method's line join wherever the
// body moves to a new output line. Nothing else is appended: the frame is
// the pipeline's.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/forward/convert.h"

namespace quillvane {

// The body that keeps the input's lines.
void EmitPreservingLineBreaks(std::string_view work, Method method, std::string& code);

// The re-wrapped body, `width` (1 or more) bytes a line before the next cut,
// from a working copy made by EscapeForWrapping; with `strip` the spaces
// between tags go first, in `work` itself.
void EmitFixedWidth(std::string& work, std::size_t width, bool strip, Method method,
                    std::string& code);

}  // namespace quillvane
