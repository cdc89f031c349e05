// SPDX-License-Identifier: GPL-3.0-or-later
// One-time tool: a first draft of a big font as text art, rendered from a
// scalable font with FreeType. The art it writes is then finished by hand;
// the build never runs this.
//
//   g++ -std=c++20 -O2 tools/oneshot/font_draft.cpp -o /tmp/font_draft
//       $(pkg-config --cflags --libs freetype2)
//   /tmp/font_draft /usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf 22 > draft.txt
//
// Each glyph is set on a baseline under scan line 15 and centred in pixel
// columns 0 to 13 of the 16-by-24 cell.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: font_draft FONT.ttf PIXELS [THRESHOLD 0-255] [WIDEN%%] [mono]\n");
        return 2;
    }
    int threshold = argc > 3 ? std::atoi(argv[3]) : 128;
    int widen_percent = argc > 4 ? std::atoi(argv[4]) : 100;
    bool mono = argc > 5;
    FT_Library lib;
    FT_Face face;
    if (FT_Init_FreeType(&lib) || FT_New_Face(lib, argv[1], 0, &face)) return 1;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::atoi(argv[2])));
    // Widening fills the cell: a monospaced face leaves its letters narrow.
    FT_Matrix widen{static_cast<FT_Fixed>(0x10000L * widen_percent / 100), 0, 0, 0x10000L};
    FT_Set_Transform(face, &widen, nullptr);
    constexpr int BASELINE = 16, WIDTH = 14;
    for (int code = 0x20; code <= 0x7E; ++code) {
        std::vector<char> cell(16 * 24, '.');
        FT_Int32 flags = FT_LOAD_RENDER | (mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_LIGHT);
        if (FT_Load_Char(face, static_cast<FT_ULong>(code), flags) == 0) {
            const FT_Bitmap& b = face->glyph->bitmap;
            int left = (WIDTH - static_cast<int>(b.width)) / 2;
            int top = BASELINE - face->glyph->bitmap_top;
            for (unsigned y = 0; y < b.rows; ++y) {
                for (unsigned x = 0; x < b.width; ++x) {
                    const unsigned char* row = b.buffer + y * static_cast<unsigned>(b.pitch);
                    bool on = mono ? (row[x / 8] & (0x80 >> (x % 8))) != 0 : row[x] >= threshold;
                    int cx = left + static_cast<int>(x), cy = top + static_cast<int>(y);
                    if (on && cx >= 0 && cx < 16 && cy >= 0 && cy < 24) cell[static_cast<size_t>(cy * 16 + cx)] = '#';
                }
            }
        }
        std::printf("\nglyph %02X", code);
        if (code > 0x20 && code != '\'') std::printf(" '%c'", code);
        std::printf("\n");
        for (int y = 0; y < 24; ++y) std::printf("%.*s\n", 16, &cell[static_cast<size_t>(y * 16)]);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return 0;
}
