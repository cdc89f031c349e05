// SPDX-License-Identifier: GPL-3.0-or-later
// Printing a story on printer 0: the text job (LITTLE letters as emphasized
// text), the bit-image job (BIG letters drawn from the big font), and the
// sender that checks the printer once a run and shows the error screen.
#pragma once

#include <array>
#include <cstdint>

#include "pc/bios/printer.h"
#include "state/screen_state.h"
#include "state/story_state.h"

namespace kibo {

struct DataArea;

// The Epson sequences the jobs send, each exactly as listed.
constexpr uint8_t ESC = 0x1B;
// ESC D with one tab stop at column 20 and the 00h that ends the list; ESC E,
// emphasized printing on.
constexpr std::array<uint8_t, 6> TEXT_SETUP{ESC, 'D', 20, 0x00, ESC, 'E'};
// ESC 3 24: line spacing 24/216 inch, the 8 dots of one pass.
constexpr std::array<uint8_t, 3> IMAGE_SETUP{ESC, '3', 24};
// ESC 2: line spacing back to 1/6 inch.
constexpr std::array<uint8_t, 2> IMAGE_END{ESC, '2'};
// ESC K: single-density bit image of 400 (0190h) dot columns, low byte first.
constexpr std::array<uint8_t, 4> IMAGE_PASS_HEADER{ESC, 'K', 0x90, 0x01};
// The 80 empty dot columns in front of every pass: 1 1/3 inch.
constexpr std::array<uint8_t, 80> IMAGE_LEFT_MARGIN{};
constexpr std::array<uint8_t, 2> NEW_LINE{0x0D, 0x0A};  // CR LF
constexpr std::array<uint8_t, 1> FORM_FEED{0x0C};
constexpr std::array<uint8_t, 1> LINE_INDENT{0x09};  // HT, to the stop TEXT_SETUP sets

constexpr uint16_t TOP_MARGIN_LINES = 4;
constexpr uint16_t TEXT_LINES_PER_PAGE = 55;
constexpr uint16_t IMAGE_LINES_PER_PAGE = 28;
// Out of paper or an I/O error: the printer is not on line.
constexpr uint8_t PRINTER_NOT_READY_MASK = pc::bios::PRINTER_OUT_OF_PAPER | pc::bios::PRINTER_IO_ERROR;

// The result byte of send_printer_bytes.
enum class SendResult : uint8_t {
    SENT = 0,
    FAILED = 1,  // nothing sent, error screen shown, one key taken
};

using StoryCells = std::array<uint8_t, STORY_BUFFER_SIZE>;
using BigFontTable = std::array<uint8_t, BIG_FONT_AREA_SIZE>;

// Prints the story laid out in lines of `line_stride` from the buffer's first
// byte: BIG_METRICS.line_stride is the bit-image job from `glyphs` (the font as
// expand_big_font leaves it), any other stride the text job with stride - 1
// characters a line. Returns when the job is complete or a send has failed.
void print_story(DataArea& d, uint16_t line_stride, const StoryCells& story, const BigFontTable& glyphs);

// One status check of printer 0, then the `length` bytes one by one; when the
// printer is not on line, nothing is sent and the error screen takes a key.
SendResult send_printer_bytes(DataArea& d, const uint8_t* bytes, uint16_t length);

}  // namespace kibo
