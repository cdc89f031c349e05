// SPDX-License-Identifier: GPL-3.0-or-later
// Checks the blocks of the art against their formats and encodes them.
#include "art_formats.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace artgen {

namespace {

// Turns parsed art blocks into bitmaps, checking each against its format, and packs bitmaps into
// bytes or words. The readers take blocks from read_art_file, check the header, and pass the rows
// to block_bitmap for the size check. A broken rule goes to fail_at, which ends the process, so
// code after a check can rely on it and no partial result is returned. The encoders check nothing
// themselves and depend on the sizes the readers were given.
std::string hex_text(int code) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", code);
    return text;
}

// Both sizes are checked before pixels are added, so the result holds exactly width * height
// entries, row by row, which Bitmap::at() needs for its unchecked index. The characters need no
// check here, since read_art_file admits only '.' and '#' in a row.
Bitmap block_bitmap(const ArtBlock& block, int width, int height) {
    if (static_cast<int>(block.rows.size()) != height)
        fail_at(block.file, block.line, "has " + std::to_string(block.rows.size()) +
                                            " rows, needs " + std::to_string(height));
    Bitmap bits{width, height, {}};
    for (const ArtRow& row : block.rows) {
        if (static_cast<int>(row.pixels.size()) != width)
            fail_at(block.file, row.line, "row is " + std::to_string(row.pixels.size()) +
                                              " pixels wide, needs " + std::to_string(width));
        for (char c : row.pixels) bits.pixels.push_back(c == '#' ? 1 : 0);
    }
    return bits;
}

int hex_code(const ArtBlock& block) {
    // A quoted label is already gone from the words, so only the kind and the code may remain.
    if (block.words.size() != 2) fail_at(block.file, block.line, "header needs a hex code");
    char* end = nullptr;
    long code = std::strtol(block.words[1].c_str(), &end, 16);
    if (block.words[1].empty() || *end != '\0' || code < 0 || code > 0xFF)
        fail_at(block.file, block.line, "'" + block.words[1] + "' is not a code 00 to FF");
    return static_cast<int>(code);
}

// "24x32" -> 24, 32; widths in whole bytes of the screen's 8-pixel units and
// heights in whole scan-line pairs, as the picture format stores them.
void picture_size(const ArtBlock& block, const std::string& word, int& width, int& height) {
    char* end = nullptr;
    width = static_cast<int>(std::strtol(word.c_str(), &end, 10));
    // The first strtol stops at the 'x', and the second starts just after it and must use up the
    // rest of the word.
    if (*end != 'x') fail_at(block.file, block.line, "size '" + word + "' is not WIDTHxHEIGHT");
    height = static_cast<int>(std::strtol(end + 1, &end, 10));
    if (*end != '\0' || width <= 0 || height <= 0)
        fail_at(block.file, block.line, "size '" + word + "' is not WIDTHxHEIGHT");
    // The limits come from encode_picture, which stores width / 8 and height / 2 in one byte each:
    // at most 2040 by 510 pixels.
    if (width % 8 != 0 || width > 255 * 8)
        fail_at(block.file, block.line, "width must be a multiple of 8 pixels");
    if (height % 2 != 0 || height > 255 * 2)
        fail_at(block.file, block.line, "height must be an even number of scan lines");
}

}  // namespace

std::vector<Glyph> read_cells(const std::string& path, const std::string& kind, int width,
                              int height, int first, int last) {
    std::vector<Glyph> cells;
    int expected = first;
    int last_line = 1;
    for (const ArtBlock& block : read_art_file(path)) {
        last_line = block.rows.empty() ? block.line : block.rows.back().line;
        if (block.words[0] != kind)
            fail_at(block.file, block.line, "expected a '" + kind + "' block");
        int code = hex_code(block);
        if (code != expected)
            fail_at(block.file, block.line, "code " + block.words[1] + " out of order or repeated");
        cells.push_back({code, block_bitmap(block, width, height)});
        ++expected;
    }
    // The loop catches gaps and repeats as they occur, so this finds a wrong end. With a last code
    // of 7E and a file ending at 41, expected is 42 and not 7F.
    if (expected != last + 1) fail_at(path, last_line, "code " + hex_text(expected) + " is missing after this");
    return cells;
}

std::vector<Glyph> read_cell_set(const std::string& path, const std::string& kind, int width,
                                 int height) {
    std::vector<Glyph> cells;
    for (const ArtBlock& block : read_art_file(path)) {
        if (block.words[0] != kind)
            fail_at(block.file, block.line, "expected a '" + kind + "' block");
        int code = hex_code(block);
        // Equal codes fail too, so a code cannot occur twice. An empty file gives an empty set.
        if (!cells.empty() && code <= cells.back().code)
            fail_at(block.file, block.line, "code " + block.words[1] + " out of order or repeated");
        cells.push_back({code, block_bitmap(block, width, height)});
    }
    return cells;
}

std::vector<NamedPicture> read_pictures(const std::vector<std::string>& paths) {
    std::vector<NamedPicture> pictures;
    // Maps a name to its position in pictures, which stays valid as the vector grows. It spans all
    // the paths, so names must be unique across files, and a turned picture may use a source from
    // an earlier file; the order of paths therefore matters.
    std::map<std::string, size_t> index;
    for (const std::string& path : paths) {
        for (const ArtBlock& block : read_art_file(path)) {
            const auto& w = block.words;
            if (w[0] != "picture" || w.size() < 3)
                fail_at(block.file, block.line, "expected 'picture NAME WxH'");
            if (index.count(w[1])) fail_at(block.file, block.line, w[1] + " is drawn twice");
            Bitmap bits;
            if (w[2] == "from") {
                if (w.size() != 6 || w[4] != "turned" || w[5] != "180")
                    fail_at(block.file, block.line, "expected 'from NAME turned 180'");
                auto source = index.find(w[3]);
                if (source == index.end())
                    fail_at(block.file, block.line, w[3] + " is not drawn before this");
                if (!block.rows.empty())
                    fail_at(block.file, block.line, "a picture made from another has no rows");
                bits = turned_180(pictures[source->second].bits);
            } else {
                if (w.size() != 3) fail_at(block.file, block.line, "expected 'picture NAME WxH'");
                int width = 0, height = 0;
                picture_size(block, w[2], width, height);
                bits = block_bitmap(block, width, height);
            }
            index[w[1]] = pictures.size();
            pictures.push_back({w[1], std::move(bits)});
        }
    }
    return pictures;
}

Bitmap turned_180(const Bitmap& bits) {
    Bitmap out = bits;
    // Pixels are stored row by row, so reversing the whole sequence flips both axes: in a 2 by 2
    // picture, a b / c d becomes d c / b a.
    for (size_t i = 0; i < bits.pixels.size(); ++i) out.pixels[i] = bits.pixels[bits.pixels.size() - 1 - i];
    return out;
}

std::vector<uint8_t> encode_one_bit(const Bitmap& bits) {
    std::vector<uint8_t> out;
    for (int y = 0; y < bits.height; ++y) {
        for (int x0 = 0; x0 < bits.width; x0 += 8) {
            uint8_t byte = 0;
            // The width must be a multiple of 8, because at() does not check x against the row's
            // end. A row "#..#...." becomes 0x90.
            for (int i = 0; i < 8; ++i)
                if (bits.at(x0 + i, y)) byte |= static_cast<uint8_t>(0x80 >> i);
            out.push_back(byte);
        }
    }
    return out;
}

std::vector<uint16_t> encode_columns(const Bitmap& bits) {
    std::vector<uint16_t> out;
    for (int x = 0; x < bits.width; ++x) {
        uint16_t column = 0;
        // A word has 16 bits, so rows from 16 on are left out. Pixels drawn in rows 0 and 3 give
        // 9.
        for (int y = 0; y < bits.height && y < 16; ++y)
            if (bits.at(x, y)) column |= static_cast<uint16_t>(1u << y);
        out.push_back(column);
    }
    return out;
}

std::vector<uint8_t> encode_picture(const Bitmap& bits) {
    // A 24 by 32 picture starts with 3 and 16, followed by 32 rows of 6 bytes.
    std::vector<uint8_t> out{static_cast<uint8_t>(bits.width / 8), static_cast<uint8_t>(bits.height / 2)};
    for (int y = 0; y < bits.height; ++y) {
        for (int x0 = 0; x0 < bits.width; x0 += 4) {
            uint8_t byte = 0;
            // A drawn pixel sets both of its bits, leftmost pixel highest: "#..#" becomes 0xC3.
            for (int i = 0; i < 4; ++i)
                if (bits.at(x0 + i, y)) byte |= static_cast<uint8_t>(0xC0 >> (2 * i));
            out.push_back(byte);
        }
    }
    return out;
}

}  // namespace artgen
