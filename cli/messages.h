// SPDX-License-Identifier: GPL-3.0-or-later
// What quillvane-cli says, in its own words, about input and conversions:
// each text is one line without the program name and without the line end,
// and Say writes such a line to standard error. The window's status texts
// and boxes stay the engine's.
#pragma once

#include <cstddef>
#include <string>

#include "cli/options.h"
#include "engine/forward/convert.h"
#include "engine/common/conversion_limits.h"
#include "engine/common/text_ops.h"

namespace quillvane::cli {

// The input sizes the questions and the refusal are about: the engine's.
using quillvane::kAskAbove;
using quillvane::kAskAgainAbove;
using quillvane::kRefuseAbove;
using quillvane::kMaxCharsPerLine;
using quillvane::kMinCharsPerLine;

// 1234567 as "1,234,567": the engine's, which its size boxes use too.
using quillvane::GroupThousands;

// Writes one line to standard error: "quillvane-cli: ", the line, a line end.
void Say(const std::string& line);

// Why a conversion stopped, for every outcome that the host has not already
// explained; empty for kDone and kDeclined.
std::string StopMessage(ConversionOutcome outcome, const CliOptions& options);

// The size question's subject: "the input has 300,000 bytes, more than 250,000".
std::string SizeFinding(std::size_t input_size);

// The question on a terminal, without its "[Y/n]".
std::string SizeQuestion(std::size_t input_size);

// The answer No when there is no terminal to ask on.
std::string NoTerminalMessage(std::size_t input_size);

// An input the tool's texts cannot hold.
std::string NulMessage(std::size_t offset);

}  // namespace quillvane::cli
