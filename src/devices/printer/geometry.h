// SPDX-License-Identifier: GPL-3.0-or-later
// The emulated 9-pin printer's numbers: its units of head position, its
// character and dot pitches, its line spacings and forms, and the sheets it
// prints on. One home for all of them; the interpreter, the PDF pages and
// the tests use them by name.
#pragma once

#include <cstdint>

namespace devices::printer {

// Head positions are counted in units that every pitch of the printer is a
// whole number of: 1/720 inch across (60, 72, 80, 90, 120, 144 and 240 dots
// an inch all divide it) and 1/216 inch down (the finest line feed).
constexpr int32_t X_UNITS_PER_INCH = 720;
constexpr int32_t Y_UNITS_PER_INCH = 216;

// Characters at 10 an inch, each a cell of 12 half-dot columns (1/120 inch),
// printed by the 9 pins of the head, 1/72 inch apart.
constexpr int32_t CHARACTER_PITCH_X = X_UNITS_PER_INCH / 10;
constexpr int32_t HALF_DOT_X = X_UNITS_PER_INCH / 120;
constexpr int32_t PIN_PITCH_Y = Y_UNITS_PER_INCH / 72;
constexpr int HEAD_PINS = 9;
constexpr int IMAGE_PINS = 8;  // bit images use the top 8 pins

// The print line: 80 characters, 8 inches, from the left margin.
constexpr int LINE_CHARACTERS = 80;
constexpr int32_t LINE_WIDTH_X = LINE_CHARACTERS * CHARACTER_PITCH_X;

// Bit-image column pitches (1/720 inch) of ESC K, L, Y, Z and the modes of
// ESC *: 60, 120, 120, 240, 80, 72, 90 and 144 dots an inch.
constexpr int32_t SINGLE_DENSITY_PITCH_X = X_UNITS_PER_INCH / 60;
constexpr int IMAGE_MODES = 8;
constexpr int32_t IMAGE_MODE_PITCH_X[IMAGE_MODES] = {12, 6, 6, 3, 9, 10, 8, 5};

// Line spacings (1/216 inch): 1/6 inch at power-on and after ESC 2.
constexpr int32_t SIXTH_INCH_Y = Y_UNITS_PER_INCH / 6;
constexpr int32_t EIGHTH_INCH_Y = Y_UNITS_PER_INCH / 8;
constexpr int32_t SEVEN_72_INCH_Y = 7 * PIN_PITCH_Y;

// Power-on tab stops: every 8 characters, as many as the printer keeps.
constexpr int MAX_TAB_STOPS = 32;
constexpr int DEFAULT_TAB_INTERVAL = 8;

// Where the pins sit in a character cell: capitals stand on pins 0-6 (from
// the top), so the base line of the text is under pin 6.
constexpr int BASELINE_PIN = 7;

// The sheets. The form is the printer's page length: 66 lines of 1/6 inch
// (11 inches, the whole of a Letter sheet); on A4 the 70 whole lines that
// fit in 297 mm (11 2/3 inches). The top of form is where the sheet starts.
// The 8-inch print line stands in the middle of the sheet's width.
enum class Paper : uint8_t { Letter, A4 };

struct Sheet {
    double width_pt;   // PDF points, 72 an inch
    double height_pt;
    int32_t form_length_y;  // 1/216 inch
    double left_margin_pt;  // from the sheet's left edge to column 0
};

constexpr double POINTS_PER_INCH = 72.0;
constexpr double A4_WIDTH_PT = 210.0 / 25.4 * POINTS_PER_INCH;
constexpr double A4_HEIGHT_PT = 297.0 / 25.4 * POINTS_PER_INCH;
constexpr double LINE_WIDTH_PT = double(LINE_WIDTH_X) / X_UNITS_PER_INCH * POINTS_PER_INCH;

constexpr Sheet sheet_of(Paper paper) {
    if (paper == Paper::A4)
        return {A4_WIDTH_PT, A4_HEIGHT_PT, 70 * SIXTH_INCH_Y, (A4_WIDTH_PT - LINE_WIDTH_PT) / 2};
    return {8.5 * POINTS_PER_INCH, 11.0 * POINTS_PER_INCH, 66 * SIXTH_INCH_Y,
            (8.5 * POINTS_PER_INCH - LINE_WIDTH_PT) / 2};
}

// The ink, for whatever draws the sheets (the PDF here, or a host that
// draws them into pictures itself). A pin is as thick as the pins are apart
// and strikes a round dot; the ribbon's ink spreads a little into the paper
// around it, so that the dots of a stroke overlap (down the column, across
// at 1/60 inch, and from one pass of the head to the next) and read as one
// solid stroke. A dot's centre stays half a pin from its place on the grid
// (x from the left, y from the top), so that the pin itself covers the
// grid's p to p + 1/72 inch: the spread adds to every edge, and the dots
// stand exactly where the printer's geometry puts them.
constexpr double PIN_DIAMETER_IN = 1.0 / 72;
constexpr double INK_SPREAD_IN = 0.0045;  // all round the pin's dot
constexpr double DOT_DIAMETER_IN = PIN_DIAMETER_IN + 2 * INK_SPREAD_IN;
constexpr double DOT_CENTRE_IN = PIN_DIAMETER_IN / 2;  // right of and below the grid position
constexpr double DOT_DIAMETER_PT = DOT_DIAMETER_IN * POINTS_PER_INCH;
// The near-black of a fresh ribbon on white paper, red, green and blue from 0 to 1.
constexpr double INK_RED = 0.10, INK_GREEN = 0.10, INK_BLUE = 0.12;
static_assert(DOT_DIAMETER_IN > 1.0 / 60, "dots 1/60 inch apart across overlap");

constexpr double x_to_pt(int32_t x) { return double(x) * POINTS_PER_INCH / X_UNITS_PER_INCH; }
constexpr double y_to_pt(int32_t y) { return double(y) * POINTS_PER_INCH / Y_UNITS_PER_INCH; }

}  // namespace devices::printer
