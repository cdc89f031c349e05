// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's slowest operations on the largest stories that stay below the
// full mark: laying a story out from run form, the letter-size switch, and a
// letter typed at the start. Each also reports its time as a multiple of one
// copy of the whole story buffer (x_memcpy), measured in the same run.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>

#include "editor/engine.h"
#include "editor/redraw_story.h"
#include "editor/story_buffer.h"
#include "pc/bios/video.h"
#include "pc/machine.h"
#include "state/data_area.h"

namespace kibo {
namespace {

using Clock = std::chrono::steady_clock;

double memcpy_ns() {
    static const double ns = [] {
        static std::array<uint8_t, STORY_BUFFER_SIZE> from{}, to{};
        for (size_t i = 0; i < from.size(); ++i) from[i] = uint8_t(i);
        constexpr int ROUNDS = 20000;
        const auto start = Clock::now();
        for (int i = 0; i < ROUNDS; ++i) {
            std::memcpy(to.data(), from.data(), to.size());
            benchmark::DoNotOptimize(to.data());
            benchmark::ClobberMemory();
            from[size_t(i) % from.size()] ^= 1;
        }
        return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / ROUNDS;
    }();
    return ns;
}

const LayoutMetrics& metrics_of(LetterSize size) { return size == LetterSize::BIG ? BIG_METRICS : LITTLE_METRICS; }

struct Editor {
    pc::Machine m{nullptr};
    std::unique_ptr<DataArea> d = std::make_unique<DataArea>(m);

    void use_size(LetterSize size) {
        set_letter_size(*d, size);
        pc::bios::set_video_mode(m, size == LetterSize::BIG ? pc::bios::MODE_GRAPHICS : pc::bios::MODE_TEXT_40);
    }
    void put_run(const std::string& run) {
        clear_story(*d);
        std::memcpy(d->story.buffer.data(), run.data(), run.size());
    }
};

// One-word paragraphs, as many as stay below the full mark: each takes a line.
// The word length makes the layout shift the most: a long rest of the story
// moved for every cell that pads a paragraph.
std::string worst_paragraphs(LetterSize size) {
    const LayoutMetrics& lm = metrics_of(size);
    const int word = lm.line_columns / 2;
    const int paragraphs = (FULL_MARK - 1) / lm.line_stride;
    std::string run;
    for (int p = 0; p < paragraphs; ++p) {
        run.append(size_t(word), 'W');
        run += char(PARAGRAPH_END);
    }
    return run;
}

// Words of a full line each with a blank in the spill cell: the laid-out
// story is one run from its first cell to its last, which a letter typed at
// the start shifts again and again as every line wraps anew.
std::string one_run(LetterSize size, int lines) {
    const LayoutMetrics& lm = metrics_of(size);
    std::string run;
    for (int k = 0; k < lines; ++k) {
        run.append(lm.line_columns, char('A' + k % 26));
        run += ' ';
    }
    return run;
}

// Runs `operation` once as the iteration's manual time, added to `total_ns`,
// and returns what it returned.
template <class Operation>
auto timed(benchmark::State& state, double& total_ns, Operation operation) {
    const auto start = Clock::now();
    const auto result = operation();
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    state.SetIterationTime(ns / 1e9);
    total_ns += ns;
    return result;
}

void report(benchmark::State& state, double total_ns) {
    state.counters["x_memcpy"] = total_ns / double(state.iterations()) / memcpy_ns();
}

void BM_LayoutFromRunForm(benchmark::State& state, LetterSize size) {
    Editor e;
    e.use_size(size);
    const std::string run = worst_paragraphs(size);
    double total_ns = 0;
    for (auto _ : state) {
        e.put_run(run);
        const EditResult result = timed(state, total_ns, [&] { return redraw_story(*e.d); });
        if (result != EditResult::DONE) state.SkipWithError("the story filled the buffer");
    }
    state.counters["high_water"] = e.d->engine.high_water;
    report(state, total_ns);
}

// F3 on a story laid out in `from`: the worst story of `story_size`.
void BM_SwitchLetterSize(benchmark::State& state, LetterSize from, LetterSize story_size) {
    Editor e;
    e.use_size(from);
    e.put_run(worst_paragraphs(story_size));
    if (redraw_story(*e.d) != EditResult::DONE) state.SkipWithError("the story filled the buffer");
    const auto laid_out = e.d->story.buffer;
    double total_ns = 0;
    EditResult result = EditResult::DONE;
    for (auto _ : state) {
        e.use_size(from);
        e.d->story.buffer = laid_out;
        result = timed(state, total_ns, [&] { return switch_letter_size(*e.d); });
    }
    state.counters["filled"] = result == EditResult::FULL ? 1 : 0;
    report(state, total_ns);
}

// A letter typed at the start of a story laid out as `run`.
void type_at_start(benchmark::State& state, LetterSize size, const std::string& run) {
    Editor e;
    e.use_size(size);
    e.put_run(run);
    if (redraw_story(*e.d) != EditResult::DONE) state.SkipWithError("the story filled the buffer");
    const auto laid_out = e.d->story.buffer;
    double total_ns = 0;
    for (auto _ : state) {
        e.d->story.buffer = laid_out;
        e.d->story.cursor_index = 0;
        e.d->story.screen_top = 0;
        e.d->story.insert_mode = true;
        const EditResult result = timed(state, total_ns, [&] { return type_character(*e.d, 'X'); });
        if (result != EditResult::DONE) state.SkipWithError("the letter filled the buffer");
    }
    state.counters["high_water"] = e.d->engine.high_water;
    report(state, total_ns);
}

void BM_TypeAtStartOfParagraphs(benchmark::State& state, LetterSize size) {
    type_at_start(state, size, worst_paragraphs(size));
}

// The most lines of one run for which the letter typed at the start still
// leaves the buffer below the full mark.
int longest_one_run(LetterSize size) {
    int low = 1, high = FULL_MARK / metrics_of(size).line_stride;
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        Editor e;
        e.use_size(size);
        e.put_run(one_run(size, mid));
        bool fits = redraw_story(*e.d) == EditResult::DONE;
        if (fits) {
            e.d->story.insert_mode = true;
            fits = type_character(*e.d, 'X') == EditResult::DONE;
        }
        if (fits) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return low;
}

void BM_TypeAtStartOfOneRun(benchmark::State& state, LetterSize size) {
    static const int big = longest_one_run(LetterSize::BIG);
    static const int little = longest_one_run(LetterSize::LITTLE);
    const int lines = size == LetterSize::BIG ? big : little;
    state.counters["lines"] = lines;
    type_at_start(state, size, one_run(size, lines));
}

// A letter typed at the end of the largest story: the engine notes the
// letter's place among all the story's codes before every edit, so that a key
// that fills the buffer can be taken back.
void BM_TypeAtEndOfParagraphs(benchmark::State& state, LetterSize size) {
    Editor e;
    e.use_size(size);
    const std::string run = worst_paragraphs(size);
    e.put_run(run);
    if (redraw_story(*e.d) != EditResult::DONE) state.SkipWithError("the story filled the buffer");
    const auto laid_out = e.d->story.buffer;
    const uint16_t end = uint16_t((FULL_MARK - 1) / e.d->story.metrics.line_stride * e.d->story.metrics.line_stride);
    double total_ns = 0;
    for (auto _ : state) {
        e.d->story.buffer = laid_out;
        e.d->story.cursor_index = end;
        e.d->story.screen_top = uint16_t(end - end % e.d->story.metrics.line_stride);
        e.d->story.insert_mode = true;
        const EditResult result = timed(state, total_ns, [&] { return type_character(*e.d, 'X'); });
        if (result != EditResult::DONE) state.SkipWithError("the letter filled the buffer");
    }
    report(state, total_ns);
}

// What a full buffer adds before the save: the check that the story, as it
// stood before the filling key, would open again (a layout without drawing).
void BM_CheckThatTheStoryOpensAgain(benchmark::State& state, LetterSize size) {
    Editor e;
    e.use_size(size);
    const std::string run = worst_paragraphs(size);
    double total_ns = 0;
    for (auto _ : state) {
        e.put_run(run);
        const bool fits = timed(state, total_ns, [&] { return lays_out_below_full_mark(*e.d); });
        if (!fits) state.SkipWithError("the story does not fit");
    }
    report(state, total_ns);
}

void BM_MemcpyOfTheBuffer(benchmark::State& state) {
    std::array<uint8_t, STORY_BUFFER_SIZE> from{}, to{};
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_MemcpyOfTheBuffer);
BENCHMARK_CAPTURE(BM_LayoutFromRunForm, big, LetterSize::BIG)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LayoutFromRunForm, little, LetterSize::LITTLE)->UseManualTime()->Unit(benchmark::kMillisecond);
// The worst BIG story does not fit in LITTLE: that switch ends full.
BENCHMARK_CAPTURE(BM_SwitchLetterSize, big_to_little_fills, LetterSize::BIG, LetterSize::BIG)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SwitchLetterSize, big_to_little, LetterSize::BIG, LetterSize::LITTLE)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SwitchLetterSize, little_to_big, LetterSize::LITTLE, LetterSize::LITTLE)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TypeAtStartOfParagraphs, big, LetterSize::BIG)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TypeAtStartOfParagraphs, little, LetterSize::LITTLE)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TypeAtStartOfOneRun, big, LetterSize::BIG)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TypeAtEndOfParagraphs, big, LetterSize::BIG)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TypeAtEndOfParagraphs, little, LetterSize::LITTLE)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CheckThatTheStoryOpensAgain, big, LetterSize::BIG)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckThatTheStoryOpensAgain, little, LetterSize::LITTLE)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TypeAtStartOfOneRun, little, LetterSize::LITTLE)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kibo

BENCHMARK_MAIN();
