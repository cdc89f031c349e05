// Checks a screenshot of the window against the headless host's screenshot
// of the same screen: the headless picture (one pixel a screen pixel) is
// placed and scaled as the window places and scales it, inside a border of
// the given colour, and the two must agree.
//   window_picture_check HEADLESS.ppm WINDOW.ppm RRGGBB [--centres]
// Every pixel must agree; with --centres, only the middle of each screen
// pixel and the border away from the picture (for a renderer that filters
// the edges its own way). Exit 0 when they agree, 1 when not, 2 on a fault.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "host/sdl/picture_fit.h"
#include "host/sdl/picture_scaler.h"
#include "pc/cga/render.h"

namespace {

using host::sdl::Rect;

struct Image {
    int w = 0, h = 0;
    std::vector<uint32_t> rgb;  // 0xRRGGBB
    uint32_t at(int x, int y) const { return rgb[size_t(y) * size_t(w) + size_t(x)]; }
};

// A binary PPM (P6, 8 bits a channel), as ImageMagick writes it.
std::optional<Image> read_ppm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t at = 0;
    const auto token = [&]() {
        for (;;) {
            while (at < data.size() && std::isspace(static_cast<unsigned char>(data[at]))) ++at;
            if (at < data.size() && data[at] == '#')
                while (at < data.size() && data[at] != '\n') ++at;
            else
                break;
        }
        const size_t start = at;
        while (at < data.size() && !std::isspace(static_cast<unsigned char>(data[at]))) ++at;
        return data.substr(start, at - start);
    };
    if (token() != "P6") return std::nullopt;
    Image image;
    image.w = std::atoi(token().c_str());
    image.h = std::atoi(token().c_str());
    if (token() != "255" || image.w <= 0 || image.h <= 0) return std::nullopt;
    ++at;  // the one blank before the pixels
    const size_t count = size_t(image.w) * size_t(image.h);
    if (data.size() - at < count * 3) return std::nullopt;
    image.rgb.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const auto byte = [&](size_t k) { return uint32_t(static_cast<unsigned char>(data[at + 3 * i + k])); };
        image.rgb[i] = (byte(0) << 16) | (byte(1) << 8) | byte(2);
    }
    return image;
}

uint32_t rgb_of(const pc::cga::Rgb& c) { return (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b; }

// The headless screenshot back in CGA colour numbers.
std::optional<pc::cga::IndexedImage> indexed(const Image& shot) {
    pc::cga::IndexedImage image;
    image.width = shot.w;
    image.height = shot.h;
    for (uint32_t rgb : shot.rgb) {
        int index = -1;
        for (size_t i = 0; i < pc::cga::PALETTE.size(); ++i)
            if (rgb_of(pc::cga::PALETTE[i]) == rgb) index = int(i);
        if (index < 0) return std::nullopt;
        image.pixels.push_back(uint8_t(index));
    }
    return image;
}

// The window as the host should have drawn it.
Image expected_window(const pc::cga::IndexedImage& screen, int w, int h, uint32_t border) {
    Image out;
    out.w = w;
    out.h = h;
    out.rgb.assign(size_t(w) * size_t(h), border);
    const Rect p = host::sdl::fit_picture(w, h);
    host::sdl::PictureScaler scaler;
    scaler.resize(screen.width, screen.height, p.w, p.h);
    scaler.draw(screen, {0, 0, p.w, p.h}, {16, 8, 0, 0}, out.rgb.data() + size_t(p.y) * size_t(w) + size_t(p.x),
                size_t(w));
    return out;
}

int compare_all(const Image& want, const Image& got) {
    size_t wrong = 0;
    int first_x = -1, first_y = -1;
    for (int y = 0; y < got.h; ++y)
        for (int x = 0; x < got.w; ++x)
            if (want.at(x, y) != got.at(x, y) && wrong++ == 0) {
                first_x = x;
                first_y = y;
            }
    if (wrong == 0) return 0;
    std::fprintf(stderr, "%zu of %d pixels differ; the first at %d,%d: %06X, wanted %06X\n", wrong, got.w * got.h,
                 first_x, first_y, got.at(first_x, first_y), want.at(first_x, first_y));
    return 1;
}

int compare_centres(const Image& shot, const Image& got, uint32_t border) {
    const Rect p = host::sdl::fit_picture(got.w, got.h);
    size_t wrong = 0;
    for (int sy = 0; sy < shot.h; ++sy)
        for (int sx = 0; sx < shot.w; ++sx) {
            const int x = p.x + int((2 * int64_t(sx) + 1) * p.w / (2 * shot.w));
            const int y = p.y + int((2 * int64_t(sy) + 1) * p.h / (2 * shot.h));
            if (got.at(x, y) != shot.at(sx, sy) && wrong++ < 3)
                std::fprintf(stderr, "screen pixel %d,%d shows %06X at %d,%d, wanted %06X\n", sx, sy, got.at(x, y), x,
                             y, shot.at(sx, sy));
        }
    for (int y = 0; y < got.h; ++y)
        for (int x = 0; x < got.w; ++x) {
            const bool near_picture = x >= p.x - 1 && x <= p.x + p.w && y >= p.y - 1 && y <= p.y + p.h;
            if (!near_picture && got.at(x, y) != border && wrong++ < 3)
                std::fprintf(stderr, "the border at %d,%d is %06X, wanted %06X\n", x, y, got.at(x, y), border);
        }
    if (wrong > 0) std::fprintf(stderr, "%zu pixels differ\n", wrong);
    return wrong == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s HEADLESS.ppm WINDOW.ppm RRGGBB [--centres]\n", argv[0]);
        return 2;
    }
    const auto shot = read_ppm(argv[1]);
    const auto window = read_ppm(argv[2]);
    if (!shot || !window) {
        std::fprintf(stderr, "cannot read %s\n", !shot ? argv[1] : argv[2]);
        return 2;
    }
    const uint32_t border = uint32_t(std::strtoul(argv[3], nullptr, 16));
    const bool centres = argc > 4 && std::string(argv[4]) == "--centres";
    if (centres) return compare_centres(*shot, *window, border);
    const auto screen = indexed(*shot);
    if (!screen) {
        std::fprintf(stderr, "%s has colours the CGA does not\n", argv[1]);
        return 2;
    }
    return compare_all(expected_window(*screen, window->w, window->h, border), *window);
}
