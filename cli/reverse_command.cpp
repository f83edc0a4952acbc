// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/reverse_command.h"

#include <optional>
#include <string_view>

#include "cli/quoting.h"
#include "cli/reverse_include_reader.h"
#include "engine/reverse/reverse.h"
#include "engine/common/text_ops.h"

namespace quillvane::cli {

ReverseReply ReverseCommand(const std::string& source, const CliOptions& options) {
    ReverseReply reply;
    // An input of exactly the limit passes. The source may hold one byte more than that, which is
    // enough to tell here that it is too long.
    if (source.size() > kReverseInputLimit) {
        reply.message = "the input is over " + GroupThousands(kReverseInputLimit) + " bytes, the most --reverse takes";
        return reply;
    }
    ReverseOptions reverse;
    reverse.allow_parent_paths = options.parent_paths;
    reverse.parent_paths_option = "--parent-paths";
    if (options.has_name) reverse.variable_name = options.name;
    // Only a page read from a file can include others: their paths start
    // from its folder.
    FileIncludeReader includes(options.has_root ? options.root : std::string());
    std::string key;
    if (options.has_file && options.file != "-") {
        // CanonicalPath also makes the keys of included files, so one file reached by two
        // spellings has one key; it returns an empty string when the path cannot be resolved.
        key = CanonicalPath(options.file);
        // Only the address is handed over, so the reader is declared outside this block to be
        // alive still when ReverseAsp runs.
        reverse.includes = &includes;
        reverse.source_name = options.file;
        reverse.source_key = key;
    }
    ReverseResult result = ReverseAsp(source, reverse);
    if (!result.ok) {
        reply.message = (result.file.empty() ? "" : Quoted(result.file) + ", ") + "line " +
                        std::to_string(result.line) + ", column " + std::to_string(result.column) + ": " +
                        result.message;
        return reply;
    }
    reply.ok = true;
    reply.bytes = std::move(result.bytes);
    // The note travels apart from the bytes, so the output itself stays unchanged.
    if (!result.answered_by_variable.empty()) {
        reply.note = "note: the code writes nothing; the output is the final value of its string variable " +
                     result.answered_by_variable;
    }
    return reply;
}

}  // namespace quillvane::cli
