// SPDX-License-Identifier: GPL-3.0-or-later
// Converts or reverses standard input with the installed engine and writes
// what quillvane-cli writes for the same input:
//   consumer write|string   the code (quillvane-cli -m write|string)
//   consumer reverse        the markup (quillvane-cli --reverse), or
//                           "line L, column C: message" on standard error
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/common/conversion_limits.h"
#include "engine/forward/convert.h"
#include "engine/reverse/reverse.h"
#include "engine/reverse/reverse_includes.h"

int main(int argc, char** argv) {
    const std::string_view mode = argc == 2 ? argv[1] : "";
    std::cin >> std::noskipws;
    const std::string input{std::istreambuf_iterator<char>(std::cin), {}};
    if (mode == "reverse") {
        const quillvane::ReverseResult back = quillvane::ReverseAsp(input, quillvane::ReverseOptions{});
        if (!back.ok) {
            std::cerr << "line " << back.line << ", column " << back.column << ": " << back.message << '\n';
            return 1;
        }
        std::cout << back.bytes;
        return 0;
    }
    if (mode != "write" && mode != "string") {
        std::cerr << "usage: consumer write|string|reverse\n";
        return 2;
    }
    quillvane::ConversionOptions options;
    options.method = mode == "write" ? quillvane::Method::kResponseWrite : quillvane::Method::kAspString;
    if (input.size() > quillvane::kRefuseAbove) return 1;
    const quillvane::Conversion code = quillvane::Convert(input, options);
    if (code.outcome != quillvane::ConversionOutcome::kDone) {
        std::cerr << code.status << '\n';
        return 1;
    }
    std::cout << code.code;
    return 0;
}
