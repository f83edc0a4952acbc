// The re-wrapped body: line breaks removed, optionally tabs and the spaces
// between tags stripped, then a cut after the first '>' or '}' once a line
// has reached the width.
#include <vector>

#include "engine/buffered_appender.h"
#include "engine/byte_scan.h"
#include "engine/conversion_engine.h"
#include "engine/line_join.h"
#include "engine/text_ops.h"

namespace quillvane {

namespace {

constexpr std::size_t kMaxStrippedRun = 100;

}  // namespace

void CConversionEngine::EmitFixedWidth() {
    // CR and LF go, and with the strip the tabs too. One pass removes them
    // all: removing one byte after another leaves the same text.
    if (m_bStripWhitespace == 1) {
        RemoveAllOf<'\r', '\n', '\t'>(m_strHtml);
    } else {
        RemoveAllOf<'\r', '\n'>(m_strHtml);
    }
    // Those removals can bring a '%' and a '>' together ("%" CR LF ">"): the
    // pair is split like every "%>" of the input, or it would end the ASP
    // block inside the literal. The working copy holds no other bare "%>".
    ReplaceAll(m_strHtml, "%>", "%\" & \">");
    if (m_bStripWhitespace == 1) RemoveSpacesBetweenTags(m_strHtml, kMaxStrippedRun);

    const char* const text = m_strHtml.data();
    const std::size_t length = m_strHtml.size();
    const std::size_t width = static_cast<std::size_t>(m_nCharsPerLine);
    const std::string_view join = LineJoin(m_nMethod);

    // Where the cuts fall. The first line takes `width` bytes as they come,
    // every later line one less (its counter restarts at 1); a cut is then
    // due, and the line runs on through the next break byte. When the bytes
    // run out first, or no break byte follows, the body ends without a cut.
    // Cuts are at least `width` bytes apart and the first is at `width` or
    // later, so there are at most length / width of them.
    std::vector<std::size_t> cuts;  // positions of the break bytes cut after
    cuts.reserve(length / width);
    std::size_t due = width;
    while (due < length) {
        const char* const brk = ByteSet<'>', '}'>::Find(text + due, text + length);
        if (brk == text + length) break;
        cuts.push_back(static_cast<std::size_t>(brk - text));
        due = cuts.back() + 1 + (width - 1);
    }

    m_strAspCode.reserve(m_strAspCode.size() + length + cuts.size() * join.size() + kClosingRoom);
    BufferedAppender body(m_strAspCode);
    std::size_t line_start = 0;
    for (const std::size_t cut : cuts) {
        body.Append(text + line_start, cut + 1 - line_start);
        body.Append(join);
        line_start = cut + 1;
    }
    body.Append(text + line_start, length - line_start);
    body.Flush();
}

}  // namespace quillvane
