// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/reverse_command.h"

#include <optional>
#include <string_view>

#include "engine/reverse_engine.h"

namespace quillvane::cli {

ReverseReply ReverseCommand(const std::string& source, const CliOptions& options) {
    ReverseReply reply;
    if (source.size() > kReverseInputLimit) {
        reply.message = "the input is over 2,000,000 bytes, the most --reverse takes";
        return reply;
    }
    std::optional<std::string_view> name;
    if (options.has_name) name = options.name;
    ReverseResult result = ReverseAsp(source, name);
    if (!result.ok) {
        reply.message = "line " + std::to_string(result.line) + ", column " + std::to_string(result.column) +
                        ": " + result.message;
        return reply;
    }
    reply.ok = true;
    reply.bytes = std::move(result.bytes);
    return reply;
}

}  // namespace quillvane::cli
