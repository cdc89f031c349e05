// SPDX-License-Identifier: GPL-3.0-or-later
// The screen image scaled by coverage into the window's pixels.
#include "host/sdl/picture_scaler.h"

#include <algorithm>

namespace host::sdl {
namespace {

uint32_t pack(const PixelFormat& f, uint32_t r, uint32_t g, uint32_t b) {
    return f.opaque | (r << f.red_shift) | (g << f.green_shift) | (b << f.blue_shift);
}

// Two colours mixed, `weight` of the first out of FULL_WEIGHT, rounded.
uint32_t pack_mixed(const PixelFormat& f, const pc::cga::Rgb& p, const pc::cga::Rgb& q, uint32_t weight) {
    const uint32_t rest = FULL_WEIGHT - weight;
    const auto channel = [&](uint32_t a, uint32_t b) { return (a * weight + b * rest + FULL_WEIGHT / 2) / FULL_WEIGHT; };
    return pack(f, channel(p.r, q.r), channel(p.g, q.g), channel(p.b, q.b));
}

// Two rows of packed pixels mixed channel by channel, rounded.
void mix_rows(const uint32_t* upper, const uint32_t* lower, uint32_t weight, const PixelFormat& f, size_t count,
              uint32_t* out) {
    const uint32_t rest = FULL_WEIGHT - weight;
    const auto channel = [&](uint32_t a, uint32_t b, unsigned shift) {
        const uint32_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        return (ca * weight + cb * rest + FULL_WEIGHT / 2) / FULL_WEIGHT;
    };
    for (size_t i = 0; i < count; ++i)
        out[i] = pack(f, channel(upper[i], lower[i], f.red_shift), channel(upper[i], lower[i], f.green_shift),
                      channel(upper[i], lower[i], f.blue_shift));
}

// The last screen pixel a window pixel takes anything from.
int last_source(const Tap& t) { return t.weight == FULL_WEIGHT ? t.first : t.first + 1; }

// Enlarging: window pixel i covers screen pixels [i*source/shown, (i+1)*source/shown).
// In units of 1/shown of a screen pixel that is [i*source, (i+1)*source), and
// screen pixel a ends at (a+1)*shown.
Tap cover(int i, int source, int shown) {
    const int64_t start = int64_t(i) * source, end = start + source;
    const int64_t a = start / shown, a_end = (a + 1) * shown;
    if (end <= a_end) return {uint16_t(a), FULL_WEIGHT};
    const int64_t weight = ((a_end - start) * FULL_WEIGHT + source / 2) / source;
    if (weight == 0) return {uint16_t(a + 1), FULL_WEIGHT};
    return {uint16_t(a), uint16_t(weight)};
}

// Making smaller: the two screen pixels nearest the window pixel's centre,
// mixed linearly. The centre is at ((2i+1)*source - shown) / (2*shown).
Tap nearest_two(int i, int source, int shown) {
    const int64_t centre = (2 * int64_t(i) + 1) * source - shown, unit = 2 * int64_t(shown);
    const int64_t a = centre / unit;
    if (a >= source - 1) return {uint16_t(source - 1), FULL_WEIGHT};
    const int64_t towards_next = ((centre % unit) * FULL_WEIGHT + unit / 2) / unit;
    if (towards_next == 0) return {uint16_t(a), FULL_WEIGHT};
    if (towards_next == FULL_WEIGHT) return {uint16_t(a + 1), FULL_WEIGHT};
    return {uint16_t(a), uint16_t(FULL_WEIGHT - towards_next)};
}

// For each screen pixel, the window pixels that take anything of it.
void spans_of(const std::vector<Tap>& taps, int source, std::vector<int>& from, std::vector<int>& to) {
    const int shown = int(taps.size());
    from.assign(size_t(source), shown);
    to.assign(size_t(source), 0);
    for (int i = 0; i < shown; ++i) {
        const Tap& t = taps[size_t(i)];
        for (int s = t.first; s <= last_source(t); ++s) {
            from[size_t(s)] = std::min(from[size_t(s)], i);
            to[size_t(s)] = std::max(to[size_t(s)], i + 1);
        }
    }
}

}  // namespace

std::vector<Tap> coverage_taps(int source, int shown) {
    std::vector<Tap> taps;
    if (source <= 0 || shown <= 0) return taps;
    taps.reserve(size_t(shown));
    for (int i = 0; i < shown; ++i) taps.push_back(shown >= source ? cover(i, source, shown) : nearest_two(i, source, shown));
    return taps;
}

void PictureScaler::resize(int source_w, int source_h, int shown_w, int shown_h) {
    if (source_w == source_w_ && source_h == source_h_ && shown_w == this->shown_w() && shown_h == this->shown_h())
        return;
    source_w_ = source_w;
    source_h_ = source_h;
    x_taps_ = coverage_taps(source_w, shown_w);
    y_taps_ = coverage_taps(source_h, shown_h);
    spans_of(x_taps_, source_w, x_from_, x_to_);
    spans_of(y_taps_, source_h, y_from_, y_to_);
}

Rect PictureScaler::shown_span(const Rect& source) const {
    const int x0 = std::max(source.x, 0), x1 = std::min(source.x + source.w, source_w_);
    const int y0 = std::max(source.y, 0), y1 = std::min(source.y + source.h, source_h_);
    if (x0 >= x1 || y0 >= y1) return {};
    int from_x = shown_w(), to_x = 0, from_y = shown_h(), to_y = 0;
    for (int x = x0; x < x1; ++x) {
        from_x = std::min(from_x, x_from_[size_t(x)]);
        to_x = std::max(to_x, x_to_[size_t(x)]);
    }
    for (int y = y0; y < y1; ++y) {
        from_y = std::min(from_y, y_from_[size_t(y)]);
        to_y = std::max(to_y, y_to_[size_t(y)]);
    }
    if (from_x >= to_x || from_y >= to_y) return {};
    return {from_x, from_y, to_x - from_x, to_y - from_y};
}

// Each screen line that the rows ask for is first scaled across into
// `lines_`, once; a row inside one line is then a copy of it, and a row
// across two lines mixes the two.
void PictureScaler::draw(const pc::cga::IndexedImage& image, const Rect& shown, const PixelFormat& format,
                         uint32_t* origin, size_t pitch) const {
    if (image.width != source_w_ || image.height != source_h_) return;
    const int x0 = std::max(shown.x, 0), x1 = std::min(shown.x + shown.w, shown_w());
    const int y0 = std::max(shown.y, 0), y1 = std::min(shown.y + shown.h, shown_h());
    if (x0 >= x1 || y0 >= y1) return;
    const size_t width = size_t(x1 - x0);
    const int first_line = y_taps_[size_t(y0)].first;
    const int last_line = last_source(y_taps_[size_t(y1 - 1)]);
    lines_.resize(size_t(last_line - first_line + 1) * width);
    for (int line = first_line; line <= last_line; ++line)
        across(image, line, x0, x1, format, &lines_[size_t(line - first_line) * width]);
    for (int y = y0; y < y1; ++y) {
        const Tap& t = y_taps_[size_t(y)];
        const uint32_t* upper = &lines_[size_t(t.first - first_line) * width];
        uint32_t* out = origin + size_t(y) * pitch + size_t(x0);
        if (t.weight == FULL_WEIGHT)
            std::copy(upper, upper + width, out);
        else
            mix_rows(upper, upper + width, t.weight, format, width, out);
    }
}

void PictureScaler::across(const pc::cga::IndexedImage& image, int line, int x0, int x1, const PixelFormat& format,
                           uint32_t* out) const {
    const uint8_t* pixels = &image.pixels[size_t(line) * size_t(source_w_)];
    for (int x = x0; x < x1; ++x) {
        const Tap& t = x_taps_[size_t(x)];
        const pc::cga::Rgb& p = pc::cga::colour_of(pixels[t.first]);
        if (t.weight == FULL_WEIGHT) {
            *out++ = pack(format, p.r, p.g, p.b);
            continue;
        }
        *out++ = pack_mixed(format, p, pc::cga::colour_of(pixels[t.first + 1]), t.weight);
    }
}

}  // namespace host::sdl
