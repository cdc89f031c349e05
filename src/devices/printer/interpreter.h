// SPDX-License-Identifier: GPL-3.0-or-later
// The 9-pin printer's command interpreter: reads the byte stream a PC sends
// (printable characters, control codes, Epson escape sequences) with the
// printer's own semantics and tells a PageSink what the head puts on paper,
// where. It knows nothing of PDF or files, so it can be tested on its own.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "devices/printer/geometry.h"

namespace devices::printer {

// Positions: x from the left margin (column 0) in 1/720 inch, y from the top
// of the sheet in 1/216 inch, both of the head's top pin.
struct CharacterStrike {
    int32_t x;
    int32_t y;
    uint8_t code;
    bool emphasized;  // each dot struck twice, the second 1/120 inch to the right
};

// One bit image: a dot column every `pitch_x`, bit 7 of a column the top pin.
// Columns past the right end of the line are already dropped.
struct ImageStrike {
    int32_t x;
    int32_t y;
    int32_t pitch_x;
    std::span<const uint8_t> columns;
};

class PageSink {
public:
    virtual ~PageSink() = default;
    virtual void character(const CharacterStrike& strike) = 0;
    virtual void image(const ImageStrike& strike) = 0;
    // The sheet under the head leaves the printer (a form feed, a feed past
    // the end of the form, the end of a job); the next strikes are on a new one.
    virtual void sheet_out() = 0;
};

// What the printer keeps between bytes and between jobs, as set by commands.
struct PrinterModes {
    bool emphasized = false;
    int32_t line_spacing_y = SIXTH_INCH_Y;
    std::array<uint8_t, MAX_TAB_STOPS> tab_stops{};  // character columns, rising
    int tab_count = 0;
    std::array<uint8_t, 4> image_command_modes{0, 1, 2, 3};  // ESC K, L, Y, Z
    PrinterModes();
};

class Interpreter {
public:
    explicit Interpreter(int32_t form_length_y);
    // Where the strikes go; none (nullptr) reads the stream all the same.
    void set_sink(PageSink* sink) { sink_ = sink; }

    void feed(uint8_t byte);
    void feed(std::span<const uint8_t> bytes) {
        for (uint8_t b : bytes) feed(b);
    }
    // The job is over: what it printed leaves the printer, and the next job
    // starts at the top of a fresh sheet. The modes stay as the job set them,
    // and so does a command cut off in the middle.
    void end_job();
    // One whole job onto `sink`: fed, ended, and the sink let go again.
    void print_job(std::span<const uint8_t> bytes, PageSink& sink) {
        set_sink(&sink);
        feed(bytes);
        end_job();
        set_sink(nullptr);
    }

    int32_t head_x() const { return x_; }
    int32_t head_y() const { return y_; }
    const PrinterModes& modes() const { return modes_; }

private:
    enum class State : uint8_t { Text, Command, Parameters, TabList, SkipList, ImageData, Skip };

    void text_byte(uint8_t byte);
    void command_byte(uint8_t byte);
    void parameters_complete();
    void begin_image(int mode, uint32_t count);
    void image_byte(uint8_t byte);
    void flush_image();
    void tab_list_byte(uint8_t byte);
    void skip_list_byte(uint8_t byte);
    void skip(uint32_t count);

    void print_character(uint8_t code);
    void horizontal_tab();
    void carriage_return() { x_ = 0; }
    void feed_paper(int32_t dy);
    void form_feed();
    void set_position(int32_t x);

    const int32_t form_length_y_;
    PageSink* sink_ = nullptr;
    PrinterModes modes_;
    int32_t x_ = 0;
    int32_t y_ = 0;

    State state_ = State::Text;
    uint8_t command_ = 0;
    std::array<uint8_t, 3> parameters_{};
    int parameter_count_ = 0;
    int parameters_needed_ = 0;
    uint32_t remaining_ = 0;     // bytes left of an image or of skipped data
    int list_previous_ = 0;      // last value of a tab list
    int32_t image_pitch_x_ = 0;  // 0: the image's bytes are read and not printed
    int32_t image_x_ = 0;
    std::vector<uint8_t> image_columns_;
};

}  // namespace devices::printer
