// SPDX-License-Identifier: GPL-3.0-or-later
// How much each of the two code boxes takes, in characters: the HTML box
// stops typing and pasting there and the exchange refuses more (with the
// layer's "Please enter no more than N characters."). The preview is
// read-only: its limit is set on the box but never checked, since all it
// could refuse is the program's own code for an input it accepted.
#pragma once

#include "engine/common/conversion_limits.h"

// The HTML box: the most the way back writes into it, too.
inline constexpr int kHtmlBoxMaxChars = static_cast<int>(quillvane::kHtmlBoxLimit);
// The preview: the box's input limit only; longer code is shown whole.
inline constexpr int kPreviewMaxChars = 600000;
