// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison that window_watch makes.
#include "support/picture_compare.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "host/sdl/picture_fit.h"
#include "host/sdl/picture_scaler.h"
#include "pc/cga/render.h"

namespace kibo::testing {
namespace {

using host::sdl::Rect;

// These helpers judge whether a window picture shows a headless screenshot. In the strict mode the
// screenshot is turned back into palette indices, scaled by the host's own fitting and scaling
// code into a bordered image as large as the window, and compared pixel by pixel. In the centres
// mode nothing is rebuilt: one window pixel is sampled for each screenshot pixel, then the border
// is checked. Both modes describe the mismatches in a text the caller supplies. Images reach and
// leave this code as binary PPM files.
uint32_t rgb_of(const pc::cga::Rgb& c) {
    return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | uint32_t{c.b};
}

// The headless screenshot back in CGA colour numbers.
std::optional<pc::cga::IndexedImage> indexed(const Image& shot) {
    pc::cga::IndexedImage image;
    image.width = shot.w;
    image.height = shot.h;
    for (uint32_t rgb : shot.rgb) {
        std::optional<uint8_t> index;
        for (size_t i = 0; i < pc::cga::PALETTE.size(); ++i)
            if (rgb_of(pc::cga::PALETTE[i]) == rgb) index = static_cast<uint8_t>(i);
        if (!index) return std::nullopt;
        image.pixels.push_back(*index);
    }
    return image;
}

// The window as the host should have drawn it.
Image expected_window(const pc::cga::IndexedImage& screen, int w, int h, uint32_t border) {
    Image out;
    out.w = w;
    out.h = h;
    // The whole window starts as border and the scaler then draws over the picture's rectangle, so
    // whatever it leaves untouched is expected to be border.
    out.rgb.assign(static_cast<size_t>(w) * static_cast<size_t>(h), border);
    const Rect p = host::sdl::fit_picture(w, h);
    host::sdl::PictureScaler scaler;
    scaler.resize(screen.width, screen.height, p.w, p.h);
    // The target pointer is the picture's top-left pixel inside the window, and the last argument
    // is the window's row length, not the picture's. In a window 800 wide with the picture at
    // 40,20, drawing starts at index 20 * 800 + 40 = 16040.
    scaler.draw(screen, {0, 0, p.w, p.h}, {16, 8, 0, 0},
                out.rgb.data() + static_cast<size_t>(p.y) * static_cast<size_t>(w) + static_cast<size_t>(p.x),
                static_cast<size_t>(w));
    return out;
}

std::string hex(uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "%06X", rgb);
    return text;
}

// Both images must have the same size, since `want` is read at the coordinates of `got`;
// expected_window builds it that way. `wrong` grows only on a mismatch, so the position is kept
// for the first one alone.
bool all_agree(const Image& want, const Image& got, std::string& why) {
    size_t wrong = 0;
    int first_x = -1, first_y = -1;
    for (int y = 0; y < got.h; ++y)
        for (int x = 0; x < got.w; ++x)
            if (want.at(x, y) != got.at(x, y) && wrong++ == 0) {
                first_x = x;
                first_y = y;
            }
    if (wrong == 0) return true;
    why = std::to_string(wrong) + " of " + std::to_string(got.w * got.h) + " pixels differ; the first at " +
          std::to_string(first_x) + "," + std::to_string(first_y) + ": " + hex(got.at(first_x, first_y)) +
          ", wanted " + hex(want.at(first_x, first_y));
    return false;
}

bool centres_agree(const Image& shot, const Image& got, uint32_t border, std::string& why) {
    const Rect p = host::sdl::fit_picture(got.w, got.h);
    size_t wrong = 0;
    // Spells out the first three mismatches but counts them all, so a wholly wrong picture still
    // gives a short message.
    const auto note = [&](const std::string& what) {
        if (wrong++ < 3) why += what + "; ";
    };
    for (int sy = 0; sy < shot.h; ++sy)
        for (int sx = 0; sx < shot.w; ++sx) {
            // The middle of screen pixel sx lies (2 * sx + 1) / (2 * shot.w) of the way across the
            // picture. With 320 pixels shown 960 wide, sx 0 gives 960 / 640 = 1 and sx 1 gives
            // 2880 / 640 = 4, the middle columns of 0-2 and 3-5.
            const int x = p.x + static_cast<int>((2 * int64_t{sx} + 1) * p.w / (2 * shot.w));
            const int y = p.y + static_cast<int>((2 * int64_t{sy} + 1) * p.h / (2 * shot.h));
            if (got.at(x, y) != shot.at(sx, sy))
                note("screen pixel " + std::to_string(sx) + "," + std::to_string(sy) + " shows " + hex(got.at(x, y)) +
                     ", wanted " + hex(shot.at(sx, sy)));
        }
    for (int y = 0; y < got.h; ++y)
        for (int x = 0; x < got.w; ++x) {
            // Leaves out the picture and a ring one pixel wide around it, where a filtering
            // renderer may mix picture and border; p.x + p.w is already the first column past the
            // picture.
            const bool near_picture = x >= p.x - 1 && x <= p.x + p.w && y >= p.y - 1 && y <= p.y + p.h;
            if (!near_picture && got.at(x, y) != border)
                note("the border at " + std::to_string(x) + "," + std::to_string(y) + " is " + hex(got.at(x, y)) +
                     ", wanted " + hex(border));
        }
    if (wrong > 0) why += std::to_string(wrong) + " pixels differ";
    return wrong == 0;
}

}  // namespace

std::optional<Image> read_ppm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t at = 0;
    // Gives the next word of the header, skipping blanks and # comments in any mixture before it,
    // and an empty string at the end of the data. A file that cannot be opened therefore fails the
    // P6 test.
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
    // Just one is skipped, because the first pixel byte may itself have the value of a blank.
    ++at;  // the one blank before the pixels
    const size_t count = static_cast<size_t>(image.w) * static_cast<size_t>(image.h);
    if (data.size() - at < count * 3) return std::nullopt;
    image.rgb.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const auto byte = [&](size_t k) { return uint32_t{static_cast<unsigned char>(data[at + 3 * i + k])}; };
        image.rgb[i] = (byte(0) << 16) | (byte(1) << 8) | byte(2);
    }
    return image;
}

bool write_ppm(const std::string& path, const Image& image) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << image.w << ' ' << image.h << "\n255\n";
    for (uint32_t rgb : image.rgb) {
        const char bytes[3] = {static_cast<char>((rgb >> 16) & 0xFF), static_cast<char>((rgb >> 8) & 0xFF),
                               static_cast<char>(rgb & 0xFF)};
        out.write(bytes, 3);
    }
    return static_cast<bool>(out);
}

std::optional<bool> window_shows(const Image& shot, const Image& window, uint32_t border, bool centres,
                                 std::string& why) {
    // Cleared first because centres_agree appends to it. That mode also skips the palette lookup,
    // so it never gives an empty result.
    why.clear();
    if (centres) return centres_agree(shot, window, border, why);
    const auto screen = indexed(shot);
    if (!screen) return std::nullopt;
    return all_agree(expected_window(*screen, window.w, window.h, border), window, why);
}

}  // namespace kibo::testing
