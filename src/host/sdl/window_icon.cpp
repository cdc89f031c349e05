// SPDX-License-Identifier: GPL-3.0-or-later
// The icon's PNG read by cairo, whose pixels carry their colour multiplied
// by their alpha; the window system wants them plain.
#include "host/sdl/window_icon.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace host::sdl {
namespace {

// The PNG's bytes and how many of them cairo has taken so far. The span owns nothing, so the bytes
// must stay in place until decoding ends.
struct PngBytes {
    std::span<const unsigned char> bytes;
    size_t read = 0;
};

cairo_status_t read_png(void* closure, unsigned char* data, unsigned int length) {
    auto& png = *static_cast<PngBytes*>(closure);
    // Comparing with what is left, not with a sum, cannot overflow. A PNG that ends too early
    // fails here, and the failure shows in the surface's status.
    if (png.bytes.size() - png.read < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, png.bytes.data() + png.read, length);
    png.read += length;
    return CAIRO_STATUS_SUCCESS;
}

// One ARGB pixel with its colour multiplied by its alpha, made plain.
uint32_t unpremultiplied(uint32_t pixel) {
    const uint32_t alpha = pixel >> 24;
    // Zero alpha would divide by zero below, and at full alpha the colour is already plain.
    if (alpha == 0 || alpha == 255) return pixel;
    uint32_t plain = alpha << 24;
    for (const int shift : {16, 8, 0}) {
        const uint32_t channel = (pixel >> shift) & 0xFF;
        // Rounded to nearest: alpha 128 and channel 64 give (16320 + 64) / 128 = 128. The cap
        // keeps a channel larger than its alpha from spilling into the bits of its neighbour.
        plain |= std::min<uint32_t>(255, (channel * 255 + alpha / 2) / alpha) << shift;
    }
    return plain;
}

}  // namespace

void set_window_icon(SDL_Window* window, std::span<const unsigned char> png) {
    if (png.empty()) return;
    PngBytes source{png};
    cairo_surface_t* image = cairo_image_surface_create_from_png_stream(read_png, &source);
    // On failure cairo returns a surface in an error state, not null, so the status is what tells.
    // A surface of another format sets no icon.
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS &&
        cairo_image_surface_get_format(image) == CAIRO_FORMAT_ARGB32) {
        cairo_surface_flush(image);
        const int w = cairo_image_surface_get_width(image);
        const int h = cairo_image_surface_get_height(image);
        const int stride = cairo_image_surface_get_stride(image);
        const unsigned char* rows = cairo_image_surface_get_data(image);
        if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
            for (int y = 0; y < h; ++y) {
                // Rows are stepped in bytes, each side by its own stride, since either may pad its
                // rows. Both formats are native 32-bit words with alpha on top, so no bytes are
                // swapped.
                const auto* from = reinterpret_cast<const uint32_t*>(rows + ptrdiff_t(y) * stride);
                auto* to = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(icon->pixels) + ptrdiff_t(y) * icon->pitch);
                for (int x = 0; x < w; ++x) to[x] = unpremultiplied(from[x]);
            }
            SDL_SetWindowIcon(window, icon);
            // SDL keeps its own copy of the icon, so this one can go.
            SDL_FreeSurface(icon);
        }
    }
    cairo_surface_destroy(image);
}

}  // namespace host::sdl
