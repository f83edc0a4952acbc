// SPDX-License-Identifier: GPL-3.0-or-later
// Throughput of the conversion engine on a 490 KB page, on the same page as
// one line, and on the 490 KB dense page (quotes, "%>", tabs and spaces
// between tags every few bytes), in every mode, next to a plain copy of the
// same bytes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/conversion_modes.h"
#include "bench/dense_page.h"
#include "bench/sample_page.h"
#include "engine/forward/convert.h"

namespace {

using quillvane::bench::kModes;
using quillvane::bench::Mode;

struct Page {
    const char* name;
    std::string bytes;
};

// Built on the first call and kept until the process ends. The registered benchmarks hold pointers
// into this vector, so it must not be changed or made local.
const std::vector<Page>& Pages() {
    static const std::vector<Page> pages = [] {
        std::string page = quillvane::bench::MakeSamplePage();
        // Has to come before `page` is moved from in the return below.
        std::string line = quillvane::bench::ToOneLine(page);
        return std::vector<Page>{{"multi_line", std::move(page)},
                                 {"one_line", std::move(line)},
                                 {"dense", quillvane::bench::MakeDensePage()}};
    }();
    return pages;
}

void Convert(benchmark::State& state, const Page* page, Mode mode, quillvane::Method method) {
    const quillvane::ConversionOptions options{.method = method,
                                               .preserve_line_breaks = mode.keep_breaks,
                                               .chars_per_line = mode.width,
                                               .strip_whitespace = mode.strip};
    // Lives outside the loop so that the last outcome and sizes can be read after it. Each
    // assignment also lets go of the previous result, and that cost is part of the measured time.
    quillvane::Conversion result;
    for (auto _ : state) {
        result = quillvane::Convert(page->bytes, options);
        // Together with ClobberMemory, this makes the compiler treat the output as used, so the
        // conversion cannot be optimised away.
        benchmark::DoNotOptimize(result.code.data());
        benchmark::ClobberMemory();
    }
    // A stopped conversion is reported as an error and gets no throughput figure, since its time
    // would not stand for the whole page.
    if (result.outcome != quillvane::ConversionOutcome::kDone) {
        state.SkipWithError(("conversion stopped: " + result.status).c_str());
        return;
    }
    // Counts the input bytes, as the copy baselines do, so the rates can be set side by side.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(page->bytes.size()));
    // Growth of the text: 490,000 bytes in and 735,000 out would show as 1.5.
    state.counters["out/in"] = static_cast<double>(result.code.size()) /
                               static_cast<double>(page->bytes.size());
}

// Baselines: a fresh copy of the bytes, and a copy into a string whose
// buffer is already big enough.
void CopyString(benchmark::State& state, const Page* page) {
    for (auto _ : state) {
        // Allocates and frees a buffer in each iteration, unlike CopyIntoReserved.
        std::string copy(page->bytes);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(page->bytes.size()));
}

void CopyIntoReserved(benchmark::State& state, const Page* page) {
    std::string target;
    target.reserve(page->bytes.size());
    for (auto _ : state) {
        target.assign(page->bytes.data(), page->bytes.size());  // fits: a memcpy, no allocation
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
        // Leaves the capacity alone, so the next assign again finds room.
        target.clear();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(page->bytes.size()));
}

// Names read page/mode/method, such as "dense/width75/asp_string", so a filter can pick out one
// part. Each page gets two baselines and ten conversions (five modes by two methods), which makes
// 36 benchmarks for the three pages.
void RegisterAll() {
    for (const Page& page : Pages()) {
        const std::string prefix = std::string(page.name) + "/";
        benchmark::RegisterBenchmark((prefix + "baseline/string_copy").c_str(), CopyString, &page);
        benchmark::RegisterBenchmark((prefix + "baseline/copy_reserved").c_str(), CopyIntoReserved, &page);
        for (const Mode& mode : kModes) {
            for (const quillvane::Method method : {quillvane::Method::kAspString, quillvane::Method::kResponseWrite}) {
                const std::string name =
                    prefix + mode.name + (method == quillvane::Method::kAspString ? "/asp_string" : "/response_write");
                // The page goes by address, which the static vector keeps valid; mode and method
                // go by value.
                benchmark::RegisterBenchmark(name.c_str(), Convert, &page, mode, method);
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before RunSpecifiedBenchmarks, which runs only what is registered by then.
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    // Initialize has taken the library's own flags out of argv, so whatever is left is a mistake
    // and ends the run with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
