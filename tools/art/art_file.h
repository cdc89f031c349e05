// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the text art under data/: a file is a list of blocks, each a header
// line followed by rows of '.' (background) and '#' (drawn pixel).
#pragma once

#include <string>
#include <vector>

namespace artgen {

struct ArtRow {
    int line = 0;        // line number in the file, for messages
    std::string pixels;  // '.' and '#' only
};

struct ArtBlock {
    std::string file;
    int line = 0;                    // line of the header
    std::vector<std::string> words;  // the header split at blanks, a quoted label dropped
    std::vector<ArtRow> rows;
};

// Reports a fault in the art as "file:line: error: ..." on stderr and ends
// the tool with a failure, so the build stops at the block to fix.
[[noreturn]] void fail_at(const std::string& file, int line, const std::string& message);

// Reads every block of a file. Lines starting with ';' are comments, blank
// lines separate blocks. A quoted label after the header words ('A') is
// checked against the code when both are plain ASCII and then dropped.
std::vector<ArtBlock> read_art_file(const std::string& path);

}  // namespace artgen
