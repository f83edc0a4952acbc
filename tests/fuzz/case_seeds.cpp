// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the fuzzer's seed corpus: the checked-in seeds, and one seed for
// every conversion case in tests/cases, its options packed the way the
// fuzzer reads them (see the input layout at the top of engine_fuzzer.cpp)
// and its input after them.
// Usage: case_seeds OUT_DIR [CHECKED_IN_SEED_DIR]
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/conversion_case.h"

namespace {

using quillvane::testing::ConversionCase;

constexpr std::size_t kMaxName = 15;
constexpr std::size_t kMaxHtml = 4096;

std::string Seed(const ConversionCase& c) {
    const bool keep_breaks = !c.width.has_value();
    const std::string name =
        c.custom_name.value_or(c.ignored_name.value_or("")).substr(0, kMaxName);
    uint8_t flags = 0;
    if (c.method == 1) flags |= 1u;
    if (keep_breaks) flags |= 2u;
    if (c.strip || c.ignored_strip) flags |= 4u;
    if (c.delimiters) flags |= 8u;
    if (!c.custom_name) flags |= 16u;
    // Bit 5 clear: the name's bytes are taken as they are.
    flags |= 2u << 6;  // width class 2: the 16-bit value, signed, as it is
    const int32_t width = c.width.value_or(c.ignored_width.value_or(0));
    const auto wide = static_cast<uint16_t>(static_cast<int16_t>(std::clamp(width, -32768, 32767)));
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

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "Usage: case_seeds OUT_DIR [CHECKED_IN_SEED_DIR]\n");
        return 2;
    }
    const fs::path out = argv[1];
    std::error_code ec;
    fs::remove_all(out, ec);
    fs::create_directories(out);
    if (argc == 3) {
        fs::copy(argv[2], out, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            std::fprintf(stderr, "case_seeds: cannot copy %s: %s\n", argv[2], ec.message().c_str());
            return 1;
        }
    }
    const quillvane::testing::CaseSet& set = quillvane::testing::AllCases();
    for (const std::string& e : set.errors) std::fprintf(stderr, "case_seeds: %s\n", e.c_str());
    for (const ConversionCase& c : set.cases) {
        const std::string seed = Seed(c);
        std::ofstream(out / ("case_" + quillvane::testing::TestNameOf(c)), std::ios::binary)
            .write(seed.data(), static_cast<std::streamsize>(seed.size()));
    }
    std::printf("case_seeds: %zu seeds from %s\n", set.cases.size(),
                quillvane::testing::CasesFolder().c_str());
    return set.errors.empty() && !set.cases.empty() ? 0 : 1;
}
