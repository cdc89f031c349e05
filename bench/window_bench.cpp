// SPDX-License-Identifier: GPL-3.0-or-later
// The window's drawing on the CPU: the whole screen scaled into the picture
// of the default window and of a full HD screen (what a screen change, a
// resize or full screen costs), one text cell (what a cursor blink costs),
// and finding what changed between two screens.
#include <benchmark/benchmark.h>

#include <vector>

#include "host/sdl/changed_regions.h"
#include "host/sdl/picture_fit.h"
#include "host/sdl/picture_scaler.h"

namespace host::sdl {
namespace {

pc::cga::IndexedImage screen() {
    pc::cga::IndexedImage image;
    image.width = 320;
    image.height = 200;
    image.pixels.resize(320 * 200);
    for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = uint8_t((i * 7 + i / 320 * 3) % 16);
    return image;
}

void draw(benchmark::State& state, int window_w, int window_h, Rect part) {
    const pc::cga::IndexedImage image = screen();
    const Rect p = fit_picture(window_w, window_h);
    PictureScaler scaler;
    scaler.resize(320, 200, p.w, p.h);
    std::vector<uint32_t> pixels(size_t(p.w) * size_t(p.h));
    const Rect shown = part.empty() ? Rect{0, 0, p.w, p.h} : scaler.shown_span(part);
    for (auto _ : state) {
        scaler.draw(image, shown, {}, pixels.data(), size_t(p.w));
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["window_pixels"] = double(shown.w * shown.h);
}

void BM_WholeScreen_960x720(benchmark::State& state) { draw(state, 960, 720, {}); }
void BM_WholeScreen_1920x1080(benchmark::State& state) { draw(state, 1920, 1080, {}); }
void BM_CursorCell_960x720(benchmark::State& state) { draw(state, 960, 720, {40, 30, 8, 2}); }

void BM_ChangedRegions_OneCell(benchmark::State& state) {
    const pc::cga::IndexedImage before = screen();
    pc::cga::IndexedImage after = before;
    after.pixels[30 * 320 + 40] ^= 1;
    for (auto _ : state) benchmark::DoNotOptimize(changed_regions(before, after));
}

BENCHMARK(BM_WholeScreen_960x720)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeScreen_1920x1080)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CursorCell_960x720)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChangedRegions_OneCell)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace host::sdl
