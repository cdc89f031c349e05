// SPDX-License-Identifier: GPL-3.0-or-later
// What the printer's interpreter puts on paper, recorded for the tests: every
// character and bit image with its sheet, and the dots they strike, expanded
// here from the patterns on their own so that a test checks the interpreter's
// placing of them.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

#include "devices/printer/dot_font.h"
#include "devices/printer/interpreter.h"

namespace devices::printer::testing {

inline std::vector<uint8_t> bytes(const std::string& text) { return {text.begin(), text.end()}; }

struct Dot {
    int sheet;
    int32_t x;  // 1/720 inch from column 0
    int32_t y;  // 1/216 inch from the top of the sheet
    auto operator<=>(const Dot&) const = default;
};

class Recorder : public PageSink {
public:
    struct Character {
        int sheet;
        CharacterStrike strike;
    };
    struct Image {
        int sheet;
        int32_t x, y, pitch_x;
        std::vector<uint8_t> columns;
    };

    std::vector<Character> characters;
    std::vector<Image> images;
    int sheets_out = 0;

    void character(const CharacterStrike& s) override { characters.push_back({sheets_out, s}); }
    void image(const ImageStrike& s) override {
        images.push_back({sheets_out, s.x, s.y, s.pitch_x, {s.columns.begin(), s.columns.end()}});
    }
    void sheet_out() override { ++sheets_out; }

    std::vector<CharacterStrike> strikes() const {
        std::vector<CharacterStrike> out;
        for (const Character& c : characters) out.push_back(c.strike);
        return out;
    }

    std::vector<Dot> dots() const {
        std::vector<Dot> out;
        for (const Character& c : characters) {
            const DotGlyph& g = dot_glyph(c.strike.code);
            for (int col = 0; col < DOT_GLYPH_COLUMNS; ++col)
                for (int pin = 0; pin < HEAD_PINS; ++pin) {
                    if (!(g[size_t(col)] & (1u << pin))) continue;
                    const int32_t y = c.strike.y + pin * PIN_PITCH_Y;
                    out.push_back({c.sheet, c.strike.x + col * HALF_DOT_X, y});
                    if (c.strike.emphasized) out.push_back({c.sheet, c.strike.x + (col + 1) * HALF_DOT_X, y});
                }
        }
        for (const Image& i : images)
            for (size_t col = 0; col < i.columns.size(); ++col)
                for (int pin = 0; pin < IMAGE_PINS; ++pin)
                    if (i.columns[col] & (0x80 >> pin))
                        out.push_back({i.sheet, i.x + int32_t(col) * i.pitch_x, i.y + pin * PIN_PITCH_Y});
        return out;
    }
};

// An interpreter on a Letter form with its recorder.
struct Printed {
    Recorder paper;
    Interpreter printer{sheet_of(Paper::Letter).form_length_y};
    Printed() { printer.set_sink(&paper); }
    explicit Printed(const std::string& stream) : Printed() { printer.feed(bytes(stream)); }
};

}  // namespace devices::printer::testing
