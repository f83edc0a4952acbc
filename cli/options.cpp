// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options.h"

#include "cli/quoting.h"
#include "quillvane/version.h"

#include <array>
#include <limits>

namespace quillvane::cli {

namespace {

enum class OptionId { kMethod, kName, kWidth, kStrip, kNoDelimiters, kYes, kHelp, kVersion, kReverse, kRoot };

struct OptionDef {
    char short_name;  // '\0' when the option has no short form
    std::string_view long_name;
    bool takes_argument;
    OptionId id;
};

constexpr std::array<OptionDef, 10> kOptions = {{
    {'m', "method", true, OptionId::kMethod},
    {'n', "name", true, OptionId::kName},
    {'w', "width", true, OptionId::kWidth},
    {'s', "strip", false, OptionId::kStrip},
    {'\0', "no-delimiters", false, OptionId::kNoDelimiters},
    {'y', "yes", false, OptionId::kYes},
    {'h', "help", false, OptionId::kHelp},
    {'\0', "version", false, OptionId::kVersion},
    {'r', "reverse", false, OptionId::kReverse},
    {'\0', "root", true, OptionId::kRoot},
}};

const OptionDef* FindLong(std::string_view name) {
    for (const OptionDef& def : kOptions) {
        if (def.long_name == name) return &def;
    }
    return nullptr;
}

const OptionDef* FindShort(char name) {
    for (const OptionDef& def : kOptions) {
        if (def.short_name != '\0' && def.short_name == name) return &def;
    }
    return nullptr;
}

// Applies one recognised option. Returns false, with `result` turned into a
// usage error, when its argument is unusable.
bool Apply(const OptionDef& def, std::string_view argument, ParseResult& result) {
    CliOptions& o = result.options;
    switch (def.id) {
        case OptionId::kMethod:
            o.has_method = true;
            if (argument == "string") {
                o.method = kMethodAspString;
            } else if (argument == "write") {
                o.method = kMethodResponseWrite;
            } else {
                result.outcome = ParseOutcome::kUsageError;
                result.error = "invalid --method " + Quoted(argument) + ": use 'string' or 'write'";
                return false;
            }
            return true;
        case OptionId::kName:
            o.has_name = true;
            o.name = std::string(argument);
            return true;
        case OptionId::kWidth:
            if (!ParseWidth(argument, o.width)) {
                result.outcome = ParseOutcome::kUsageError;
                result.error = "invalid --width " + Quoted(argument) + ": use a number from 1 to 1000";
                return false;
            }
            o.has_width = true;
            return true;
        case OptionId::kStrip:
            o.strip = true;
            return true;
        case OptionId::kNoDelimiters:
            o.delimiters = false;
            return true;
        case OptionId::kYes:
            o.yes = true;
            return true;
        case OptionId::kHelp:
            result.outcome = ParseOutcome::kHelp;
            return false;
        case OptionId::kVersion:
            result.outcome = ParseOutcome::kVersion;
            return false;
        case OptionId::kReverse:
            o.reverse = true;
            return true;
        case OptionId::kRoot:
            o.has_root = true;
            o.root = std::string(argument);
            return true;
    }
    return true;
}

// The first conversion option given that --reverse has no use for, or "".
std::string ReverseConflict(const CliOptions& o) {
    if (o.has_method) return "--method";
    if (o.has_width) return "--width";
    if (o.strip) return "--strip";
    if (!o.delimiters) return "--no-delimiters";
    if (o.yes) return "--yes";
    return "";
}

ParseResult UsageError(std::string message) {
    ParseResult result;
    result.outcome = ParseOutcome::kUsageError;
    result.error = std::move(message);
    return result;
}

}  // namespace

bool ParseWidth(std::string_view text, int32_t& width) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) i = 1;
    if (i == text.size()) return false;
    // Accumulate in 64 bits and stop growing once past the int32 range, so
    // any number of digits is read without overflow.
    constexpr int64_t kCap = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        if (magnitude < kCap) magnitude = magnitude * 10 + (c - '0');
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int32_t>::max()) {
        width = std::numeric_limits<int32_t>::max();
    } else if (value < std::numeric_limits<int32_t>::min()) {
        width = std::numeric_limits<int32_t>::min();
    } else {
        width = static_cast<int32_t>(value);
    }
    return true;
}

ParseResult ParseCommandLine(const std::vector<std::string_view>& args) {
    ParseResult result;
    bool options_ended = false;

    auto add_operand = [&](std::string_view operand) {
        if (result.options.has_file) {
            result = UsageError("extra operand " + Quoted(operand));
            return false;
        }
        result.options.has_file = true;
        result.options.file = std::string(operand);
        return true;
    };

    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string_view arg = args[k];

        if (options_ended || arg.size() < 2 || arg[0] != '-') {
            if (!add_operand(arg)) return result;
            continue;
        }
        if (arg == "--") {
            options_ended = true;
            continue;
        }

        if (arg[1] == '-') {  // --long or --long=value
            const std::size_t eq = arg.find('=');
            const std::string_view name = arg.substr(2, eq == std::string_view::npos ? arg.npos : eq - 2);
            const OptionDef* def = FindLong(name);
            if (def == nullptr) {
                return UsageError("unrecognized option " + Quoted(arg));
            }
            std::string_view argument;
            if (def->takes_argument) {
                if (eq != std::string_view::npos) {
                    argument = arg.substr(eq + 1);
                } else if (k + 1 < args.size()) {
                    argument = args[++k];
                } else {
                    return UsageError("option " + Quoted("--" + std::string(name)) +
                                      " requires an argument");
                }
            } else if (eq != std::string_view::npos) {
                return UsageError("option " + Quoted("--" + std::string(name)) +
                              " doesn't allow an argument");
            }
            if (!Apply(*def, argument, result)) return result;
            continue;
        }

        // A bundle of short options; one that takes an argument ends it.
        for (std::size_t j = 1; j < arg.size(); ++j) {
            const OptionDef* def = FindShort(arg[j]);
            if (def == nullptr) {
                return UsageError("invalid option -- " + Quoted(arg.substr(j, 1)));
            }
            std::string_view argument;
            if (def->takes_argument) {
                if (j + 1 < arg.size()) {
                    argument = arg.substr(j + 1);
                } else if (k + 1 < args.size()) {
                    argument = args[++k];
                } else {
                    return UsageError("option requires an argument -- " + Quoted(arg.substr(j, 1)));
                }
                j = arg.size();
            }
            if (!Apply(*def, argument, result)) return result;
        }
    }

    if (result.options.reverse) {
        const std::string conflict = ReverseConflict(result.options);
        if (!conflict.empty()) {
            return UsageError("option '--reverse' cannot be combined with '" + conflict + "'");
        }
    }
    if (result.options.has_root && !result.options.reverse) {
        return UsageError("option '--root' needs '--reverse'");
    }
    if (result.options.strip && !result.options.has_width) {
        return UsageError("option '--strip' needs '--width N'");
    }
    return result;
}

ParseResult ParseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseCommandLine(args);
}

std::string UsageText() {
    return "Usage: quillvane-cli [OPTIONS] [FILE]\n"
           "Turn the HTML in FILE (or standard input when FILE is absent or '-') into\n"
           "VBScript for a classic ASP page, written to standard output.\n"
           "\n"
           "  -m, --method string|write  build a string variable (string, the default)\n"
           "                             or write with Response.Write (write)\n"
           "  -n, --name NAME            call the string variable NAME, not sHTML;\n"
           "                             letters and '_' only, checked under either method\n"
           "  -w, --width N              re-wrap at N bytes (1 to 1000), cutting after\n"
           "                             the next > or }; without it, lines are kept\n"
           "  -s, --strip                with --width: strip tabs and the spaces\n"
           "                             between tags\n"
           "      --no-delimiters        leave out <% and %>\n"
           "  -r, --reverse              the way back: write the HTML that the ASP or\n"
           "                             VBScript in FILE writes (with --name, that\n"
           "                             string variable's final value)\n"
           "      --root DIR             with --reverse: the web site's root folder, where\n"
           "                             <!--#include virtual=\"/...\"--> is read from\n"
           "  -y, --yes                  convert input over 100,000 bytes without asking\n"
           "  -h, --help                 show this help and exit\n"
           "      --version              show the version and exit\n"
           "\n"
           "Input over 100,000 bytes is asked about on the terminal when standard error\n"
           "is one; with no terminal to ask on, the answer is No unless --yes is given.\n"
           "Input over 500,000 bytes, or holding a NUL byte, is refused. With\n"
           "--reverse, input over 2,000,000 bytes is refused, and code it does not\n"
           "understand is reported as 'line L, column C: ...' with exit status 1.\n"
           "\n"
           "Exit status: 0 converted; 1 conversion stopped (no input, bad name or\n"
           "width, a No, input refused) or output not written; 2 usage error or\n"
           "unreadable input.\n";
}

std::string VersionText() {
    return "quillvane-cli (Quillvane) " + std::string(version::kVersion) +
           "\n"
           "Copyright (C) 2026 the Quillvane developers\n"
           "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace quillvane::cli
