// SPDX-License-Identifier: GPL-3.0-or-later
// Screenshots: one image pixel per screen pixel, in the colours shown.
#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/headless/screenshot.h"
#include "pc/bios/video.h"
#include "pc/cga/render.h"
#include "pc/machine.h"

namespace host::headless {
namespace {

class ScreenshotTest : public ::testing::Test {
protected:
    pc::Machine m{nullptr};
    std::string dir;

    void SetUp() override {
        // A writable array, because mkdtemp() puts the name it made in place of the X's.
        char tmpl[] = "/tmp/kibo-shot-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(tmpl));
        dir = tmpl;
    }
    void TearDown() override { std::system(("rm -rf " + dir).c_str()); }

    // The colour of each pixel of a PNG, checked against what render() shows.
    void expect_png_shows_render(const std::string& path, int width, int height) {
        cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
        // Cairo reports a missing or broken PNG through the status of the surface it returns, not
        // by a null pointer, so the status comes before any use of the pixels.
        ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_status(png));
        EXPECT_EQ(width, cairo_image_surface_get_width(png));
        EXPECT_EQ(height, cairo_image_surface_get_height(png));
        pc::cga::IndexedImage image;
        pc::cga::render(pc::display_snapshot(m), image, true);
        // Fatal, since the loop below finds a pixel in the rendered image by y * width + x.
        ASSERT_EQ(width, image.width);
        const unsigned char* data = cairo_image_surface_get_data(png);
        const int stride = cairo_image_surface_get_stride(png);
        int differences = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Rows are found by the stride, in bytes, which may be more than four times the
                // width. The top byte of each pixel is no colour and is masked off.
                const uint32_t px = reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF;
                const pc::cga::Rgb c = pc::cga::PALETTE[image.pixels[size_t(y * width + x)]];
                if (px != ((uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b)) ++differences;
            }
        // Counted and checked once, so a wrong palette gives one failure and not up to 64000 of
        // them.
        EXPECT_EQ(0, differences);
        cairo_surface_destroy(png);
    }
};

TEST_F(ScreenshotTest, GraphicsModeIs320By200InItsPaletteColours) {
    pc::bios::set_video_mode(m, 4);
    pc::bios::set_colour_palette(m, 0, 0x11);  // blue background, intensified palette
    // 0x1B is 00 01 10 11 in binary, one pixel of each colour. The loop fills bytes 0 to 79, the
    // whole of row 0.
    for (int x = 0; x < 320; x += 4) m.cga.memory[size_t(x / 4)] = 0x1B;  // pixels 0,1,2,3 on row 0
    std::string error;
    ASSERT_TRUE(write_screenshot(pc::display_snapshot(m), dir + "/g.png", error)) << error;
    expect_png_shows_render(dir + "/g.png", 320, 200);

    // The colours are spelled out here because the helper takes its own from render() and PALETTE,
    // and a mistake there would pass it unseen.
    cairo_surface_t* png = cairo_image_surface_create_from_png((dir + "/g.png").c_str());
    const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(png));
    EXPECT_EQ(0x0000AAu, row[0] & 0xFFFFFF);  // background: blue
    EXPECT_EQ(0xFFFFFFu, row[3] & 0xFFFFFF);  // colour 3 of palette 1, intensified: white
    // The stride is added before the cast because it counts bytes. Row 1 was never drawn on, so a
    // row 0 repeated below itself would show white at pixel 3.
    const auto* below = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(png) +
                                                          cairo_image_surface_get_stride(png));
    EXPECT_EQ(0x0000AAu, below[3] & 0xFFFFFF);
    cairo_surface_destroy(png);
}

TEST_F(ScreenshotTest, TextModesAre320Or640Wide) {
    pc::bios::set_video_mode(m, 1);
    // 1000 blanks fill 40 columns by 25 rows, and 2000 below fill 80 by 25. At eight pixels a
    // character that makes 320 and 640 across.
    pc::bios::write_char_attr(m, ' ', 0, 0x1F, 1000);
    std::string error;
    ASSERT_TRUE(write_screenshot(pc::display_snapshot(m), dir + "/t1.png", error)) << error;
    expect_png_shows_render(dir + "/t1.png", 320, 200);
    pc::bios::set_video_mode(m, 3);
    pc::bios::write_char_attr(m, ' ', 0, 0x1F, 2000);
    ASSERT_TRUE(write_screenshot(pc::display_snapshot(m), dir + "/t3.png", error)) << error;
    expect_png_shows_render(dir + "/t3.png", 640, 200);
}

// The reason is the system's own, for a file that cannot be made and for one
// whose writing fails half way.
TEST_F(ScreenshotTest, AFileThatCannotBeWrittenIsReportedWithTheSystemsReason) {
    pc::bios::set_video_mode(m, 4);
    // The first path has no parent folder and the second is itself a folder, so neither can be
    // opened for writing. /dev/full opens normally and refuses the data, which reaches the failure
    // half way.
    const std::pair<std::string, int> cases[] = {
        {dir + "/no/such/folder/s.png", ENOENT}, {dir, EISDIR}, {"/dev/full", ENOSPC}};
    for (const auto& [path, error_number] : cases) {
        std::string error;
        EXPECT_FALSE(write_screenshot(pc::display_snapshot(m), path, error)) << path;
        EXPECT_EQ(std::strerror(error_number), error) << path;
    }
}

}  // namespace
}  // namespace host::headless
