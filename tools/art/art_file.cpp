// SPDX-License-Identifier: GPL-3.0-or-later
// Splits a text-art file into blocks and checks the characters of its rows.
#include "art_file.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace artgen {

void fail_at(const std::string& file, int line, const std::string& message) {
    std::fprintf(stderr, "%s:%d: error: %s\n", file.c_str(), line, message.c_str());
    std::exit(1);
}

namespace {

bool is_row_line(const std::string& text) {
    return !text.empty() && (text[0] == '.' || text[0] == '#');
}

// Splits "glyph 41 'A'" into {"glyph", "41"} and the label "A"; a label is
// everything between the first quote and the last quote of the line, so
// that a quote character can itself be a label.
void split_header(const std::string& text, std::vector<std::string>& words, std::string& label) {
    std::string head = text;
    auto first = text.find('\'');
    auto last = text.rfind('\'');
    if (first != std::string::npos && last > first) {
        label = text.substr(first + 1, last - first - 1);
        head = text.substr(0, first);
    }
    std::istringstream in(head);
    for (std::string word; in >> word;) words.push_back(word);
}

// A one-character ASCII label must name the code of the block: it catches a
// glyph drawn under the wrong header.
void check_label(const ArtBlock& block, const std::string& label) {
    if (label.size() != 1 || block.words.size() < 2) return;
    char* end = nullptr;
    long code = std::strtol(block.words[1].c_str(), &end, 16);
    if (*end != '\0' || code < 0x20 || code > 0x7E) return;
    if (static_cast<unsigned char>(label[0]) != code)
        fail_at(block.file, block.line, "label '" + label + "' is not the character " + block.words[1]);
}

}  // namespace

std::vector<ArtBlock> read_art_file(const std::string& path) {
    std::ifstream in(path);
    if (!in) fail_at(path, 0, "cannot read the file");
    std::vector<ArtBlock> blocks;
    bool in_block = false;
    int number = 0;
    for (std::string text; std::getline(in, text);) {
        ++number;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.empty()) { in_block = false; continue; }
        if (text[0] == ';') continue;
        if (is_row_line(text)) {
            if (!in_block) fail_at(path, number, "a row outside any block");
            auto bad = text.find_first_not_of(".#");
            if (bad != std::string::npos)
                fail_at(path, number, std::string("bad character '") + text[bad] + "' in a row");
            blocks.back().rows.push_back({number, text});
            continue;
        }
        ArtBlock block{path, number, {}, {}};
        std::string label;
        split_header(text, block.words, label);
        check_label(block, label);
        blocks.push_back(std::move(block));
        in_block = true;
    }
    return blocks;
}

}  // namespace artgen
