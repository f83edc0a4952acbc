// The body that keeps the input's lines: every line break (an LF with the CR
// before it and every CR and LF right after it) becomes one line join.
#include <cstring>

#include "engine/conversion_engine.h"
#include "engine/line_join.h"

namespace quillvane {

void CConversionEngine::EmitPreservingLineBreaks() {
    const std::string& t = m_strHtml;
    const std::size_t n = t.size();
    if (n == 0) return;
    const std::string_view join = LineJoin(m_nMethod);
    const char* const bytes = t.data();

    // Each byte is decided by the byte after it, so an LF only counts as a
    // break from position 1 on; the last byte is always copied.
    std::size_t i = 0;
    while (i < n - 1) {
        const void* hit = std::memchr(bytes + i + 1, '\n', n - (i + 1));
        if (hit == nullptr) break;
        const std::size_t lf = static_cast<const char*>(hit) - bytes;
        // Bytes i .. lf-2 are followed by no LF; byte lf-1 is dropped if CR.
        const std::size_t keep = bytes[lf - 1] == '\r' ? lf - 1 : lf;
        m_strAspCode.append(bytes + i, keep - i);
        i = lf;
        while (i < n && (bytes[i] == '\r' || bytes[i] == '\n')) ++i;
        m_strAspCode.append(join);
        if (i >= n) {  // a text ending in a break: its last byte still goes out
            m_strAspCode.push_back(bytes[n - 1]);
            return;
        }
    }
    m_strAspCode.append(bytes + i, n - i);
}

}  // namespace quillvane
