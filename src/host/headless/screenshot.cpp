// SPDX-License-Identifier: GPL-3.0-or-later
// Screenshots through cairo's PNG writer, into a file the host opens itself so
// that a failure carries the system's reason (cairo's own says only "error
// while writing to output stream").
#include "host/headless/screenshot.h"

#include <cairo.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "pc/cga/render.h"

namespace host::headless {
namespace {

struct PngFile {
    std::FILE* file = nullptr;
    int error_number = 0;  // the first write's failure
};

cairo_status_t write_png_bytes(void* closure, const unsigned char* data, unsigned int length) {
    auto& out = *static_cast<PngFile*>(closure);
    if (std::fwrite(data, 1, length, out.file) == length) return CAIRO_STATUS_SUCCESS;
    if (out.error_number == 0) out.error_number = errno;
    return CAIRO_STATUS_WRITE_ERROR;
}

// Writes the surface as a PNG to `path`; a file left half written is removed
// (a device such as /dev/full is not).
bool write_png(cairo_surface_t* surface, const std::string& path, std::string& error) {
    PngFile out;
    out.file = std::fopen(path.c_str(), "wb");
    if (out.file == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, write_png_bytes, &out);
    if (std::fflush(out.file) != 0 && out.error_number == 0) out.error_number = errno;
    struct stat info {};
    const bool regular = fstat(fileno(out.file), &info) == 0 && S_ISREG(info.st_mode);
    if (std::fclose(out.file) != 0 && out.error_number == 0) out.error_number = errno;
    if (status == CAIRO_STATUS_SUCCESS && out.error_number == 0) return true;
    error = out.error_number != 0 ? std::strerror(out.error_number) : cairo_status_to_string(status);
    if (regular) std::remove(path.c_str());
    return false;
}

}  // namespace

bool write_screenshot(const pc::DisplaySnapshot& display, const std::string& path, std::string& error) {
    pc::cga::IndexedImage image;
    pc::cga::render(display, image, true);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(cairo_surface_status(surface));
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < image.width; ++x) {
            const pc::cga::Rgb& c = pc::cga::colour_of(image.pixels[size_t(y * image.width + x)]);
            row[x] = (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
        }
    }
    cairo_surface_mark_dirty(surface);
    const bool written = write_png(surface, path, error);
    cairo_surface_destroy(surface);
    return written;
}

}  // namespace host::headless
