// SPDX-License-Identifier: GPL-3.0-or-later
// The printer's sheets drawn as pictures, with no drawing library: a
// PageSink that puts every dot the head strikes on a grey-level image of the
// whole sheet (how much ink covers each pixel), at the same places and in the
// same round dots of ink as the PDF pages (geometry.h), where overlapping
// dots make one stroke of even ink. A sheet that got dots is handed on when
// it leaves the printer; a blank one is fed and not kept, so a job gives as
// many pictures as its PDF has pages.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "devices/printer/geometry.h"
#include "devices/printer/interpreter.h"

namespace devices::printer {

// Fine enough for the half-dot columns (1/120 inch) to stand apart.
constexpr int SHEET_PICTURE_DPI = 180;

// The ink's colour (geometry.h) as 0xRRGGBB: what a sheet's full ink looks like.
constexpr uint32_t ink_byte(double level) { return uint32_t(level * 255 + 0.5); }
constexpr uint32_t SHEET_INK_RGB = ink_byte(INK_RED) << 16 | ink_byte(INK_GREEN) << 8 | ink_byte(INK_BLUE);

struct SheetPicture {
    int width = 0;   // pixels
    int height = 0;
    int dpi = SHEET_PICTURE_DPI;
    Paper paper = Paper::Letter;
    std::vector<uint8_t> ink;  // width * height, row by row: 0 paper, 255 covered
};

class SheetPainter : public PageSink {
public:
    // Called with each sheet that got ink, when it leaves the printer; the
    // picture is valid until the call returns.
    using SheetOut = std::function<void(const SheetPicture&)>;

    SheetPainter(Paper paper, SheetOut out, int dpi = SHEET_PICTURE_DPI);

    void character(const CharacterStrike& strike) override;
    void image(const ImageStrike& strike) override;
    void sheet_out() override;

    int sheets() const { return sheets_; }

private:
    void dot(double left_x, int32_t top_y);
    void clear();

    Sheet sheet_;
    SheetOut out_;
    SheetPicture picture_;
    double pixels_per_x_;  // pixels per 1/720 inch
    double pixels_per_y_;  // pixels per 1/216 inch
    double left_margin_x_;  // the margin in 1/720 inch
    bool has_ink_ = false;
    int sheets_ = 0;
};

}  // namespace devices::printer
