// The re-wrapped body: line breaks removed, optionally tabs and the spaces
// between tags stripped, then a cut after the first '>' or '}' once a line
// has reached the width.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/conversion_engine.h"
#include "engine/line_join.h"
#include "engine/text_ops.h"

namespace quillvane {

namespace {

// Finds the next break byte ('>' or '}') at or after a position, remembering
// where each byte was last found so that a rare '}' is looked for only once.
class BreakFinder {
public:
    explicit BreakFinder(std::string_view text) : text_(text) {}

    // Position of the first break byte at or after `from`, or npos.
    std::size_t Next(std::size_t from) {
        if (!searched_ || next_gt_ < from) next_gt_ = Find('>', from);
        if (!searched_ || next_brace_ < from) next_brace_ = Find('}', from);
        searched_ = true;
        return std::min(next_gt_, next_brace_);
    }

private:
    std::size_t Find(char byte, std::size_t from) const {
        if (from >= text_.size()) return std::string_view::npos;
        const void* hit = std::memchr(text_.data() + from, byte, text_.size() - from);
        return hit ? static_cast<const char*>(hit) - text_.data() : std::string_view::npos;
    }

    std::string_view text_;
    std::size_t next_gt_ = 0;  // npos once none is left
    std::size_t next_brace_ = 0;
    bool searched_ = false;
};

constexpr std::size_t kMaxStrippedRun = 100;

}  // namespace

void CConversionEngine::EmitFixedWidth() {
    RemoveAll(m_strHtml, '\r');
    RemoveAll(m_strHtml, '\n');
    if (m_bStripWhitespace == 1) {
        RemoveAll(m_strHtml, '\t');
        RemoveSpacesBetweenTags(m_strHtml, kMaxStrippedRun);
    }

    const std::string_view t = m_strHtml;
    const std::size_t length = t.size();
    const std::size_t width = static_cast<std::size_t>(m_nCharsPerLine);
    const std::string_view join = LineJoin(m_nMethod);

    // Where the cuts fall. The first line takes `width` bytes as they come,
    // every later line one less (its counter restarts at 1); a cut is then
    // due, and the line runs on through the next break byte. When the bytes
    // run out first, or no break byte follows, the body ends without a cut.
    std::vector<std::size_t> cuts;  // positions of the break bytes cut after
    BreakFinder breaks(t);
    std::size_t due = width;
    while (due < length) {
        const std::size_t brk = breaks.Next(due);
        if (brk == std::string_view::npos) break;
        cuts.push_back(brk);
        due = brk + 1 + (width - 1);
    }

    m_strAspCode.reserve(m_strAspCode.size() + length + cuts.size() * join.size());
    std::size_t line_start = 0;
    for (const std::size_t cut : cuts) {
        m_strAspCode.append(t.data() + line_start, cut + 1 - line_start);
        m_strAspCode.append(join);
        line_start = cut + 1;
    }
    m_strAspCode.append(t.data() + line_start, length - line_start);
}

}  // namespace quillvane
