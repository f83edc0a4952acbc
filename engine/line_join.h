// The text an emitter puts wherever the body moves to a new output line: it
// closes the current string literal, adds vbcrlf and opens the next literal.
#pragma once

#include <cstdint>
#include <string_view>

namespace quillvane {

inline constexpr std::string_view kAspStringLineJoin = "\" & vbcrlf & _ \r\n\"";
inline constexpr std::string_view kResponseWriteLineJoin = "\" & vbcrlf) \r\nResponse.Write(\"";

// 0 picks the ASP string method's join; any other value the Response.Write one.
constexpr std::string_view LineJoin(int32_t method) {
    return method == 0 ? kAspStringLineJoin : kResponseWriteLineJoin;
}

}  // namespace quillvane
