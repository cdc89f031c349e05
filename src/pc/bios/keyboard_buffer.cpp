// SPDX-License-Identifier: GPL-3.0-or-later
// The BIOS key buffer, kept where the BIOS keeps it so that the pointers and
// words are what a program reading the data area would find.
#include "pc/bios/keyboard_buffer.h"

#include "pc/bios/bios_data.h"
#include "pc/machine.h"

namespace pc::bios::key_buffer {
namespace {

uint16_t word_at(const Machine& m, uint8_t offset) {
    return uint16_t(m.bios_data[offset] | m.bios_data[offset + 1] << 8);
}

void set_word(Machine& m, uint8_t offset, uint16_t value) {
    m.bios_data[offset] = uint8_t(value & 0xFF);
    m.bios_data[offset + 1] = uint8_t(value >> 8);
}

// The pointers are offsets in segment 0040h; a value that a program spoiled
// is brought back into the buffer rather than trusted as an index.
uint8_t pointer(const Machine& m, uint8_t which) {
    const uint16_t p = word_at(m, which);
    if (p < data::KEY_BUFFER_START || p >= data::KEY_BUFFER_END || (p & 1) != 0) return data::KEY_BUFFER_START;
    return uint8_t(p);
}

uint8_t after(uint8_t p) { return p + 2 >= data::KEY_BUFFER_END ? data::KEY_BUFFER_START : uint8_t(p + 2); }

}  // namespace

void reset(Machine& m) {
    set_word(m, data::KEY_BUFFER_START_POINTER, data::KEY_BUFFER_START);
    set_word(m, data::KEY_BUFFER_END_POINTER, data::KEY_BUFFER_END);
    set_word(m, data::KEY_BUFFER_HEAD, data::KEY_BUFFER_START);
    set_word(m, data::KEY_BUFFER_TAIL, data::KEY_BUFFER_START);
}

bool empty(const Machine& m) { return pointer(m, data::KEY_BUFFER_HEAD) == pointer(m, data::KEY_BUFFER_TAIL); }

bool put(Machine& m, KeyCode key) {
    const uint8_t tail = pointer(m, data::KEY_BUFFER_TAIL);
    const uint8_t next = after(tail);
    if (next == pointer(m, data::KEY_BUFFER_HEAD)) return false;
    m.bios_data[tail] = key.character;
    m.bios_data[tail + 1] = key.scan;
    set_word(m, data::KEY_BUFFER_TAIL, next);
    return true;
}

bool peek(const Machine& m, KeyCode& key) {
    if (empty(m)) return false;
    const uint8_t head = pointer(m, data::KEY_BUFFER_HEAD);
    key = KeyCode{m.bios_data[head], m.bios_data[head + 1]};
    return true;
}

bool take(Machine& m, KeyCode& key) {
    if (!peek(m, key)) return false;
    set_word(m, data::KEY_BUFFER_HEAD, after(pointer(m, data::KEY_BUFFER_HEAD)));
    return true;
}

}  // namespace pc::bios::key_buffer
