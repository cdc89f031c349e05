// SPDX-License-Identifier: GPL-3.0-or-later
// Dots on a sheet's picture: each a disc of ink of the dot's diameter around
// its centre (half a pin from its grid position), as the PDF draws it, with
// an edge smoothed over one pixel; where dots overlap the ink is their
// union, as the PDF's outlines are.
#include "devices/printer/sheet_picture.h"

#include <algorithm>
#include <cmath>

#include "devices/printer/dot_font.h"

namespace devices::printer {
SheetPainter::SheetPainter(Paper paper, SheetOut out, int dpi)
    : sheet_(sheet_of(paper)),
      out_(std::move(out)),
      pixels_per_x_(double(dpi) / X_UNITS_PER_INCH),
      pixels_per_y_(double(dpi) / Y_UNITS_PER_INCH),
      left_margin_x_(sheet_.left_margin_pt / POINTS_PER_INCH * X_UNITS_PER_INCH) {
    picture_.dpi = dpi;
    picture_.paper = paper;
    picture_.width = int(std::lround(sheet_.width_pt / POINTS_PER_INCH * dpi));
    picture_.height = int(std::lround(sheet_.height_pt / POINTS_PER_INCH * dpi));
    picture_.ink.assign(size_t(picture_.width) * size_t(picture_.height), 0);
}

// One dot whose grid position is `left_x` across from the print line's
// start (1/720 inch) and `top_y` down from the top of the sheet (1/216
// inch). A dot off the sheet still counts as ink, as it does in the PDF.
void SheetPainter::dot(double left_x, int32_t top_y) {
    has_ink_ = true;
    const double radius = DOT_DIAMETER_IN * picture_.dpi / 2;
    const double centre = DOT_CENTRE_IN * picture_.dpi;
    const double cx = (left_margin_x_ + left_x) * pixels_per_x_ + centre;
    const double cy = double(top_y) * pixels_per_y_ + centre;
    const int x0 = std::max(0, int(std::floor(cx - radius - 1)));
    const int x1 = std::min(picture_.width - 1, int(std::ceil(cx + radius + 1)));
    const int y0 = std::max(0, int(std::floor(cy - radius - 1)));
    const int y1 = std::min(picture_.height - 1, int(std::ceil(cy + radius + 1)));
    for (int y = y0; y <= y1; ++y) {
        uint8_t* row = &picture_.ink[size_t(y) * size_t(picture_.width)];
        for (int x = x0; x <= x1; ++x) {
            // How far the pixel's centre lies inside the edge, as coverage.
            const double inside = radius + 0.5 - std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (inside <= 0) continue;
            const auto cover = uint8_t(std::lround(std::min(1.0, inside) * 255));
            row[x] = std::max(row[x], cover);
        }
    }
}

void SheetPainter::character(const CharacterStrike& strike) {
    for_each_character_dot(strike.code, strike.emphasized, [&](int column, int pin) {
        dot(double(strike.x + column * HALF_DOT_X), strike.y + pin * PIN_PITCH_Y);
    });
}

void SheetPainter::image(const ImageStrike& strike) {
    for (size_t c = 0; c < strike.columns.size(); ++c)
        for (int pin = 0; pin < IMAGE_PINS; ++pin)
            if (strike.columns[c] & (0x80 >> pin))
                dot(double(strike.x + int32_t(c) * strike.pitch_x), strike.y + pin * PIN_PITCH_Y);
}

void SheetPainter::sheet_out() {
    if (!has_ink_) return;  // a sheet with nothing on it is fed, not kept
    ++sheets_;
    if (out_) out_(picture_);
    clear();
}

void SheetPainter::clear() {
    std::fill(picture_.ink.begin(), picture_.ink.end(), uint8_t{0});
    has_ink_ = false;
}

}  // namespace devices::printer
