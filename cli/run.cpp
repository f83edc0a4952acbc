// SPDX-License-Identifier: GPL-3.0-or-later
// quillvane-cli: the conversion engine on the command line. Reads HTML from a
// file or standard input and writes the generated code to standard output.
// Every message is one line on standard error, "quillvane-cli: " and the
// reason.
#include "cli/run.h"

#include <cerrno>
#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "cli/byte_io.h"
#include "cli/messages.h"
#include "cli/options.h"
#include "cli/quoting.h"
#include "cli/reverse_command.h"
#include "cli/size_answers.h"
#include "cli/system.h"

namespace quillvane::cli {

namespace {

constexpr int kExitConverted = 0;
constexpr int kExitStopped = 1;
constexpr int kExitUsage = 2;

// The engine refuses input over 500,000 bytes; one byte more than that is all
// it needs to see to do so, and stopping there keeps an endless input (a
// device, a runaway pipe) from filling memory.
constexpr std::size_t kReadLimit = kRefuseAbove + 1;

int UsageError(const std::string& reason) {
    Say(reason);
    WriteAll(kStandardError, "Try 'quillvane-cli --help'.\n");
    return kExitUsage;
}

int Unreadable(const std::string& what, int error) {
    Say(what + ": " + ErrorText(error));
    return kExitUsage;
}

// Reads FILE, or standard input when there is none or it is "-", up to
// `limit` bytes. Returns 0, or the exit status after reporting why the input
// could not be read.
int ReadInput(const CliOptions& options, std::string& input, std::size_t limit = kReadLimit) {
    if (!options.has_file || options.file == "-") {
        const int error = ReadUpTo(kStandardInput, limit, input);
        return error == 0 ? 0 : Unreadable("cannot read standard input", error);
    }
    int open_error = 0;
    const int fd = OpenForReading(options.file, open_error);
    if (fd < 0) return Unreadable("cannot open " + Quoted(options.file), open_error);
    const int error = ReadUpTo(fd, limit, input);
    CloseDescriptor(fd);
    return error == 0 ? 0 : Unreadable("cannot read " + Quoted(options.file), error);
}

// Writes everything to standard output and closes it, so that a failure the
// system reports only at close is seen too. A reader that went away (a
// broken pipe) ends the tool quietly; any other failure is reported.
int WriteOutput(std::string_view bytes) {
    int error = WriteAll(kStandardOutput, bytes);
    if (error == 0) error = CloseStandardOutput();
    if (error == 0) return kExitConverted;
    if (error != EPIPE) Say("cannot write the output: " + ErrorText(error));
    return kExitStopped;
}

// The tool's own text (the help, the version) with the system's line ends,
// as a text file a user opens there expects them.
std::string SystemText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n') {
            out += TextLineEnd();
        } else {
            out += c;
        }
    }
    return out;
}

int Run(int argc, char** argv) {
    const ParseResult parsed = ParseCommandLine(argc, argv);
    switch (parsed.outcome) {
        case ParseOutcome::kHelp:
            return WriteOutput(SystemText(UsageText()));
        case ParseOutcome::kVersion:
            return WriteOutput(SystemText(VersionText()));
        case ParseOutcome::kUsageError:
            return UsageError(parsed.error);
        case ParseOutcome::kConvert:
            break;
    }
    if (parsed.options.reverse) {
        std::string source;
        if (const int status = ReadInput(parsed.options, source, kReverseInputLimit + 1); status != 0) {
            return status;
        }
        const ReverseReply reply = ReverseCommand(source, parsed.options);
        if (!reply.ok) {
            Say(reply.message);
            return kExitStopped;
        }
        if (!reply.note.empty()) Say(reply.note);
        return WriteOutput(reply.bytes);
    }

    std::string html;
    if (const int status = ReadInput(parsed.options, html); status != 0) return status;

    // The tool's texts hold no NUL. Input past the size limit is refused by
    // the engine whatever it holds, so only input it could convert is looked
    // at here.
    if (html.size() <= kRefuseAbove) {
        if (const std::size_t nul = html.find('\0'); nul != std::string::npos) {
            Say(NulMessage(nul));
            return kExitStopped;
        }
    }

    const Conversion conversion =
        Convert(html, ConversionOptionsOf(parsed.options),
                AnswerSizeQuestions(ChooseAnswerPolicy(parsed.options), html.size()));
    if (conversion.outcome == ConversionOutcome::kDone) return WriteOutput(conversion.code);

    // A No has been told where it was asked; every other stop is told here.
    if (const std::string why = StopMessage(conversion.outcome, parsed.options); !why.empty()) Say(why);
    return kExitStopped;
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
    PrepareStandardStreams();
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        Say("out of memory");
    } catch (const std::exception& e) {
        Say(std::string("internal error: ") + e.what());
    }
    return kExitStopped;
}

}  // namespace quillvane::cli
