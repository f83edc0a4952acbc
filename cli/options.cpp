// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options.h"

#include <getopt.h>

#include <limits>

#include "cli/messages.h"
#include "cli/quoting.h"
#include "cli/reverse_command.h"
#include "engine/common/text_ops.h"
#include "quillvane/version.h"

namespace quillvane::cli {

namespace {

// Values of the options that have no short form; above every char.
enum : int { kNoDelimitersOption = 256, kVersionOption, kRootOption, kParentPathsOption };

// Leading ':' : a missing argument is told apart from an unknown option, and
// getopt prints nothing itself.
constexpr char kShortOptions[] = ":m:n:w:syhr";

// The third field is null in each row, so getopt_long returns the row's last field, and the switch
// in ParseCommandLine works on that. A long option with a short twin shares its letter and so its
// case. A new row needs a case there, and a short form must also be added to kShortOptions, with a
// ':' if it takes an argument. The row of nulls ends getopt_long's search and the loops below.
const option kLongOptions[] = {
    {"method", required_argument, nullptr, 'm'},
    {"name", required_argument, nullptr, 'n'},
    {"width", required_argument, nullptr, 'w'},
    {"strip", no_argument, nullptr, 's'},
    {"no-delimiters", no_argument, nullptr, kNoDelimitersOption},
    {"reverse", no_argument, nullptr, 'r'},
    {"root", required_argument, nullptr, kRootOption},
    {"parent-paths", no_argument, nullptr, kParentPathsOption},
    {"yes", no_argument, nullptr, 'y'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersionOption},
    {nullptr, 0, nullptr, 0},
};

// Finds the row by its returned value; null means that the value is a short option letter the
// table doesn't know.
const option* LongOptionOf(int value) {
    for (const option* o = kLongOptions; o->name != nullptr; ++o) {
        if (o->val == value) return o;
    }
    return nullptr;
}

std::string LongName(const option& o) { return "--" + std::string(o.name); }

// The long options that `word` ("--abbrev" or "--abbrev=value") could stand
// for, when it is no option's whole name.
std::vector<const option*> Candidates(std::string_view word) {
    // The word must hold at least its two dashes, since substr throws when it starts past the end.
    std::string_view name = word.substr(2);
    // Without a '=' find gives npos and the whole name stays. "--r=x" is cut to "r", which matches
    // both --reverse and --root.
    name = name.substr(0, name.find('='));
    std::vector<const option*> found;
    for (const option* o = kLongOptions; o->name != nullptr; ++o) {
        const std::string_view full = o->name;
        // A whole name wins outright, even if it also begins a longer one, and drops the
        // candidates found so far.
        if (full == name) return {o};
        if (full.substr(0, name.size()) == name) found.push_back(o);
    }
    return found;
}

// The reason for what getopt_long refused. `word` is the argument it was
// reading (the one before optind), `code` its return value and `wrong` its
// optopt: 0 for a long option it could not match, else the option's value.
// Implementations differ in which of '?' and ':' they give for a long
// option's argument, so the option table decides.
std::string RefusalReason(std::string_view word, int wrong) {
    if (wrong == 0) {
        const std::vector<const option*> candidates = Candidates(word);
        if (candidates.size() > 1) {
            std::string reason = "option " + Quoted(word) + " is ambiguous; possibilities:";
            for (const option* o : candidates) reason += " '" + LongName(*o) + "'";
            return reason;
        }
        return "unrecognized option " + Quoted(word);
    }
    const option* o = LongOptionOf(wrong);
    if (o == nullptr) {
        // The options valued above the char range are all in the table, so what gets here is a
        // short option's letter and the cast doesn't lose anything.
        return "invalid option -- " + Quoted(std::string(1, static_cast<char>(wrong)));
    }
    // An option that takes no argument can be refused only for being given one, as in "--strip=x".
    if (o->has_arg == no_argument) {
        return "option " + Quoted(LongName(*o)) + " doesn't allow an argument";
    }
    // The same option is named the way it was typed: "--width" at the end of the line gets this
    // message, "-w" the one below.
    if (word.substr(0, 2) == "--") {
        return "option " + Quoted(LongName(*o)) + " requires an argument";
    }
    return "option requires an argument -- " + Quoted(std::string(1, static_cast<char>(wrong)));
}

// The first conversion option given that --reverse has no use for, or "".
std::string ReverseConflict(const CliOptions& o) {
    // Tests that the option was given, not its value, so "--method string" conflicts too although
    // string is the default. --name, --root and --parent-paths are absent because the way back
    // uses them.
    if (o.has_method) return "--method";
    if (o.has_width) return "--width";
    if (o.strip) return "--strip";
    if (!o.delimiters) return "--no-delimiters";
    if (o.yes) return "--yes";
    return "";
}

// Starts from a fresh result, so options already read don't travel with the error.
ParseResult UsageError(std::string message) {
    ParseResult result;
    result.outcome = ParseOutcome::kUsageError;
    result.error = std::move(message);
    return result;
}

// Serves both refusals of a width: text that is no number, found while parsing, and a number out
// of range, found by CombinationError.
std::string BadWidth(std::string_view text) {
    return "invalid --width " + Quoted(text) + ": use a number from " + std::to_string(kMinCharsPerLine) +
           " to " + std::to_string(kMaxCharsPerLine);
}

// What no single option shows: the combinations, and the values the engine
// would refuse, by its own rules (the name first, then the width, as its
// guards go).
std::string CombinationError(const CliOptions& o, std::string_view width_text) {
    // With --reverse and no conflict, control goes on to the name check below; the two else
    // branches are for a forward conversion that was given options of the way back.
    if (o.reverse) {
        const std::string conflict = ReverseConflict(o);
        if (!conflict.empty()) return "option '--reverse' cannot be combined with '" + conflict + "'";
    } else if (o.has_root) {
        return "option '--root' needs '--reverse'";
    } else if (o.parent_paths) {
        return "option '--parent-paths' needs '--reverse'";
    }
    // Only a forward conversion can fail here, since --reverse with --strip has already returned
    // as a conflict.
    if (o.strip && !o.has_width) return "option '--strip' needs '--width N'";
    if (o.has_name) {
        // The way back looks for any variable the code assigns; it only
        // needs a name to look for.
        if (o.reverse && o.name.empty()) return "invalid --name '': give the name of a string variable";
        if (!o.reverse && CheckStringName(o.name) != StringNameFault::kFine) {
            // The text comes from StopMessage, so a bad name is refused here in the same words as
            // a conversion stopped by it.
            return StopMessage(ConversionOutcome::kBadName, o);
        }
    }
    // Quotes the argument as typed, because ParseWidth may have clamped o.width to another number.
    if (o.has_width && !IsCharsPerLineInRange(o.width)) return BadWidth(width_text);
    return "";
}

}  // namespace

// Accepts an optional '-' and then decimal digits alone; "+5", " 5" and "5x" return false and
// leave width untouched. A number outside int32 is clamped rather than refused, so true means only
// that the text is a number, and the caller still has to check the range.
bool ParseWidth(std::string_view text, int32_t& width) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) i = 1;
    // Catches both the empty text and a lone "-".
    if (i == text.size()) return false;
    // Accumulate in 64 bits and stop growing once past the int32 range, so
    // any number of digits is read without overflow.
    constexpr int64_t kCap = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        // At most 2147483647 is still multiplied, giving 21474836479 with a last digit of 9, far
        // inside 64 bits. "99999999999" stops growing at 9999999999 and is clamped below, but the
        // loop runs on so that a later non-digit is still refused.
        if (magnitude < kCap) magnitude = magnitude * 10 + (c - '0');
    }
    // The cap is one above the int32 maximum, which lets "-2147483648" come through exactly while
    // "2147483648" is clamped to 2147483647.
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
    // getopt_long wants a writable argv with the program's name first (it
    // moves the operands behind the options unless POSIXLY_CORRECT is set).
    std::vector<std::string> words;
    words.reserve(args.size() + 1);
    words.emplace_back("quillvane-cli");
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    // The pointers are taken once words is complete. Adding a word after this could move the
    // strings and leave argv pointing at freed text.
    for (std::string& w : words) argv.push_back(w.data());
    // The closing null that an argv is expected to have; argc doesn't count it.
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());

    ParseResult result;
    CliOptions& o = result.options;
    std::string width_text;
    optind = 0;  // start afresh: every call parses a whole command line
    opterr = 0;
    for (;;) {
        const int code = getopt_long(argc, argv.data(), kShortOptions, kLongOptions, nullptr);
        if (code == -1) break;
        // optarg is null for an option without an argument, and a string_view must not be built
        // from a null pointer.
        const std::string_view argument = optarg != nullptr ? optarg : "";
        switch (code) {
            case 'm':
                o.has_method = true;
                // When an option is repeated the last value stands: "-m write -m string" ends as
                // string.
                if (argument == "string") {
                    o.method = Method::kAspString;
                } else if (argument == "write") {
                    o.method = Method::kResponseWrite;
                } else {
                    return UsageError("invalid --method " + Quoted(argument) + ": use 'string' or 'write'");
                }
                break;
            case 'n':
                o.has_name = true;
                // Copied because the argument points into words, which is gone when this function
                // returns.
                o.name = std::string(argument);
                break;
            case 'w':
                // Only the form is checked here. The range waits until all options are read, so a
                // later --width can still replace one that is out of range, while text that is no
                // number ends the parse at once.
                if (!ParseWidth(argument, o.width)) return UsageError(BadWidth(argument));
                o.has_width = true;
                width_text = std::string(argument);
                break;
            case 's':
                o.strip = true;
                break;
            case kNoDelimitersOption:
                o.delimiters = false;
                break;
            case 'r':
                o.reverse = true;
                break;
            case kRootOption:
                o.has_root = true;
                o.root = std::string(argument);
                break;
            case kParentPathsOption:
                o.parent_paths = true;
                break;
            case 'y':
                o.yes = true;
                break;
            case 'h':
                // Returns without looking at the rest, so later mistakes, operands and
                // combinations don't matter: "--root x --help" shows the help. An error before it
                // on the line is still reported first.
                result.outcome = ParseOutcome::kHelp;
                return result;
            case kVersionOption:
                result.outcome = ParseOutcome::kVersion;
                return result;
            default: {  // '?' or ':'
                const int at = optind - 1;
                // Index 0 is the program's own name and index argc the closing null, so neither is
                // taken for the refused word.
                const std::string_view word = at >= 1 && at < argc ? argv[at] : std::string_view();
                return UsageError(RefusalReason(word, optopt));
            }
        }
    }

    // getopt_long has left the operands from optind on. has_file, not an empty name, marks that
    // one was given, so an empty operand still counts and a second one is refused.
    for (int k = optind; k < argc; ++k) {
        if (o.has_file) return UsageError("extra operand " + Quoted(argv[k]));
        o.has_file = true;
        o.file = argv[k];
    }
    // Checked after the whole line is read, so the order of the options makes no difference:
    // "--strip --width 80" and "--width 80 --strip" are judged alike.
    if (std::string why = CombinationError(o, width_text); !why.empty()) return UsageError(std::move(why));
    return result;
}

ParseResult ParseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string_view> args;
    // Skips the program's name, which the other overload puts back in its own form. The views
    // point into argv, so it must stay alive during the call.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseCommandLine(args);
}

std::string UsageText() {
    // The limits in the help are formatted from the constants that the checks and messages use, so
    // a changed limit shows here without editing the text.
    const std::string widths = std::to_string(kMinCharsPerLine) + " to " + std::to_string(kMaxCharsPerLine);
    const std::string asked = GroupThousands(kAskAbove);
    return "Usage: quillvane-cli [OPTIONS] [FILE]\n"
           "Turn the HTML in FILE (or standard input when FILE is absent or '-') into\n"
           "VBScript for a classic ASP page, written to standard output.\n"
           "\n"
           "  -m, --method string|write  build a string variable (string, the default)\n"
           "                             or write with Response.Write (write)\n"
           "  -n, --name NAME            call the string variable NAME, not sHTML;\n"
           "                             letters and '_' only, checked under either method\n"
           "  -w, --width N              re-wrap at N bytes (" + widths + "), cutting after\n"
           "                             the next > or }; without it, lines are kept\n"
           "  -s, --strip                with --width: strip tabs and the spaces\n"
           "                             between tags\n"
           "      --no-delimiters        leave out <% and %>\n"
           "  -r, --reverse              the way back: write the HTML that the ASP or\n"
           "                             VBScript in FILE writes (with --name, that\n"
           "                             string variable's final value)\n"
           "      --root DIR             with --reverse: the folder that the paths of\n"
           "                             #include virtual=\"...\" start from; no include\n"
           "                             is read from outside it\n"
           "      --parent-paths         with --reverse: let #include file=\"...\" name a\n"
           "                             parent folder ('..'), as a site that allows\n"
           "                             parent paths does\n"
           "  -y, --yes                  convert input over " + asked + " bytes without asking\n"
           "  -h, --help                 show this help and exit\n"
           "      --version              show the version and exit\n"
           "\n"
           "Input over " + asked + " bytes is asked about on the terminal when standard error\n"
           "is one; with no terminal to ask on, the answer is No unless --yes is given.\n"
           "Input over " + GroupThousands(kRefuseAbove) + " bytes, or holding a NUL byte, is refused. With\n"
           "--reverse, input over " + GroupThousands(kReverseInputLimit) + " bytes is refused, and code it does not\n"
           "understand is reported as 'line L, column C: ...' with exit status 1.\n"
           "--reverse runs the page's VBScript (If, Select Case, the loops, Const,\n"
           "arrays, Sub and Function, the string, number and conversion functions),\n"
           "writing numbers as English (United States) does (LCID 1033); it refuses\n"
           "by name what only a server knows (Request, Session, Application,\n"
           "Server.MapPath, CreateObject, Date, Time, Now, Timer, Rnd, Eval, Execute,\n"
           "Response.Redirect), VBScript's runtime errors in VBScript's words, and\n"
           "whatever it is not sure of.\n"
           "\n"
           "Exit status: 0 converted; 1 conversion stopped (no input, a No, input\n"
           "refused, code --reverse does not understand) or output not written; 2 usage\n"
           "error (a name or width the conversion would refuse too, found before any\n"
           "input is read) or unreadable input.\n";
}

std::string VersionText() { return version::VersionText("quillvane-cli"); }

}  // namespace quillvane::cli
