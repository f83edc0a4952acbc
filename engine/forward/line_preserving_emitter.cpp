// SPDX-License-Identifier: GPL-3.0-or-later
// The body that keeps the input's lines: every line break (an LF with the CR
// before it and every CR and LF right after it) becomes one line join.
#include <cstring>
#include <vector>

#include "engine/common/buffered_appender.h"
#include "engine/forward/emitters.h"
#include "engine/forward/line_join.h"

namespace quillvane {

void EmitPreservingLineBreaks(std::string_view t, Method method, std::string& code) {
    const std::size_t n = t.size();
    if (n == 0) return;
    const std::string_view join = LineJoin(method);
    const char* const bytes = t.data();

    // The line breaks: each an LF (found from position 1 on, since a byte is
    // judged by the one after it) with the CR before it and the run of CR and
    // LF bytes after it. `kept` is where the line before the break ends.
    struct Break {
        std::size_t kept;
        std::size_t resume;
    };
    std::vector<Break> line_breaks;
    std::size_t i = 0;
    while (i < n - 1) {
        const void* hit = std::memchr(bytes + i + 1, '\n', n - (i + 1));
        if (hit == nullptr) break;
        const std::size_t lf = static_cast<std::size_t>(static_cast<const char*>(hit) - bytes);
        std::size_t resume = lf;
        while (resume < n && (bytes[resume] == '\r' || bytes[resume] == '\n')) ++resume;
        line_breaks.push_back({bytes[lf - 1] == '\r' ? lf - 1 : lf, resume});
        i = resume;
    }

    code.reserve(code.size() + n + line_breaks.size() * join.size() + kClosingRoom);
    BufferedAppender body(code);
    std::size_t line_start = 0;
    for (const Break& b : line_breaks) {
        body.Append(bytes + line_start, b.kept - line_start);
        body.Append(join);
        line_start = b.resume;
    }
    // The last byte always goes out, even after a break that ends the text.
    if (line_start >= n) line_start = n - 1;
    body.Append(bytes + line_start, n - line_start);
    body.Flush();
}

}  // namespace quillvane
