// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 and UTF-16 for the Windows wide API: the tool speaks UTF-8 inside,
// the system takes and gives file names and arguments as UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace quillvane::cli {

// The UTF-16 form of `text`; empty when `text` is not valid UTF-8.
std::wstring WideFromUtf8(std::string_view text);

// The UTF-8 form of `text`; an unpaired surrogate becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view text);

}  // namespace quillvane::cli
