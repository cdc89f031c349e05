// SPDX-License-Identifier: GPL-3.0-or-later
// The emulated printer on the largest stories: the byte stream of the BIG
// print job of a story buffer full of letters (1,365 lines of 20 big letters,
// 49 pages) and of the LITTLE job (699 lines of 40), from the first byte to
// the PDF written in its folder. Reports the wall time, the file's size and
// pages, the peak memory of a process that does nothing but that print
// (kibo_print_once, its shared libraries included: peak_MB) and how much of
// it the print takes over the same process printing nothing (print_MB).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "devices/printer/dot_matrix_printer.h"
#include "print_once.h"
#include "state/story_state.h"
#include "support/print_streams.h"

namespace devices::printer {
namespace {

namespace fs = std::filesystem;

const std::string TALE =
    "Once upon a time there was a little cat who lived by the sea. Every morning she walked along the "
    "sand and counted the boats, and every evening she told the moon what she had seen. ";

// A story buffer's worth of lines, every cell a letter of the tale.
std::vector<std::string> full_story(size_t stride) {
    const size_t letters = stride - 1;
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t line = 0; line < kibo::STORY_BUFFER_SIZE / stride; ++line) {
        std::string text;
        while (text.size() < letters) text += TALE[at++ % TALE.size()];
        lines.push_back(text);
    }
    return lines;
}

const std::string& big_stream() {
    static const std::string s = testing::image_job(full_story(kibo::BIG_METRICS.line_stride), support::print::stored_ink);
    return s;
}
const std::string& little_stream() {
    static const std::string s = testing::text_job(full_story(kibo::LITTLE_METRICS.line_stride));
    return s;
}

struct Printed {
    int pages = 0;
    uintmax_t bytes = 0;
};

// One job through the device, as the program sends it and ends it.
Printed print(const std::string& stream, const fs::path& folder) {
    PrinterSettings settings;
    settings.folder = folder.string();
    std::string error;
    auto printer = DotMatrixPrinter::open(settings, error);
    for (char c : stream) printer->write(uint8_t(c));
    printer->waiting(0, pc::WaitReason::KeyRead);
    printer->wait_idle();
    const PrintReport done = printer->reports().at(0);
    Printed p{done.pages, fs::file_size(done.pdf)};
    fs::remove(done.pdf);
    return p;
}

// The peak resident memory, in MB, of a process that prints the stream once
// and does nothing else (kibo_print_once, which reports its own).
double peak_mb(const std::string& stream, const fs::path& folder) {
    const std::string stream_file = (folder / "stream.prn").string();
    std::ofstream(stream_file, std::ios::binary) << stream;
    return kibo::bench::peak_mb_of_print_once({KIBO_PRINT_ONCE, stream_file, folder.string()}, folder);
}

void print_story(benchmark::State& state, const std::string& stream) {
    const fs::path folder = fs::temp_directory_path() / ("kibo-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const double peak = peak_mb(stream, folder);
    const double idle = peak_mb(testing::job::FORM_FEED, folder);  // the same process printing nothing
    Printed p;
    for (auto _ : state) p = print(stream, folder);
    state.counters["pages"] = p.pages;
    state.counters["file_MB"] = double(p.bytes) / 1e6;
    state.counters["peak_MB"] = peak;
    state.counters["print_MB"] = peak - idle;
    state.counters["stream_MB"] = double(stream.size()) / 1e6;
    fs::remove_all(folder);
}

void BM_PrintLargestBigStory(benchmark::State& state) { print_story(state, big_stream()); }
void BM_PrintLargestLittleStory(benchmark::State& state) { print_story(state, little_stream()); }

BENCHMARK(BM_PrintLargestBigStory)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_PrintLargestLittleStory)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
}  // namespace devices::printer
