// SPDX-License-Identifier: GPL-3.0-or-later
// kibo_artpreview: draws the text art into a greyscale image (PGM), to look
// at the glyphs and pictures as a child will see them.
//
//   kibo_artpreview OUT.pgm SCALE charset|font|pictures IN.txt... [-- TEXT...]
//
// Cells are laid out 16 to a row on a grey grid; a font is followed by the
// TEXT lines set in it letter against letter, as the editor draws them.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "art_formats.h"

using namespace artgen;

namespace {

constexpr uint8_t GRID = 90, INK = 255, PAPER = 0;

struct Canvas {
    int width, height;
    std::vector<uint8_t> grey;
    Canvas(int w, int h) : width(w), height(h), grey(static_cast<size_t>(w * h), GRID) {}
    void blit(const Bitmap& b, int x0, int y0) {
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x)
                grey[static_cast<size_t>((y0 + y) * width + x0 + x)] = b.at(x, y) ? INK : PAPER;
    }
};

void write_pgm(const std::string& path, const Canvas& c, int scale) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) { std::fprintf(stderr, "%s: error: cannot write\n", path.c_str()); std::exit(1); }
    std::fprintf(f, "P5\n%d %d\n255\n", c.width * scale, c.height * scale);
    std::vector<uint8_t> line(static_cast<size_t>(c.width * scale));
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x)
            std::fill_n(line.begin() + x * scale, scale, c.grey[static_cast<size_t>(y * c.width + x)]);
        for (int i = 0; i < scale; ++i) std::fwrite(line.data(), 1, line.size(), f);
    }
    std::fclose(f);
}

Canvas grid_of(const std::vector<Bitmap>& cells, int extra_height) {
    int cw = 0, ch = 0;
    for (const Bitmap& b : cells) { cw = std::max(cw, b.width); ch = std::max(ch, b.height); }
    // 16 a row for letters, fewer for the wider pictures.
    int columns = std::min<int>(cw > 16 ? 6 : 16, static_cast<int>(cells.size()));
    int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
    Canvas c(columns * (cw + 2) + 2, rows * (ch + 2) + 2 + extra_height);
    for (size_t i = 0; i < cells.size(); ++i)
        c.blit(cells[i], 2 + static_cast<int>(i % static_cast<size_t>(columns)) * (cw + 2),
               2 + static_cast<int>(i / static_cast<size_t>(columns)) * (ch + 2));
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: kibo_artpreview OUT.pgm SCALE charset|font|pictures IN... [-- TEXT...]\n");
        return 2;
    }
    auto split = std::find(args.begin(), args.end(), "--");
    std::vector<std::string> inputs(args.begin() + 3, split);
    std::vector<std::string> texts(split == args.end() ? split : split + 1, args.end());
    std::vector<Bitmap> cells;
    int first = 0;
    if (args[2] == "pictures") {
        for (auto& p : read_pictures(inputs)) cells.push_back(p.bits);
    } else {
        bool font = args[2] == "font";
        first = font ? 0x20 : 0;
        // A font's range is the language's: take it from the file itself.
        int count = static_cast<int>(read_art_file(inputs.at(0)).size());
        for (auto& g : font ? read_cells(inputs.at(0), "glyph", 16, 24, first, first + count - 1)
                            : read_cells(inputs.at(0), "char", 8, 8, 0, 255))
            cells.push_back(g.bits);
    }
    int ch = cells.empty() ? 0 : cells[0].height;
    Canvas c = grid_of(cells, static_cast<int>(texts.size()) * (ch + 2));
    int y = c.height - static_cast<int>(texts.size()) * (ch + 2);
    for (const std::string& line : texts) {
        int x = 2;
        for (unsigned char code : line) {
            size_t i = static_cast<size_t>(code - first);
            if (code < first || i >= cells.size() || x + cells[i].width > c.width) continue;
            c.blit(cells[i], x, y);
            x += cells[i].width;
        }
        y += ch + 2;
    }
    write_pgm(args[0], c, std::atoi(args[1].c_str()));
    return 0;
}
