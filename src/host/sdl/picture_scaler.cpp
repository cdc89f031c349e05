// The screen image scaled by coverage into the window's pixels.
#include "host/sdl/picture_scaler.h"

#include <algorithm>

namespace host::sdl {
namespace {

// A colour with each channel in 1/FULL_WEIGHT steps, between mixing and packing.
struct Wide {
    uint32_t r = 0, g = 0, b = 0;
};

Wide wide(const pc::cga::Rgb& c) { return {uint32_t(c.r) * FULL_WEIGHT, uint32_t(c.g) * FULL_WEIGHT, uint32_t(c.b) * FULL_WEIGHT}; }

Wide mix(const pc::cga::Rgb& p, const pc::cga::Rgb& q, uint32_t weight) {
    const uint32_t rest = FULL_WEIGHT - weight;
    return {p.r * weight + q.r * rest, p.g * weight + q.g * rest, p.b * weight + q.b * rest};
}

uint32_t pack(const PixelFormat& f, uint32_t r, uint32_t g, uint32_t b) {
    return f.opaque | (r << f.red_shift) | (g << f.green_shift) | (b << f.blue_shift);
}

// Two wide colours mixed and brought back to 8 bits a channel, rounded.
uint32_t pack_mixed(const PixelFormat& f, const Wide& p, const Wide& q, uint32_t weight) {
    constexpr uint32_t ROUND = FULL_WEIGHT * FULL_WEIGHT / 2;
    const uint32_t rest = FULL_WEIGHT - weight;
    const auto channel = [&](uint32_t a, uint32_t b) { return (a * weight + b * rest + ROUND) / (FULL_WEIGHT * FULL_WEIGHT); };
    return pack(f, channel(p.r, q.r), channel(p.g, q.g), channel(p.b, q.b));
}

const pc::cga::Rgb& colour_of(uint8_t index) { return pc::cga::PALETTE[index & 15]; }

// One screen line's pixels across the window column `x` takes.
Wide across(const uint8_t* line, const Tap& t) {
    const pc::cga::Rgb& p = colour_of(line[t.first]);
    if (t.weight == FULL_WEIGHT) return wide(p);
    return mix(p, colour_of(line[t.first + 1]), t.weight);
}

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
        const int last = t.weight == FULL_WEIGHT ? t.first : t.first + 1;
        for (int s = t.first; s <= last; ++s) {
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

void PictureScaler::draw(const pc::cga::IndexedImage& image, const Rect& shown, const PixelFormat& format,
                         uint32_t* origin, size_t pitch) const {
    if (image.width != source_w_ || image.height != source_h_) return;
    std::array<uint32_t, 16> packed{};
    for (size_t i = 0; i < packed.size(); ++i) {
        const pc::cga::Rgb& c = pc::cga::PALETTE[i];
        packed[i] = pack(format, c.r, c.g, c.b);
    }
    const int x0 = std::max(shown.x, 0), x1 = std::min(shown.x + shown.w, shown_w());
    const int y0 = std::max(shown.y, 0), y1 = std::min(shown.y + shown.h, shown_h());
    const size_t width = size_t(source_w_);
    for (int y = y0; y < y1; ++y) {
        const Tap& ty = y_taps_[size_t(y)];
        const uint8_t* line = &image.pixels[ty.first * width];
        const uint8_t* next = ty.weight == FULL_WEIGHT ? line : line + width;
        uint32_t* out = origin + size_t(y) * pitch;
        for (int x = x0; x < x1; ++x) {
            const Tap& tx = x_taps_[size_t(x)];
            if (tx.weight == FULL_WEIGHT && ty.weight == FULL_WEIGHT) {
                out[x] = packed[line[tx.first] & 15];
                continue;
            }
            out[x] = pack_mixed(format, across(line, tx), across(next, tx), ty.weight);
        }
    }
}

}  // namespace host::sdl
