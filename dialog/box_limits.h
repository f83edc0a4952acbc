// SPDX-License-Identifier: GPL-3.0-or-later
// How much each of the two code boxes takes: the exchange refuses more (with
// the layer's "Please enter no more than N characters."), and the boxes
// stop typing and pasting there.
#pragma once

#include "engine/common/conversion_limits.h"

// The HTML box: the most the way back writes into it, too.
inline constexpr int kHtmlBoxMaxChars = static_cast<int>(quillvane::kHtmlBoxLimit);
// The preview: room for the code of the largest input the engine converts.
inline constexpr int kPreviewMaxChars = 600000;
