// SPDX-License-Identifier: GPL-3.0-or-later
// The printer's reading of its input: each byte is text, a control code or
// part of an escape sequence, and every sequence is read to its full length,
// known or not, so that parameters never print and the printer never loses
// step. What a 9-pin printer does with a command and the PC's programs rely
// on is done; the rest (fonts, pitches, margins, vertical tabs) is read and
// ignored.
#include "devices/printer/interpreter.h"

#include <algorithm>
#include <string_view>

namespace devices::printer {
namespace {

constexpr uint8_t ESC = 0x1B;
constexpr uint8_t BS = 0x08;
constexpr uint8_t HT = 0x09;
constexpr uint8_t LF = 0x0A;
constexpr uint8_t FF = 0x0C;
constexpr uint8_t CR = 0x0D;
constexpr uint8_t DEL = 0x7F;
constexpr uint8_t EMPHASIZED_BIT = 0x08;  // of ESC ! (master select)

// Parameter bytes that follow the command byte before any data or list.
// Commands not listed take none; an unknown command is its one byte.
int fixed_parameters(uint8_t command) {
    switch (command) {
        case 0x19: case ' ': case '!': case '%': case '+': case '-': case '/': case '3': case 'A':
        case 'C': case 'I': case 'J': case 'N': case 'Q': case 'R': case 'S': case 'U': case 'W':
        case 'a': case 'b': case 'h': case 'i': case 'j': case 'k': case 'l': case 'm': case 'p':
        case 'q': case 'r': case 's': case 't': case 'w': case 'x':
            return 1;
        case '$': case '?': case '\\': case 'K': case 'L': case 'Y': case 'Z': case 'c': case 'e':
        case 'f':
            return 2;
        case '&': case '(': case '*': case ':': case 'X': case '^':
            return 3;
        default:
            return 0;
    }
}

uint32_t word(uint8_t low, uint8_t high) { return uint32_t(low) | uint32_t(high) << 8; }

}  // namespace

// Power-on stops every 8 columns, as far as a stop's byte reaches (column 248).
PrinterModes::PrinterModes() {
    tab_count = 0;
    for (int column = DEFAULT_TAB_INTERVAL; column <= 0xFF && tab_count < MAX_TAB_STOPS; column += DEFAULT_TAB_INTERVAL)
        tab_stops[size_t(tab_count++)] = uint8_t(column);
}

Interpreter::Interpreter(int32_t form_length_y) : form_length_y_(form_length_y) {}

void Interpreter::feed(uint8_t byte) {
    switch (state_) {
        case State::Text: text_byte(byte); break;
        case State::Command: command_byte(byte); break;
        case State::Parameters:
            parameters_[size_t(parameter_count_++)] = byte;
            if (parameter_count_ == parameters_needed_) parameters_complete();
            break;
        case State::TabList: tab_list_byte(byte); break;
        case State::SkipList: skip_list_byte(byte); break;
        case State::ImageData: image_byte(byte); break;
        case State::Skip:
            if (--remaining_ == 0) state_ = State::Text;
            break;
    }
}

void Interpreter::end_job() {
    flush_image();
    if (sink_) sink_->sheet_out();
    x_ = 0;
    y_ = 0;
    image_x_ = 0;
}

void Interpreter::text_byte(uint8_t byte) {
    switch (byte) {
        case ESC: state_ = State::Command; return;
        case CR: carriage_return(); return;
        case LF: feed_paper(modes_.line_spacing_y); x_ = 0; return;
        case FF: form_feed(); return;
        case HT: horizontal_tab(); return;
        case BS:
            if (x_ >= CHARACTER_PITCH_X) x_ -= CHARACTER_PITCH_X;
            return;
        default: break;
    }
    // The other control codes (and DEL) have no effect here; codes from 80h
    // print from the upper half of code page 437.
    if (byte < 0x20 || byte == DEL) return;
    print_character(byte);
}

void Interpreter::command_byte(uint8_t byte) {
    if (byte == ESC) return;  // a second ESC starts the sequence again
    command_ = byte;
    parameter_count_ = 0;
    parameters_needed_ = fixed_parameters(byte);
    if (parameters_needed_ > 0) {
        state_ = State::Parameters;
        return;
    }
    parameters_complete();
}

void Interpreter::parameters_complete() {
    state_ = State::Text;
    const auto& p = parameters_;
    switch (command_) {
        case 'E': modes_.emphasized = true; break;
        case 'F': modes_.emphasized = false; break;
        case '!': modes_.emphasized = (p[0] & EMPHASIZED_BIT) != 0; break;
        case '@': modes_ = PrinterModes(); break;
        case '0': modes_.line_spacing_y = EIGHTH_INCH_Y; break;
        case '1': modes_.line_spacing_y = SEVEN_72_INCH_Y; break;
        case '2': modes_.line_spacing_y = SIXTH_INCH_Y; break;
        case '3': modes_.line_spacing_y = p[0]; break;
        case 'A': modes_.line_spacing_y = int32_t(p[0]) * PIN_PITCH_Y; break;
        case 'J': feed_paper(p[0]); break;
        case '$': set_position(int32_t(word(p[0], p[1])) * SINGLE_DENSITY_PITCH_X); break;
        case '\\': set_position(x_ + int32_t(int16_t(word(p[0], p[1]))) * HALF_DOT_X); break;
        case 'D':
            modes_.tab_count = 0;
            list_previous_ = 0;
            state_ = State::TabList;
            break;
        case 'B': case 'b':  // vertical tabs: read, not kept
            list_previous_ = 0;
            state_ = State::SkipList;
            break;
        case 'C':  // page length: ESC C n, or ESC C 0 n in inches; read, not kept
            if (parameter_count_ == 1 && p[0] == 0) {
                parameters_needed_ = 2;
                state_ = State::Parameters;
            }
            break;
        case '?':
            if (const auto slot = std::string_view("KLYZ").find(char(p[0])); slot != std::string_view::npos && p[1] < IMAGE_MODES)
                modes_.image_command_modes[slot] = p[1];
            break;
        case 'K': begin_image(modes_.image_command_modes[0], word(p[0], p[1])); break;
        case 'L': begin_image(modes_.image_command_modes[1], word(p[0], p[1])); break;
        case 'Y': begin_image(modes_.image_command_modes[2], word(p[0], p[1])); break;
        case 'Z': begin_image(modes_.image_command_modes[3], word(p[0], p[1])); break;
        case '*': begin_image(p[0], word(p[1], p[2])); break;
        case '^': skip(2 * word(p[1], p[2])); break;          // 9-pin image, two bytes a column
        case '(': skip(word(p[1], p[2])); break;              // extended command with its length
        case '&': if (p[2] >= p[1]) skip(12u * (p[2] - p[1] + 1u)); break;  // user characters
        default: break;
    }
}

void Interpreter::begin_image(int mode, uint32_t count) {
    if (mode >= IMAGE_MODES) {
        // Modes of 24- and 48-pin heads: 3 or 6 bytes a column, not for this head.
        skip(count * (mode >= 64 ? 6u : mode >= 32 ? 3u : 1u));
        return;
    }
    if (count == 0) return;
    image_pitch_x_ = IMAGE_MODE_PITCH_X[mode];
    image_x_ = x_;
    image_columns_.clear();
    remaining_ = count;
    state_ = State::ImageData;
}

void Interpreter::image_byte(uint8_t byte) {
    const int32_t column_x = image_x_ + int32_t(image_columns_.size()) * image_pitch_x_;
    if (column_x < LINE_WIDTH_X) image_columns_.push_back(byte);
    x_ = std::min(column_x + image_pitch_x_, LINE_WIDTH_X);
    if (--remaining_ == 0) {
        flush_image();
        state_ = State::Text;
    }
}

void Interpreter::flush_image() {
    if (image_columns_.empty()) return;
    if (sink_) sink_->image({image_x_, y_, image_pitch_x_, image_columns_});
    // A cut-off image goes on where the head now stands.
    image_x_ = x_;
    image_columns_.clear();
}

void Interpreter::tab_list_byte(uint8_t byte) {
    if (byte == 0 || byte <= list_previous_) {
        state_ = State::Text;
        return;
    }
    list_previous_ = byte;
    if (modes_.tab_count < MAX_TAB_STOPS) modes_.tab_stops[size_t(modes_.tab_count++)] = byte;
}

void Interpreter::skip_list_byte(uint8_t byte) {
    if (byte == 0 || byte <= list_previous_) state_ = State::Text;
    list_previous_ = byte;
}

void Interpreter::skip(uint32_t count) {
    if (count == 0) return;
    remaining_ = count;
    state_ = State::Skip;
}

void Interpreter::print_character(uint8_t code) {
    if (x_ + CHARACTER_PITCH_X > LINE_WIDTH_X) {  // the line is full: the printer starts the next
        carriage_return();
        feed_paper(modes_.line_spacing_y);
    }
    if (sink_) sink_->character({x_, y_, code, modes_.emphasized});
    x_ += CHARACTER_PITCH_X;
}

void Interpreter::horizontal_tab() {
    for (int i = 0; i < modes_.tab_count; ++i) {
        const int32_t stop = int32_t(modes_.tab_stops[size_t(i)]) * CHARACTER_PITCH_X;
        if (stop <= x_) continue;
        if (stop < LINE_WIDTH_X) x_ = stop;  // a stop past the line's end is not moved to
        return;
    }
}

void Interpreter::feed_paper(int32_t dy) {
    y_ += dy;
    if (y_ >= form_length_y_) {  // past the end of the form: the top of the next
        if (sink_) sink_->sheet_out();
        y_ = 0;
    }
}

void Interpreter::form_feed() {
    if (sink_) sink_->sheet_out();
    x_ = 0;
    y_ = 0;
}

void Interpreter::set_position(int32_t x) {
    if (x >= 0 && x < LINE_WIDTH_X) x_ = x;
}

}  // namespace devices::printer
