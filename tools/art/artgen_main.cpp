// SPDX-License-Identifier: GPL-3.0-or-later
// kibo_artgen: turns the text art under data/ into C++ sources at build time.
//
//   kibo_artgen charset IN.txt OUT.cpp
//   kibo_artgen font IN.txt OUT.cpp SYMBOL FIRST LAST     (codes in hex)
//   kibo_artgen pictures OUT.cpp IN.txt...
//   kibo_artgen dots IN.txt OUT.cpp                       (the printer's font)
//
// A fault in the art stops the build with the file and line of the block.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "art_formats.h"

using namespace artgen;

namespace {

void write_bytes(std::ofstream& out, const std::vector<uint8_t>& bytes, size_t per_line) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        char text[8];
        std::snprintf(text, sizeof text, "0x%02X,", bytes[i]);
        out << (i % per_line == 0 ? "\n    " : " ") << text;
    }
    out << "\n";
}

// "0x.., 0x.." with `digits` hex digits each, on one line.
template <typename T>
void write_list(std::ofstream& out, const std::vector<T>& values, int digits) {
    for (size_t i = 0; i < values.size(); ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "%s0x%0*X", i ? ", " : "", digits, unsigned(values[i]));
        out << text;
    }
}

// Written beside the output and renamed over it, so a failed run never
// leaves half a source behind for the next build to pick up.
struct Output {
    std::string path;
    std::ofstream out;
    explicit Output(const std::string& p) : path(p), out(p + ".tmp") {
        out << "// Made by kibo_artgen from the text art under data/; edit the art, not this.\n";
    }
    void commit() {
        out.close();
        if (!out || std::rename((path + ".tmp").c_str(), path.c_str()) != 0) {
            std::fprintf(stderr, "%s: error: cannot write\n", path.c_str());
            std::exit(1);
        }
    }
};

int make_charset(const std::string& in, const std::string& out_path) {
    auto cells = read_cells(in, "char", 8, 8, 0x00, 0xFF);
    Output o(out_path);
    o.out << "#include \"pc/cga/render.h\"\n\nnamespace pc::cga {\n\n"
          << "const std::array<std::array<uint8_t, 8>, 256> CHARACTER_SET{{";
    for (const Glyph& g : cells) {
        char text[16];
        std::snprintf(text, sizeof text, "%02X", g.code);
        o.out << "\n    // " << text << "\n    {{";
        write_list(o.out, encode_one_bit(g.bits), 2);
        o.out << "}},";
    }
    o.out << "\n}};\n\n}  // namespace pc::cga\n";
    o.commit();
    return 0;
}

int make_font(const std::string& in, const std::string& out_path, const std::string& symbol,
              const std::string& first, const std::string& last) {
    char* end_first = nullptr;
    char* end_last = nullptr;
    int first_code = static_cast<int>(std::strtol(first.c_str(), &end_first, 16));
    int last_code = static_cast<int>(std::strtol(last.c_str(), &end_last, 16));
    if (*end_first || *end_last || first_code < 0 || last_code > 0xFF || first_code > last_code) {
        std::fprintf(stderr, "kibo_artgen: error: font range %s to %s is not two hex codes in order\n",
                     first.c_str(), last.c_str());
        return 2;
    }
    auto cells = read_cells(in, "glyph", 16, 24, first_code, last_code);
    std::vector<uint8_t> bytes;
    for (const Glyph& g : cells) {
        auto rows = encode_one_bit(g.bits);
        bytes.insert(bytes.end(), rows.begin(), rows.end());
    }
    Output o(out_path);
    o.out << "#include \"artwork/pictures.h\"\n\nnamespace kibo {\n\n"
          << "const uint8_t " << symbol << "[" << cells.size() << " * 48] = {";
    write_bytes(o.out, bytes, 16);
    o.out << "};\n\n}  // namespace kibo\n";
    o.commit();
    return 0;
}

int make_pictures(const std::string& out_path, const std::vector<std::string>& inputs) {
    auto pictures = read_pictures(inputs);
    Output o(out_path);
    o.out << "#include \"artwork/pictures.h\"\n\nnamespace kibo {\n";
    for (const NamedPicture& p : pictures) {
        auto bytes = encode_picture(p.bits);
        o.out << "\n// " << p.bits.width << " by " << p.bits.height << " pixels\n"
              << "const uint8_t " << p.name << "[" << bytes.size() << "] = {";
        write_bytes(o.out, bytes, 12);
        o.out << "};\n";
    }
    o.out << "\n}  // namespace kibo\n";
    o.commit();
    return 0;
}

// The printer's character generator: 12 columns of 9 pins a character, for
// the codes that have art.
int make_dot_font(const std::string& in, const std::string& out_path) {
    auto cells = read_cell_set(in, "dots", 12, 9);
    Output o(out_path);
    o.out << "#include \"devices/printer/dot_font.h\"\n\nnamespace devices::printer {\n\n"
          << "const DotGlyphArt DOT_FONT_ART[] = {";
    for (const Glyph& g : cells) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%02X", g.code);
        o.out << "\n    {" << text << ", {{";
        write_list(o.out, encode_columns(g.bits), 3);
        o.out << "}}},";
    }
    o.out << "\n};\n\nconst size_t DOT_FONT_ART_COUNT = " << cells.size() << ";\n\n}  // namespace devices::printer\n";
    o.commit();
    return 0;
}

int usage() {
    std::fprintf(stderr,
                 "usage: kibo_artgen charset IN OUT\n"
                 "       kibo_artgen font IN OUT SYMBOL FIRST LAST\n"
                 "       kibo_artgen pictures OUT IN...\n"
                 "       kibo_artgen dots IN OUT\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "charset") return make_charset(args[1], args[2]);
    if (args.size() == 6 && args[0] == "font") return make_font(args[1], args[2], args[3], args[4], args[5]);
    if (args.size() == 3 && args[0] == "dots") return make_dot_font(args[1], args[2]);
    if (args.size() >= 3 && args[0] == "pictures")
        return make_pictures(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
    return usage();
}
