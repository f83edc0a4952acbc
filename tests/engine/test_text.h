// Small text helpers shared by the engine tests. The line joins are written
// out here rather than taken from the engine, so a wrong join in the engine
// shows up as a failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quillvane::testing {

inline const std::string kAspJoin = "\" & vbcrlf & _ \r\n\"";
inline const std::string kRwJoin = "\" & vbcrlf) \r\nResponse.Write(\"";

inline const std::string& JoinFor(int32_t method) { return method == 0 ? kAspJoin : kRwJoin; }

// A body written as its output lines: the lines with the method's join
// between them. A body that ends with a join has "" as its last line.
inline std::string JoinLines(const std::vector<std::string>& lines, int32_t method) {
    std::string body;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) body += JoinFor(method);
        body += lines[i];
    }
    return body;
}

inline std::string Repeat(const std::string& piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// Left-to-right replace-all, one byte at a time: at each position either the
// whole `from` matches (emit `to`, skip it) or the byte is copied.
inline std::string NaiveReplaceAll(const std::string& text, const std::string& from,
                                   const std::string& to) {
    if (from.empty()) return text;
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, from.size(), from) == 0) {
            out += to;
            i += from.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

// The repeated replacement the strip step is defined by: ">" + k spaces + "<"
// becomes "><" for k = 1 .. max_run, one pass per k.
// The text without any of the bytes in `bytes`, one byte at a time.
inline std::string NaiveRemoveAll(const std::string& text, const std::string& bytes) {
    std::string kept;
    for (char c : text) {
        if (bytes.find(c) == std::string::npos) kept += c;
    }
    return kept;
}

inline std::string NaiveRemoveSpacesBetweenTags(std::string text, std::size_t max_run) {
    std::string probe;
    for (std::size_t k = 1; k <= max_run; ++k) {
        probe += ' ';
        text = NaiveReplaceAll(text, ">" + probe + "<", "><");
    }
    return text;
}

}  // namespace quillvane::testing
