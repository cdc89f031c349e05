// SPDX-License-Identifier: GPL-3.0-or-later
// Characters struck one after another on one line, each a character pitch
// right of the one before: the runs of text that the PDF carries as text, so
// that a reader (or pdftotext) gets the words back.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "devices/printer/interpreter.h"

namespace devices::printer {

struct TextRun {
    std::vector<CharacterStrike> strikes;

    bool empty() const { return strikes.empty(); }
    // Whether `next` goes on this run: the same line, the next cell.
    bool continues_with(const CharacterStrike& next) const;
    // The run without its leading and trailing blanks (which print nothing);
    // empty if it holds nothing but blanks.
    std::span<const CharacterStrike> unpadded() const;
    TextRun trimmed() const;
    std::string codes() const;  // code page 437
};

// The runs of a sequence of strikes, trimmed, in order.
std::vector<TextRun> text_runs(std::span<const CharacterStrike> strikes);

// UTF-8 of a code page 437 character as the printer prints it.
void append_utf8(std::string& out, uint8_t code);

}  // namespace devices::printer
