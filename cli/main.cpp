// quillvane-cli: the conversion engine on the command line. Reads HTML from a
// file or standard input and writes the generated code to standard output.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "quillvane/version.h"

#include "cli/byte_io.h"
#include "cli/cli_host.h"
#include "cli/options.h"
#include "cli/reverse_command.h"

namespace {

using namespace quillvane::cli;

constexpr int kExitConverted = 0;
constexpr int kExitStopped = 1;
constexpr int kExitUsage = 2;

// The engine refuses input over 500,000 bytes; one byte more than that is all
// it needs to see to do so, and stopping there keeps an endless input (a
// device, a runaway pipe) from filling memory.
constexpr std::size_t kReadLimit = 500001;

void Say(const std::string& line) { WriteAll(STDERR_FILENO, "quillvane-cli: " + line + "\n"); }

int UsageError(const std::string& reason) {
    Say(reason);
    WriteAll(STDERR_FILENO, "Try 'quillvane-cli --help'.\n");
    return kExitUsage;
}

// Reads FILE, or standard input when there is none or it is "-". Returns 0,
// or the exit status after reporting why the input could not be read.
int ReadInput(const CliOptions& options, std::string& input) {
    if (!options.has_file || options.file == "-") {
        const int error = ReadUpTo(STDIN_FILENO, kReadLimit, input);
        if (error != 0) return UsageError(std::string("cannot read standard input: ") + std::strerror(error));
        return 0;
    }
    const int fd = open(options.file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return UsageError("cannot open '" + options.file + "': " + std::strerror(errno));
    }
    const int error = ReadUpTo(fd, kReadLimit, input);
    close(fd);
    if (error != 0) return UsageError("cannot read '" + options.file + "': " + std::strerror(error));
    return 0;
}

int Run(int argc, char** argv) {
    const ParseResult parsed = ParseCommandLine(argc, argv);
    switch (parsed.outcome) {
        case ParseOutcome::kHelp:
            return WriteAll(STDOUT_FILENO, UsageText()) == 0 ? kExitConverted : kExitStopped;
        case ParseOutcome::kVersion:
            return WriteAll(STDOUT_FILENO,
                            "quillvane-cli " + std::string(quillvane::version::kVersion) + "\n") == 0
                       ? kExitConverted
                       : kExitStopped;
        case ParseOutcome::kUsageError:
            return UsageError(parsed.error);
        case ParseOutcome::kConvert:
            break;
    }
    if (parsed.options.reverse) return RunReverse(parsed.options);

    CCliHost host(ChooseAnswerPolicy(parsed.options));
    if (const int status = ReadInput(parsed.options, host.m_strHtml); status != 0) return status;
    host.ApplyOptions(parsed.options);
    host.OnConvert();

    // The engine empties the code first and only a finished conversion puts
    // anything (at least its frame) there, so empty code means it stopped:
    // at a box, which has printed its text, or at a guard, whose reason is
    // the status line.
    if (host.m_strAspCode.empty()) {
        if (!host.ReportedStop()) WriteAll(STDERR_FILENO, host.m_strStatus + "\n");
        return kExitStopped;
    }
    if (const int error = WriteAll(STDOUT_FILENO, host.m_strAspCode); error != 0) {
        Say(std::string("cannot write the output: ") + std::strerror(error));
        return kExitStopped;
    }
    return kExitConverted;
}

}  // namespace

int main(int argc, char** argv) {
    // A closed output pipe is reported as a write error, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        Say("out of memory");
    } catch (const std::exception& e) {
        Say(std::string("internal error: ") + e.what());
    }
    return kExitStopped;
}
