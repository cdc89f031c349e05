// SPDX-License-Identifier: GPL-3.0-or-later
// A save of the largest stories onto the computer's files, in a folder of
// the benchmark's own: wall time, syncs included.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "largest_save.h"

namespace kibo::bench {
namespace {

void save_largest(benchmark::State& state, Story story) {
    std::string folder = (std::filesystem::temp_directory_path() / "kibo-save-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    SaveBench bench(folder, story);
    for (auto _ : state) {
        if (!bench.save()) state.SkipWithError("the save failed");
    }
    std::filesystem::remove_all(folder);
}

void BM_SaveLargestBigStory(benchmark::State& state) { save_largest(state, Story::LARGEST_BIG); }
void BM_SaveLargestLittleStory(benchmark::State& state) { save_largest(state, Story::LARGEST_LITTLE); }
BENCHMARK(BM_SaveLargestBigStory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLargestLittleStory)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kibo::bench
