// SPDX-License-Identifier: GPL-3.0-or-later
// The program's print job on the largest stories, from print_story's first
// byte to the PDF written by the emulated printer: the wall time of it all,
// the time print_story itself takes (job_ms: the child is back at the menu
// after it, while the PDF is drawn), the file's size and pages, and the peak
// memory of a process that does nothing but this print (peak_MB, its shared
// libraries included) with how much of it the print takes over the same
// process printing an empty story (print_MB).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "largest_print.h"
#include "print_once.h"

namespace kibo::bench {
namespace {

namespace fs = std::filesystem;

// Peak resident memory in MB of kibo_print_story_once printing `which`.
double peak_mb(const std::string& which, const fs::path& folder) {
    return peak_mb_of_print_once({KIBO_PRINT_STORY_ONCE, which, folder.string()}, folder);
}

void BM_PrintStory(benchmark::State& state, Story story, const char* which) {
    const fs::path folder = fs::temp_directory_path() / ("kibo-print-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const double peak = peak_mb(which, folder);
    const double idle = peak_mb("empty", folder);
    PrintBench bench;
    std::string error;
    if (!bench.open(folder.string(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Printed p;
    double job_ms = 0;
    for (auto _ : state) {
        p = bench.print(story);
        job_ms += p.job_ms;
        if (p.report.pdf.empty()) {
            state.SkipWithError("no PDF was written");
            break;
        }
        state.counters["file_MB"] = double(fs::file_size(p.report.pdf)) / 1e6;
        fs::remove(p.report.pdf);
    }
    bench.finish();
    state.counters["pages"] = p.report.pages;
    state.counters["job_ms"] = job_ms / double(state.iterations());
    state.counters["peak_MB"] = peak;
    state.counters["print_MB"] = peak - idle;
    fs::remove_all(folder);
}

// The same stories onto the raw printer, a file emptied after each print: the
// program waits for all of it, as the bytes go out while it sends them.
void BM_PrintStoryRaw(benchmark::State& state, Story story) {
    const fs::path folder = fs::temp_directory_path() / ("kibo-raw-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "printer.prn";
    RawPrintBench bench(file.string());
    double job_ms = 0;
    for (auto _ : state) {
        job_ms += bench.print(story);
        state.PauseTiming();
        state.counters["file_MB"] = double(fs::file_size(file)) / 1e6;
        fs::resize_file(file, 0);
        state.ResumeTiming();
    }
    bench.finish();
    state.counters["job_ms"] = job_ms / double(state.iterations());
    fs::remove_all(folder);
}

BENCHMARK_CAPTURE(BM_PrintStory, largest_big, Story::LARGEST_BIG, "big")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_PrintStory, largest_little, Story::LARGEST_LITTLE, "little")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

BENCHMARK_CAPTURE(BM_PrintStoryRaw, largest_big, Story::LARGEST_BIG)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_PrintStoryRaw, largest_little, Story::LARGEST_LITTLE)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
}  // namespace kibo::bench
