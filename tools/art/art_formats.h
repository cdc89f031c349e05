// SPDX-License-Identifier: GPL-3.0-or-later
// The blocks of the text art as bitmaps, and the binary forms the program
// keeps them in: one bit a pixel for the fonts and the character set, the
// CGA's two bits a pixel, bank by bank, for the pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "art_file.h"

namespace artgen {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height, 1 for a drawn pixel
    bool at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)] != 0; }
};

// A character cell: its code and its pixels.
struct Glyph {
    int code = 0;
    Bitmap bits;
};

struct NamedPicture {
    std::string name;
    Bitmap bits;
};

// Reads a file of cells with the header "<kind> <hex code>", each exactly
// width by height, and checks that the codes run from `first` to `last` in
// order with none missing.
std::vector<Glyph> read_cells(const std::string& path, const std::string& kind, int width,
                              int height, int first, int last);

// Reads a file of cells like read_cells, but the codes need only rise: a
// set that covers some codes and leaves others out.
std::vector<Glyph> read_cell_set(const std::string& path, const std::string& kind, int width,
                                 int height);

// Reads the pictures of the files: "picture NAME WxH" with its rows, or
// "picture NAME from OTHER turned 180", made from a picture read earlier.
std::vector<NamedPicture> read_pictures(const std::vector<std::string>& paths);

Bitmap turned_180(const Bitmap& bits);

// One bit a pixel, each row in width / 8 bytes, leftmost pixel in the top bit.
std::vector<uint8_t> encode_one_bit(const Bitmap& bits);

// A cell column by column, each column's pixels as the bits of one word,
// the top pixel in bit 0 (the printer's pins, from the top).
std::vector<uint16_t> encode_columns(const Bitmap& bits);

// The picture format: width in 8-pixel units, height in scan-line pairs,
// then each pair's even line and odd line, 2 bits a pixel (0 or 3).
std::vector<uint8_t> encode_picture(const Bitmap& bits);

}  // namespace artgen
