// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/messages.h"

#include "cli/byte_io.h"
#include "cli/quoting.h"
#include "cli/system.h"
#include "engine/common/conversion_limits.h"

namespace quillvane::cli {

// Builds the one-line texts of the command line: why a conversion stopped, the question about
// large input, and the refusals. The builders return plain strings, and Say adds the program's
// name and the line end. The question and the no-terminal answer both start from SizeFinding, so
// they quote the same size and threshold. Limits are printed from the engine's constants, so the
// wording follows them when they change.
void Say(const std::string& line) { WriteAll(kStandardError, "quillvane-cli: " + line + "\n"); }

namespace {

// Why the engine refuses a string name, in the command line's words.
std::string BadNameMessage(const std::string& name) {
    const std::string quoted = "invalid --name " + Quoted(name);
    switch (CheckStringName(name)) {
        case StringNameFault::kEmpty:
        case StringNameFault::kNotLettersAndUnderscores:
            return quoted + ": use letters and '_' only";
        case StringNameFault::kNotLetterFirst:
            return quoted + ": begin it with a letter";
        case StringNameFault::kTooLong:
            // A name that is too long is told by its size, so the message stays short however long
            // the argument was.
            return "invalid --name of " + std::to_string(name.size()) + " bytes: use at most " +
                   std::to_string(kLongestStringName);
        case StringNameFault::kKeptByVBScript:
        case StringNameFault::kFine:
            break;
    }
    // kFine would end here too, so the caller must already know that the name is refused.
    return quoted + ": VBScript keeps that name for itself";
}

}  // namespace

std::string StopMessage(ConversionOutcome outcome, const CliOptions& options) {
    switch (outcome) {
        case ConversionOutcome::kNoInput:
            return "the input is empty";
        case ConversionOutcome::kBadName:
            return BadNameMessage(options.name);
        case ConversionOutcome::kBadWidth:
            return "--width must be between " + std::to_string(kMinCharsPerLine) + " and " +
                   std::to_string(kMaxCharsPerLine);
        case ConversionOutcome::kTooBig:
            return "the input is over " + GroupThousands(kRefuseAbove) + " bytes; nothing converted";
        case ConversionOutcome::kDone:
        case ConversionOutcome::kDeclined:
            break;
    }
    return {};
}

std::string SizeFinding(std::size_t input_size) {
    // Names the higher threshold only once it is passed: a size of exactly kAskAgainAbove still
    // quotes kAskAbove.
    const std::size_t threshold = input_size > kAskAgainAbove ? kAskAgainAbove : kAskAbove;
    return "the input has " + GroupThousands(input_size) + " bytes, more than " +
           GroupThousands(threshold);
}

std::string SizeQuestion(std::size_t input_size) {
    return SizeFinding(input_size) + "; convert it?";
}

std::string NoTerminalMessage(std::size_t input_size) {
    return SizeFinding(input_size) + "; no terminal to ask on, so use --yes to convert it";
}

std::string NulMessage(std::size_t offset) {
    return "the input holds a NUL byte at offset " + std::to_string(offset);
}

}  // namespace quillvane::cli
