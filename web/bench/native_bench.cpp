// SPDX-License-Identifier: GPL-3.0-or-later
// The native side of the browser edition's benchmark (web/bench/run.js):
// writes the 490 KB benchmark pages to a folder, then times the native
// engine on each, forward (the window's defaults, every question answered
// Yes) and back (the way back on that code), in one process: the shortest
// of `runs` runs, in milliseconds, one line each:
//   <page> forward <ms> <code bytes>
//   <page> reverse <ms> <bytes written>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/dense_page.h"
#include "bench/sample_page.h"
#include "engine/forward/convert.h"
#include "engine/reverse/reverse.h"

namespace {

template <typename Work>
double Shortest(int runs, Work work) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "Usage: quillvane_web_bench_native FOLDER RUNS\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int runs = std::max(1, std::atoi(argv[2]));
    const std::string sample = quillvane::bench::MakeSamplePage();
    const std::vector<std::pair<std::string, std::string>> pages = {
        {"sample", sample},
        {"sample-one-line", quillvane::bench::ToOneLine(sample)},
        {"dense", quillvane::bench::MakeDensePage()},
    };
    for (const auto& [name, page] : pages) {
        std::ofstream(folder + "/" + name + ".html", std::ios::binary) << page;
        quillvane::Conversion conversion;
        const double forward = Shortest(runs, [&] { conversion = quillvane::Convert(page, {}); });
        quillvane::ReverseResult back;
        const double reverse = Shortest(runs, [&] { back = quillvane::ReverseAsp(conversion.code); });
        if (!back.ok) {
            std::fprintf(stderr, "%s: the way back refused: %s\n", name.c_str(), back.message.c_str());
            return 1;
        }
        std::printf("%s forward %.3f %zu\n", name.c_str(), forward, conversion.code.size());
        std::printf("%s reverse %.3f %zu\n", name.c_str(), reverse, back.bytes.size());
    }
    return 0;
}
