// SPDX-License-Identifier: GPL-3.0-or-later
// Throughput of the reverse engine on the code the conversion makes of the
// 490 KB page (and of the same page as one line), in every mode, next to a
// plain copy of the same code. Bytes processed are the code's bytes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/conversion_modes.h"
#include "bench/sample_page.h"
#include "engine/reverse/reverse.h"
#include "tests/support/converted_code.h"

namespace {

using quillvane::bench::kModes;
using quillvane::bench::Mode;

struct Code {
    std::string name;
    std::string bytes;
};

// The page as people build it by hand: one "s = s & ..." line per line of
// markup, quotes doubled, and the page written at the end.
std::string HandWritten(const std::string& page) {
    std::string code = "<%\r\nDim s\r\ns = \"\"\r\n";
    std::size_t start = 0;
    while (start < page.size()) {
        std::size_t end = page.find("\r\n", start);
        if (end == std::string::npos) end = page.size();
        code += "s = s & \"";
        for (std::size_t i = start; i < end; ++i) {
            if (page[i] == '"') code += '"';
            code += page[i];
            if (page[i] == '%' && i + 1 < end && page[i + 1] == '>') code += "\" & \"";
        }
        code += "\" & vbCrLf\r\n";
        start = end + 2;
    }
    return code + "Response.Write s\r\n%>";
}

// A page that the interpreter runs (the bar: under 100 ms): a table of
// 10,000 rows from a loop, with an If, an array and a function in each.
std::string LoopPage() {
    return "<% Option Explicit\r\nDim i, aNames\r\naNames = Array(\"Ann\", \"Bob\", \"Cy\")\r\n%><table>\r\n"
           "<% For i = 1 To 10000 %><tr class=\"<% If i Mod 2 = 0 Then %>even<% Else %>odd<% End If %>\">"
           "<td><%= i %></td><td><%= UCase(aNames(i Mod 3)) & Space(1) & FormatNumber(i / 7) %></td></tr>\r\n"
           "<% Next %></table>\r\n";
}

// The forward conversion's code for each page, mode and method.
const std::vector<Code>& Codes() {
    static const std::vector<Code> codes = [] {
        const std::string page = quillvane::bench::MakeSamplePage();
        const std::string line = quillvane::bench::ToOneLine(page);
        std::vector<Code> all;
        for (const auto& [page_name, html] : {std::pair{"multi_line", &page}, std::pair{"one_line", &line}}) {
            for (const Mode& mode : kModes) {
                for (const quillvane::Method method : {quillvane::Method::kAspString, quillvane::Method::kResponseWrite}) {
                    quillvane::ConversionOptions options;
                    options.method = method;
                    options.preserve_line_breaks = mode.keep_breaks;
                    options.chars_per_line = mode.width;
                    options.strip_whitespace = mode.strip;
                    all.push_back({std::string(page_name) + "/" + mode.name +
                                       (method == quillvane::Method::kAspString ? "/asp_string" : "/response_write"),
                                   quillvane::testing::ConvertedCode(*html, options)});
                }
            }
        }
        all.push_back({"multi_line/hand_written", HandWritten(page)});
        all.push_back({"interpreted/loop_10000", LoopPage()});
        return all;
    }();
    return codes;
}

void Reverse(benchmark::State& state, const Code* code) {
    std::size_t written = 0;
    for (auto _ : state) {
        const quillvane::ReverseResult result = quillvane::ReverseAsp(code->bytes);
        if (!result.ok) {
            state.SkipWithError(("refused: " + result.message).c_str());
            return;
        }
        written = result.bytes.size();
        benchmark::DoNotOptimize(result.bytes.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(code->bytes.size()));
    state.counters["code_bytes"] = static_cast<double>(code->bytes.size());
    state.counters["out/in"] = static_cast<double>(written) / static_cast<double>(code->bytes.size());
}

// Baseline: a fresh copy of the same code.
void CopyCode(benchmark::State& state, const Code* code) {
    for (auto _ : state) {
        std::string copy(code->bytes);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(code->bytes.size()));
}

void RegisterAll() {
    for (const Code& code : Codes()) {
        benchmark::RegisterBenchmark(("reverse/" + code.name).c_str(), Reverse, &code);
    }
    // The largest code, copied.
    const Code* largest = &Codes().front();
    for (const Code& code : Codes()) {
        if (code.bytes.size() > largest->bytes.size()) largest = &code;
    }
    benchmark::RegisterBenchmark(("baseline/string_copy/" + largest->name).c_str(), CopyCode, largest);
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
