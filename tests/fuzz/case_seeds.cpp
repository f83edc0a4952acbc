// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the fuzzer's seed corpus: the checked-in seeds, and one seed for
// every option set of every conversion case in tests/cases, its options
// packed the way the fuzzer reads them (see the input layout at the top of
// engine_fuzzer.cpp) and the case's input after them.
// With --reverse, the reverse fuzzer's: the checked-in seeds, and the
// source of every case of the way back in tests/cases/reverse that reads no
// file, as a raw input (see the input layout at the top of reverse_fuzzer.cpp).
// Usage: case_seeds [--reverse] OUT_DIR [CHECKED_IN_SEED_DIR]
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/conversion_case.h"
#include "tests/support/reverse_case.h"

namespace {

using quillvane::testing::CaseRun;
using quillvane::testing::ConversionCase;

constexpr std::size_t kMaxName = 15;
constexpr std::size_t kMaxHtml = 4096;

std::string Seed(const ConversionCase& c, const CaseRun& run) {
    const quillvane::ConversionOptions& o = run.options;
    const std::string name = o.string_name.substr(0, kMaxName);
    uint8_t flags = 0;
    if (o.method != quillvane::Method::kAspString) flags |= 1u;
    if (o.preserve_line_breaks) flags |= 2u;
    if (o.strip_whitespace) flags |= 4u;
    if (o.add_delimiters) flags |= 8u;
    if (o.use_default_name) flags |= 16u;
    // Bit 5 clear: the name's bytes are taken as they are.
    flags |= 2u << 6;  // width class 2: the 16-bit value, signed, as it is
    const auto wide =
        static_cast<uint16_t>(static_cast<int16_t>(std::clamp(o.chars_per_line, -32768, 32767)));
    std::string seed;
    seed += static_cast<char>(flags);
    seed += static_cast<char>(wide >> 8);
    seed += static_cast<char>(wide & 0xFF);
    seed += static_cast<char>(name.size());
    seed += '\0';  // answers Yes; no padding or repetition
    seed += '\0';  // the HTML at its own size
    seed += name;
    seed += c.input.substr(0, kMaxHtml);
    return seed;
}

}  // namespace

// The reverse fuzzer's raw input for a case's source: byte 0 bit 7, and bit
// 6 when the case names the variable the fuzzer names.
std::string ReverseSeed(const quillvane::testing::ReverseCase& c) {
    const bool by_name = c.variable.has_value() && *c.variable == "sHTML";
    return std::string(1, static_cast<char>(by_name ? 0xC0 : 0x80)) + c.source;
}

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const bool reverse = argc > 1 && std::string(argv[1]) == "--reverse";
    if (reverse) {
        --argc;
        ++argv;
    }
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "Usage: case_seeds [--reverse] OUT_DIR [CHECKED_IN_SEED_DIR]\n");
        return 2;
    }
    const fs::path out = argv[1];
    std::error_code ec;
    fs::remove_all(out, ec);
    fs::create_directories(out);
    if (argc == 3) {
        // File by file: copying the folder itself with only overwrite_existing
        // copies none of its files. Dot files (.gitattributes) are no seeds.
        std::size_t checked_in = 0;
        for (fs::directory_iterator it(argv[2], ec), end; !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file() || it->path().filename().string().starts_with(".")) continue;
            fs::copy_file(it->path(), out / it->path().filename(), fs::copy_options::overwrite_existing, ec);
            if (ec) break;
            ++checked_in;
        }
        if (ec || checked_in == 0) {
            std::fprintf(stderr, "case_seeds: cannot copy the seeds of %s: %s\n", argv[2],
                         ec ? ec.message().c_str() : "none found");
            return 1;
        }
    }
    if (reverse) {
        const quillvane::testing::ReverseCaseSet& set = quillvane::testing::AllReverseCases();
        for (const std::string& e : set.errors) std::fprintf(stderr, "case_seeds: %s\n", e.c_str());
        std::size_t seeds = 0;
        for (const quillvane::testing::ReverseCase& c : set.cases) {
            if (c.ReadsFiles()) continue;
            const std::string seed = ReverseSeed(c);
            std::ofstream(out / ("case_" + quillvane::testing::TestNameOf(c)), std::ios::binary)
                .write(seed.data(), static_cast<std::streamsize>(seed.size()));
            ++seeds;
        }
        std::printf("case_seeds: %zu seeds from the %zu cases of the way back\n", seeds, set.cases.size());
        return set.errors.empty() && seeds > 0 ? 0 : 1;
    }
    const quillvane::testing::CaseSet& set = quillvane::testing::AllCases();
    for (const std::string& e : set.errors) std::fprintf(stderr, "case_seeds: %s\n", e.c_str());
    std::size_t seeds = 0;
    for (const ConversionCase& c : set.cases) {
        for (const CaseRun& run : c.runs) {
            const std::string seed = Seed(c, run);
            const std::string file = "case_" + quillvane::testing::TestNameOf(c) + "__" + run.Label();
            std::ofstream(out / file, std::ios::binary)
                .write(seed.data(), static_cast<std::streamsize>(seed.size()));
            ++seeds;
        }
    }
    std::printf("case_seeds: %zu seeds from the %zu cases in %s\n", seeds, set.cases.size(),
                quillvane::testing::CasesFolder().c_str());
    return set.errors.empty() && !set.cases.empty() ? 0 : 1;
}
