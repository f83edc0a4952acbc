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
#include "tests/support/converted_code.h"

namespace {

using quillvane::CConversionEngine;

// The tests' windowless host: no controls, every question answered Yes, so
// only the conversion itself (and a handful of recorded calls) is measured.
using BenchHost = quillvane::testing::WindowlessHost;

using quillvane::bench::kModes;
using quillvane::bench::Mode;

struct Page {
    const char* name;
    std::string bytes;
};

const std::vector<Page>& Pages() {
    static const std::vector<Page> pages = [] {
        std::string page = quillvane::bench::MakeSamplePage();
        std::string line = quillvane::bench::ToOneLine(page);
        return std::vector<Page>{{"multi_line", std::move(page)},
                                 {"one_line", std::move(line)},
                                 {"dense", quillvane::bench::MakeDensePage()}};
    }();
    return pages;
}

void Convert(benchmark::State& state, const Page* page, Mode mode, int32_t method) {
    BenchHost host;
    host.m_nMethod = method;
    host.m_bUseDefaultName = TRUE;
    host.m_bPreserveLineBreaks = mode.keep_breaks ? TRUE : FALSE;
    host.m_nCharsPerLine = mode.width;
    host.m_bStripWhitespace = mode.strip ? TRUE : FALSE;
    host.m_bAddDelimiters = TRUE;
    host.m_strHtml = page->bytes;
    for (auto _ : state) {
        host.OnConvert();
        benchmark::DoNotOptimize(host.m_strAspCode.data());
        benchmark::ClobberMemory();
    }
    if (host.m_strAspCode.empty()) {
        state.SkipWithError(("conversion stopped: " + host.m_strStatus).c_str());
        return;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(page->bytes.size()));
    state.counters["out/in"] = static_cast<double>(host.m_strAspCode.size()) /
                               static_cast<double>(page->bytes.size());
}

// Baselines: a fresh copy of the bytes, and a copy into a string whose
// buffer is already big enough.
void CopyString(benchmark::State& state, const Page* page) {
    for (auto _ : state) {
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
        target.clear();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(page->bytes.size()));
}

void RegisterAll() {
    for (const Page& page : Pages()) {
        const std::string prefix = std::string(page.name) + "/";
        benchmark::RegisterBenchmark((prefix + "baseline/string_copy").c_str(), CopyString, &page);
        benchmark::RegisterBenchmark((prefix + "baseline/copy_reserved").c_str(), CopyIntoReserved, &page);
        for (const Mode& mode : kModes) {
            for (int32_t method : {0, 1}) {
                const std::string name =
                    prefix + mode.name + (method == 0 ? "/asp_string" : "/response_write");
                benchmark::RegisterBenchmark(name.c_str(), Convert, &page, mode, method);
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
