#include "cli/reverse_command.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "cli/byte_io.h"
#include "engine/reverse_engine.h"

namespace quillvane::cli {

namespace {

constexpr int kExitWritten = 0;
constexpr int kExitRefused = 1;
constexpr int kExitUnreadable = 2;

void Say(const std::string& line) { WriteAll(STDERR_FILENO, "quillvane-cli: " + line + "\n"); }

// Reads FILE, or standard input when there is none or it is "-", up to one
// byte past the limit. Returns 0 or the exit status after saying why not.
int ReadSource(const CliOptions& options, std::string& source) {
    const bool from_stdin = !options.has_file || options.file == "-";
    int fd = STDIN_FILENO;
    if (!from_stdin) {
        fd = open(options.file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            Say("cannot open '" + options.file + "': " + std::strerror(errno));
            return kExitUnreadable;
        }
    }
    const int error = ReadUpTo(fd, kReverseInputLimit + 1, source);
    if (!from_stdin) close(fd);
    if (error != 0) {
        Say((from_stdin ? std::string("cannot read standard input") : "cannot read '" + options.file + "'") +
            ": " + std::strerror(error));
        return kExitUnreadable;
    }
    return 0;
}

}  // namespace

int RunReverse(const CliOptions& options) {
    std::string source;
    if (const int status = ReadSource(options, source); status != 0) return status;
    if (source.size() > kReverseInputLimit) {
        Say("the input is over 2,000,000 bytes, the most --reverse takes");
        return kExitRefused;
    }

    std::optional<std::string_view> name;
    if (options.has_name) name = options.name;
    const ReverseResult result = ReverseAsp(source, name);
    if (!result.ok) {
        Say("line " + std::to_string(result.line) + ", column " + std::to_string(result.column) +
            ": " + result.message);
        return kExitRefused;
    }
    if (const int error = WriteAll(STDOUT_FILENO, result.bytes); error != 0) {
        Say(std::string("cannot write the output: ") + std::strerror(error));
        return kExitRefused;
    }
    return kExitWritten;
}

}  // namespace quillvane::cli
