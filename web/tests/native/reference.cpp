// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the native engine's way back on each source read from stdin and
// writes each result to stdout, for the web tests to compare with the
// WebAssembly build. Both streams are binary records:
//   in:  "<size>\n" and that many bytes of source
//   out: "ok <size>\n" and the bytes written, or
//        "no <line> <column> <size>\n" and the refusal's message
#include <cstdio>
#include <iostream>
#include <string>

#include "engine/reverse/reverse.h"

int main() {
    std::ios::sync_with_stdio(false);
    std::string header;
    while (std::getline(std::cin, header)) {
        const std::size_t size = std::stoul(header);
        std::string source(size, '\0');
        if (!std::cin.read(source.data(), static_cast<std::streamsize>(size))) {
            std::cerr << "quillvane_web_reference: a record ends early\n";
            return 1;
        }
        const quillvane::ReverseResult r = quillvane::ReverseAsp(source);
        if (r.ok) {
            std::cout << "ok " << r.bytes.size() << '\n' << r.bytes;
        } else {
            std::cout << "no " << r.line << ' ' << r.column << ' ' << r.message.size() << '\n' << r.message;
        }
    }
    return 0;
}
