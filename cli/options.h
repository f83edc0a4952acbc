// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of quillvane-cli: what the user asked for, parsed without
// touching any file or stream, so that every rule can be tested on its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/forward/convert.h"

namespace quillvane::cli {

// Everything the options set. The defaults are what the tool does with no
// option at all: ASP string method, sHTML, line breaks kept, delimiters on.
struct CliOptions {
    Method method = Method::kAspString;
    bool has_method = false;     // --method given
    bool reverse = false;        // --reverse: ASP back to HTML (see cli/reverse_command.h)
    bool has_root = false;       // --root given (only with --reverse)
    std::string root;            // the folder virtual includes are found from
    bool parent_paths = false;   // --parent-paths: file= includes may name '..'
    bool has_name = false;       // --name given: the name is checked and used
    std::string name;
    bool has_width = false;      // --width given: the body is re-wrapped
    int32_t width = 0;           // saturated to the int32 range; the engine checks 1..1000
    bool strip = false;
    bool delimiters = true;
    bool yes = false;
    bool has_file = false;       // FILE given; "-" still means standard input
    std::string file;
};

enum class ParseOutcome {
    kConvert,     // run a conversion with `options`
    kHelp,        // print the usage, exit 0
    kVersion,     // print the version, exit 0
    kUsageError,  // print `error` and the hint, exit 2
};

struct ParseResult {
    ParseOutcome outcome = ParseOutcome::kConvert;
    CliOptions options;
    // One line without the program name, set for kUsageError; words from the
    // command line in it are Quoted, so it holds no control byte.
    std::string error;
};

// Parses the arguments after the program name with getopt_long. Options may
// come before or after FILE (unless POSIXLY_CORRECT is set: then the first
// operand ends them); "--" ends the options; long options may be shortened
// to any unambiguous beginning ("--rev"); short options may be bundled
// ("-sy") and take their argument attached ("-w75") or as the next word
// ("-w 75"). --help and --version win as soon as they are met; an error met
// before them is reported instead. Once every option is read, the
// combinations are checked, then the name and the width against the
// engine's own rules: every value a conversion would refuse is a usage
// error here, before any input is read.
ParseResult ParseCommandLine(const std::vector<std::string_view>& args);

// Convenience for main: skips argv[0].
ParseResult ParseCommandLine(int argc, const char* const* argv);

// Reads a width: an optional '-' then one or more decimal digits, nothing
// else. Values beyond the int32 range saturate to its ends, where the engine's
// own width check rejects them. Returns false when the text is not of that form.
bool ParseWidth(std::string_view text, int32_t& width);

// The --help text, ending with a newline; no line is over 79 columns.
std::string UsageText();

// The --version text: name and version, copyright, licence and warranty.
std::string VersionText();

}  // namespace quillvane::cli
