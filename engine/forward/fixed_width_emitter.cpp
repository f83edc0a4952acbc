// SPDX-License-Identifier: GPL-3.0-or-later
// The re-wrapped body, from a working copy without line breaks (see
// EscapeForWrapping): optionally the spaces between tags stripped, then a
// cut after the first '>' or '}' once a line has reached the width.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "engine/common/buffered_appender.h"
#include "engine/common/byte_scan.h"
#include "engine/forward/emitters.h"
#include "engine/forward/line_join.h"
#include "engine/common/text_ops.h"

namespace quillvane {

namespace {

constexpr std::size_t kMaxStrippedRun = 100;

// Below this width the cuts are found by visiting every break byte; from it
// on by searching from each due position.
constexpr std::size_t kNarrow = 16;

}  // namespace

namespace {

// The cuts, in an array left unfilled until they are found (a vector would
// check its room at every cut).
struct Cuts {
    std::unique_ptr<std::size_t[]> at;  // positions of the break bytes cut after
    std::size_t count = 0;
};

// Where the cuts of `text` fall: the positions of the break bytes cut after.
// The first line takes `width` bytes as they come, every later line one less
// (its counter restarts at 1); a cut is then due, and the line runs on
// through the next break byte ('>' or '}'). When the bytes run out first, or
// no break byte follows, the body ends without a cut. Cuts are at least
// `width` bytes apart and the first is at `width` or later, so there are at
// most length / width of them.
Cuts FindCuts(std::string_view text, std::size_t width) {
    Cuts cuts{std::unique_ptr<std::size_t[]>(new std::size_t[text.size() / width + 1]), 0};
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    std::size_t due = width;
    using BreakBytes = ByteSet<'>', '}'>;
    if (width < kNarrow) {
        // Narrow lines: most break bytes are cuts, so every one is visited
        // and those before the due position are passed over.
        BreakBytes::ForEach(begin + std::min(due, text.size()), end, [&](const char* brk) {
            const auto at = static_cast<std::size_t>(brk - begin);
            if (at < due) return;
            cuts.at[cuts.count++] = at;
            due = at + width;
        });
        return cuts;
    }
    // Wide lines: search from each due position, skipping the bytes between.
    while (due < text.size()) {
        const char* const brk = BreakBytes::Find(begin + due, end);
        if (brk == end) break;
        const auto cut = static_cast<std::size_t>(brk - begin);
        cuts.at[cuts.count++] = cut;
        due = cut + width;
    }
    return cuts;
}

// Appends `text` to `code` with a line join after each cut; the join is fixed
// at compile time, so copying it takes a few moves. The code is reserved for
// the whole body first.
template <const std::string_view& kJoin>
void AppendWithJoins(std::string_view text, const Cuts& cuts, std::string& code) {
    code.reserve(code.size() + text.size() + cuts.count * kJoin.size() + kClosingRoom);
    BufferedAppender body(code);
    std::size_t line_start = 0;
    const char* const text_end = text.data() + text.size();
    for (std::size_t i = 0; i < cuts.count; ++i) {
        const std::size_t cut = cuts.at[i];
        body.AppendWithFixed<kJoin>(text.data() + line_start, cut + 1 - line_start, text_end);
        line_start = cut + 1;
    }
    body.Append(text.data() + line_start, text.size() - line_start);
    body.Flush();
}

}  // namespace

void EmitFixedWidth(std::string& work, std::size_t width, bool strip, Method method,
                    std::string& code) {
    // The working copy has lost its line breaks (and with the strip its
    // tabs) to the escaping; the strip's runs of spaces between tags go now.
    if (strip) RemoveSpacesBetweenTags(work, kMaxStrippedRun);

    const Cuts cuts = FindCuts(work, width);
    if (method == Method::kAspString) {
        AppendWithJoins<kAspStringLineJoin>(work, cuts, code);
    } else {
        AppendWithJoins<kResponseWriteLineJoin>(work, cuts, code);
    }
}

}  // namespace quillvane
