// SPDX-License-Identifier: GPL-3.0-or-later
// The body of the generated code, made in one pass from the trimmed input:
// the escaping (quotes doubled, "%>" split as %" & "> and a server-side
// directive's "<!--#", blanks allowed before its '#', as <!--" & "#), the
// line joins, and
// for a re-wrapped body the deletion of CR and LF (with the strip, of TAB and
// of the runs of spaces between tags) and the cuts, all decided as the bytes
// go by. Each input byte is read once; the runs between the bytes that
// matter are copied as blocks.
//
// The body that keeps the lines: every run of CR and LF bytes becomes one
// line join (a CR LF, a lone LF, a lone CR, and any blank lines after them).
//
// The re-wrapped body: the text as escaping, deleting the CR and LF (and
// with the strip the TABs) and stripping would leave it (a '%' and a '>'
// brought together by the deletions split like every "%>", and a "<!--#"
// they bring together like every other; every run of 1 to
// 100 spaces with a '>' before it and a '<' after it gone), cut after the
// first '>' or '}' at or past `width` bytes from the line's start (the first
// line counts from 0, every later one from 1).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/common/block_scan.h"
#include "engine/forward/convert.h"

namespace quillvane {

// Appends the body of `text` (trimmed, not yet escaped) to `code`, finding
// the bytes that matter with `Scan` (WordScan, or VectorScan where it
// exists). A re-wrapped body needs a width of 1 or more. The code should be
// reserved for BodyBound more bytes first, or it grows as it goes.
template <typename Scan>
void AppendBody(std::string_view text, const ConversionOptions& options, std::string& code);

// The most bytes AppendBody can append for a text of `size` bytes.
std::size_t BodyBound(std::size_t size, const ConversionOptions& options);

}  // namespace quillvane
