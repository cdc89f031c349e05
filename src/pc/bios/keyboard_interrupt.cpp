// SPDX-License-Identifier: GPL-3.0-or-later
// The BIOS's own keyboard interrupt handler (vector 09h): takes the byte from
// port 60h, keeps the shift and lock states in the BIOS data area, turns key
// presses into (character, scan) words for the key buffer, acknowledges the
// keyboard and ends the interrupt.
#include "pc/bios/bios_data.h"
#include "pc/bios/key_tables.h"
#include "pc/bios/keyboard.h"
#include "pc/bios/keyboard_buffer.h"
#include "pc/hw/ports.h"
#include "pc/machine.h"
#include "pc/scan_codes.h"

namespace pc::bios {
namespace {

using namespace data;

constexpr uint8_t CTRL_SCAN = scan::CTRL, LEFT_SHIFT_SCAN = scan::LEFT_SHIFT, RIGHT_SHIFT_SCAN = scan::RIGHT_SHIFT;
constexpr uint8_t ALT_SCAN = scan::ALT, CAPS_SCAN = scan::CAPS_LOCK, NUM_SCAN = scan::NUM_LOCK;
constexpr uint8_t SCROLL_SCAN = scan::SCROLL_LOCK, INSERT_SCAN = scan::INS;

void set_bit(uint8_t& byte, uint8_t bit, bool on) { byte = on ? uint8_t(byte | bit) : uint8_t(byte & ~bit); }

// Shift, Ctrl and Alt: true when the byte was one of them.
bool shift_key(Machine& m, uint8_t scan, bool release, bool extended) {
    uint8_t& flags = m.bios_data[KEYBOARD_FLAGS];
    uint8_t& down = m.bios_data[KEYS_DOWN];
    uint8_t& enhanced = m.bios_data[KEYBOARD_ENHANCED];
    switch (scan) {
    case LEFT_SHIFT_SCAN:
    case RIGHT_SHIFT_SCAN:
        // An enhanced keyboard wraps its separate keys in made-up shift codes.
        if (!extended) set_bit(flags, scan == LEFT_SHIFT_SCAN ? LEFT_SHIFT : RIGHT_SHIFT, !release);
        return true;
    case CTRL_SCAN:
        set_bit(extended ? enhanced : down, extended ? RIGHT_CTRL_DOWN : LEFT_CTRL_DOWN, !release);
        set_bit(flags, CTRL, (down & LEFT_CTRL_DOWN) || (enhanced & RIGHT_CTRL_DOWN));
        return true;
    case ALT_SCAN:
        set_bit(extended ? enhanced : down, extended ? RIGHT_ALT_DOWN : LEFT_ALT_DOWN, !release);
        set_bit(flags, ALT, (down & LEFT_ALT_DOWN) || (enhanced & RIGHT_ALT_DOWN));
        return true;
    default: return false;
    }
}

// Caps Lock, NumLock and Scroll Lock change state once a press, however long
// they are held. True when the byte was one of them.
bool lock_key(Machine& m, uint8_t scan, bool release, bool extended) {
    uint8_t bit = 0;
    if (scan == CAPS_SCAN) bit = CAPS_LOCK;
    if (scan == NUM_SCAN) bit = NUM_LOCK;
    if (scan == SCROLL_SCAN) bit = SCROLL_LOCK;
    if (bit == 0) return false;
    uint8_t& flags = m.bios_data[KEYBOARD_FLAGS];
    uint8_t& down = m.bios_data[KEYS_DOWN];
    // Ctrl+NumLock (Pause), Ctrl+Scroll Lock and E0 46h (Break) are not locks.
    if (extended || (flags & CTRL)) return true;
    if (release) {
        down = uint8_t(down & ~bit);
    } else if (!(down & bit)) {
        down = uint8_t(down | bit);
        flags = uint8_t(flags ^ bit);
    }
    return true;
}

// The word a press gives in the current shift states, ignoring Ctrl and Alt.
uint16_t unshifted_word(const keys::KeyRow& row, uint8_t flags) {
    bool shifted = (flags & (LEFT_SHIFT | RIGHT_SHIFT)) != 0;
    if (row.kind == keys::Kind::Letter) shifted = shifted != ((flags & CAPS_LOCK) != 0);
    if (row.kind == keys::Kind::Pad) shifted = shifted != ((flags & NUM_LOCK) != 0);
    return shifted ? row.shifted : row.normal;
}

bool printable(uint16_t word) {
    if (word == keys::NONE) return false;
    const uint8_t c = uint8_t(word & 0xFF);
    return c >= 0x20 && c < 0x7F;
}

// The key a press gives, or NONE. The host's character for a printable key
// stands in for the US layout's, unless Ctrl or the left Alt is held (the
// right Alt is the layouts' AltGr, which the host has already applied).
uint16_t translate(Machine& m, uint8_t scan, bool extended) {
    const KeyboardState& k = m.keyboard;
    if (k.data_suppress || (k.data_has_character && k.data_character == 0)) return keys::NONE;
    const keys::KeyRow& row = extended ? keys::EXTENDED_KEYS[scan] : keys::US_KEYS[scan];
    const uint8_t flags = m.bios_data[KEYBOARD_FLAGS];
    const bool left_alt = (m.bios_data[KEYS_DOWN] & LEFT_ALT_DOWN) != 0;
    const uint16_t plain = unshifted_word(row, flags);
    const bool character_key = printable(plain) || row.kind == keys::Kind::Other;
    if (k.data_has_character && character_key && !(flags & CTRL) && !left_alt)
        return keys::code(k.data_character, scan);
    if (flags & ALT) return row.alt;
    if (flags & CTRL) return row.ctrl;
    return plain;
}

// Ins toggles the insert state once a press; its repeats give nothing.
bool insert_repeat(Machine& m, uint16_t word, bool release) {
    uint8_t& down = m.bios_data[KEYS_DOWN];
    if (release) {
        down = uint8_t(down & ~INSERT);
        return false;
    }
    if (word != keys::code(0, INSERT_SCAN)) return false;
    if (down & INSERT) return true;
    down = uint8_t(down | INSERT);
    m.bios_data[KEYBOARD_FLAGS] ^= INSERT;
    return false;
}

void take_byte(Machine& m, uint8_t byte) {
    uint8_t& enhanced = m.bios_data[KEYBOARD_ENHANCED];
    if (byte == scan::EXTENDED_PREFIX || byte == scan::PAUSE_PREFIX) {
        enhanced |= byte == scan::EXTENDED_PREFIX ? E0_SEEN : E1_SEEN;
        return;
    }
    const bool extended = (enhanced & E0_SEEN) != 0;
    enhanced &= uint8_t(~E0_SEEN);
    // Pause sends E1h 1Dh 45h: swallowed whole.
    if (enhanced & E1_SEEN) {
        if ((byte & ~scan::RELEASE_BIT) != CTRL_SCAN) enhanced &= uint8_t(~E1_SEEN);
        return;
    }
    const bool release = (byte & scan::RELEASE_BIT) != 0;
    const uint8_t code = uint8_t(byte & ~scan::RELEASE_BIT);
    if (shift_key(m, code, release, extended) || lock_key(m, code, release, extended)) return;
    if (release) {
        if (code == INSERT_SCAN) insert_repeat(m, 0, true);
        return;
    }
    const uint16_t word = translate(m, code, extended);
    if (word == keys::NONE || insert_repeat(m, word, false)) return;
    // A full buffer loses the key.
    key_buffer::put(m, KeyCode{uint8_t(word & 0xFF), uint8_t(word >> 8)});
}

}  // namespace

void keyboard_interrupt(Machine& m, void*) {
    const uint8_t byte = ports::in(m, ports::KEYBOARD_DATA);
    const uint8_t control = ports::in(m, ports::SYSTEM_CONTROL);
    ports::out(m, ports::SYSTEM_CONTROL, uint8_t(control | ports::KEYBOARD_ACKNOWLEDGE));
    ports::out(m, ports::SYSTEM_CONTROL, control);
    take_byte(m, byte);
    ports::out(m, ports::PIC_COMMAND, ports::PIC_END_OF_INTERRUPT);
}

}  // namespace pc::bios
