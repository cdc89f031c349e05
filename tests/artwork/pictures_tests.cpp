// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures in the screen's own format: the sizes of the inventory, the
// header bytes, only the values 0 and 3, and the few shapes that a screen
// relies on (the key frame's outline, the arrows' directions, the turned
// pencil).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "artwork/pictures.h"

namespace kibo {
namespace {

struct PictureView {
    const uint8_t* bytes;
    int width() const { return bytes[0] * 8; }
    int height() const { return bytes[1] * 2; }
    // Line pair by line pair, the even line's bytes before the odd line's.
    int pixel(int x, int y) const {
        int row_bytes = bytes[0] * 2;
        const uint8_t* line = bytes + 2 + (y / 2) * 2 * row_bytes + (y % 2) * row_bytes;
        return (line[x / 4] >> (6 - 2 * (x % 4))) & 3;
    }
    int count() const {
        int lit = 0;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x) lit += pixel(x, y) != 0;
        return lit;
    }
    std::string art() const {
        std::string text;
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) text += pixel(x, y) ? '#' : '.';
            text += '\n';
        }
        return text;
    }
};

struct Inventory {
    const char* name;
    const uint8_t* picture;
    size_t size;
    int width, height;
};

#define PICTURE(name, w, h) Inventory{#name, name, sizeof name, w, h}

const std::vector<Inventory> INVENTORY = {
    PICTURE(MENU_PICTURE, 24, 32),      PICTURE(WRITE_PICTURE, 24, 24),
    PICTURE(PRINT_PICTURE, 24, 24),     PICTURE(HELP_PICTURE, 24, 24),
    PICTURE(DELETE_PICTURE, 24, 24),    PICTURE(LIBRARY_PICTURE, 24, 24),
    PICTURE(NEW_PICTURE, 24, 24),       PICTURE(OLD_PICTURE, 24, 24),
    PICTURE(QUIT_PICTURE_EN, 24, 24),   PICTURE(QUIT_PICTURE_ES, 24, 24),
    PICTURE(CREDIT_SYMBOL_PICTURE, 8, 8),
    PICTURE(ARROW_UP_PICTURE, 8, 8),    PICTURE(ARROW_DOWN_PICTURE, 8, 8),
    PICTURE(ARROW_LEFT_PICTURE, 8, 8),  PICTURE(ARROW_RIGHT_PICTURE, 8, 8),
    PICTURE(KEY_FRAME_PICTURE, 40, 20),
};

TEST(Pictures, HeadersAndSizesAreThoseOfTheInventory) {
    for (const Inventory& p : INVENTORY) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.width / 8, p.picture[0]);
        EXPECT_EQ(p.height / 2, p.picture[1]);
        EXPECT_EQ(2u + 4u * p.picture[0] * p.picture[1], p.size);
    }
}

TEST(Pictures, UseOnlyTheBackgroundAndColourThreeAndAreNeverBlank) {
    for (const Inventory& p : INVENTORY) {
        PictureView v{p.picture};
        for (int y = 0; y < v.height(); ++y)
            for (int x = 0; x < v.width(); ++x) {
                int value = v.pixel(x, y);
                ASSERT_TRUE(value == 0 || value == 3) << p.name << " x " << x << " y " << y;
            }
        EXPECT_GT(v.count(), 0) << p.name;
    }
}

TEST(Pictures, NoTwoPicturesAreAlike) {
    for (size_t a = 0; a < INVENTORY.size(); ++a)
        for (size_t b = a + 1; b < INVENTORY.size(); ++b)
            if (INVENTORY[a].size == INVENTORY[b].size) {
                EXPECT_NE(0, std::memcmp(INVENTORY[a].picture, INVENTORY[b].picture, INVENTORY[a].size))
                    << INVENTORY[a].name << " and " << INVENTORY[b].name;
            }
}

TEST(Pictures, DeleteIsTheWritePencilTurnedThrough180Degrees) {
    PictureView write{WRITE_PICTURE}, del{DELETE_PICTURE};
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            ASSERT_EQ(write.pixel(23 - x, 23 - y), del.pixel(x, y)) << "x " << x << " y " << y;
}

TEST(Pictures, WritePencilHasItsPointDownAtTheLeft) {
    // The point is the lowest drawn pixel: in the left half, and left of the
    // pencil's top end.
    PictureView v{WRITE_PICTURE};
    int top_x = -1, lowest_y = -1, lowest_x = -1;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            if (v.pixel(x, y)) {
                if (top_x < 0) top_x = x;
                lowest_y = y;
                lowest_x = x;
            }
    EXPECT_GE(lowest_y, 18) << v.art();
    EXPECT_LT(lowest_x, 12) << v.art();
    EXPECT_LT(lowest_x + 3, top_x) << v.art();
}

TEST(Pictures, HeadingPicturesLeaveTheCellOfTheirLabelsDashEmpty) {
    // A heading draws its picture at (3, 15) and its label from (4, 17), the
    // WRITE screen at (4, 15) and (5, 17): the label's dash replaces the cell
    // in the picture's second row and third column, so nothing is drawn there.
    struct Heading { const char* name; const uint8_t* picture; };
    for (Heading h : {Heading{"WRITE", WRITE_PICTURE}, Heading{"DELETE", DELETE_PICTURE}, Heading{"NEW", NEW_PICTURE},
                      Heading{"OLD", OLD_PICTURE}, Heading{"LIBRARY", LIBRARY_PICTURE}, Heading{"PRINT", PRINT_PICTURE}}) {
        PictureView v{h.picture};
        for (int y = 8; y < 16; ++y)
            for (int x = 16; x < 24; ++x) ASSERT_EQ(0, v.pixel(x, y)) << h.name << " x " << x << " y " << y << "\n" << v.art();
    }
}

TEST(Pictures, KeyFrameIsAOnePixelOutlineWithAFourPixelMargin) {
    PictureView v{KEY_FRAME_PICTURE};
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            bool inside = x >= 4 && x <= 35 && y >= 4 && y <= 19;
            bool edge = inside && (x == 4 || x == 35 || y == 4 || y == 19);
            ASSERT_EQ(edge ? 3 : 0, v.pixel(x, y)) << "x " << x << " y " << y << "\n" << v.art();
        }
}

// The weight of an arrow's pixels lies towards where it points: the head is
// wider than the shaft.
TEST(Pictures, ArrowsPointTheirWay) {
    struct Arrow { const char* name; const uint8_t* picture; int dx, dy; };
    for (Arrow a : {Arrow{"up", ARROW_UP_PICTURE, 0, -1}, Arrow{"down", ARROW_DOWN_PICTURE, 0, 1},
                    Arrow{"left", ARROW_LEFT_PICTURE, -1, 0}, Arrow{"right", ARROW_RIGHT_PICTURE, 1, 0}}) {
        PictureView v{a.picture};
        int ahead = 0, behind = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                if (!v.pixel(x, y)) continue;
                int along = a.dx * (2 * x - 7) + a.dy * (2 * y - 7);  // > 0 towards the point
                (along > 0 ? ahead : behind) += 1;
            }
        EXPECT_GT(ahead, behind + 4) << a.name << "\n" << v.art();
    }
}

TEST(Pictures, StopSignAndCircledLetterHaveSymmetricOutlines) {
    // The octagon and the ring, line by line: their lettering is inside.
    for (const uint8_t* p : {QUIT_PICTURE_EN, QUIT_PICTURE_ES, CREDIT_SYMBOL_PICTURE}) {
        PictureView v{p};
        for (int y = 0; y < v.height(); ++y) {
            int first = -1, last = -1;
            for (int x = 0; x < v.width(); ++x)
                if (v.pixel(x, y)) { if (first < 0) first = x; last = x; }
            if (first >= 0) {
                EXPECT_EQ(v.width() - 1 - last, first) << "line " << y << "\n" << v.art();
            }
        }
    }
}

TEST(Pictures, StopSignsOfTheLanguagesDifferOnlyInTheirLettering) {
    // The lettering stands on lines 7 to 13, between the sign's two-pixel
    // rims at the left and right; the sign and its post are the same.
    PictureView stop{QUIT_PICTURE_EN}, alto{QUIT_PICTURE_ES};
    int lettering_differs = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            bool lettering = y >= 7 && y <= 13 && x >= 2 && x <= 21;
            if (lettering) {
                lettering_differs += stop.pixel(x, y) != alto.pixel(x, y);
            } else {
                ASSERT_EQ(stop.pixel(x, y), alto.pixel(x, y)) << "x " << x << " y " << y << "\n" << alto.art();
            }
        }
    // Four letters of their own, not a stray pixel.
    EXPECT_GT(lettering_differs, 20) << stop.art() << "\n" << alto.art();
}

}  // namespace
}  // namespace kibo
