// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard's queue of scan codes, its typematic repeat, and the
// controller that latches each byte into port 60h and raises IRQ 1.
#include "pc/hw/keyboard_controller.h"

#include "pc/hw/interrupts.h"
#include "pc/machine.h"
#include "pc/scan_codes.h"

namespace pc::keyboard_controller {
namespace {

using scan::EXTENDED_PREFIX;
using scan::RELEASE_BIT;

// A program that waits long between waiting points gets the repeats it missed,
// as interrupts would have brought them, but never more than the BIOS buffer
// could take in.
constexpr int MAX_CATCH_UP = 16;

bool push(KeyboardState& k, KeyboardState::Byte b) {
    if (k.queue_count >= KeyboardState::QUEUE) return false;
    k.queue[(k.queue_head + k.queue_count) % KeyboardState::QUEUE] = b;
    ++k.queue_count;
    return true;
}

// The last bytes of the queue are kept for releases: a lost press costs a
// key, but a lost release would leave a program waiting for it for ever.
constexpr int RELEASE_RESERVE = 8;

// A key's bytes go in whole or not at all, so that no prefix is left alone.
bool send(KeyboardState& k, uint8_t code, bool extended, bool has_character, uint8_t character,
          bool suppress) {
    const int room = KeyboardState::QUEUE - ((code & RELEASE_BIT) ? 0 : RELEASE_RESERVE);
    if (k.queue_count + (extended ? 2 : 1) > room) return false;
    if (extended) push(k, {EXTENDED_PREFIX, 0, false, false});
    push(k, {code, character, has_character, suppress});
    return true;
}

uint64_t host_now(Machine& m) { return m.link.host ? m.link.host->now_us() : 0; }

}  // namespace

void key_event(Machine& m, uint8_t scan, bool pressed, bool extended, bool has_character,
               uint8_t character, bool suppress) {
    KeyboardState& k = m.keyboard;
    scan &= uint8_t(~RELEASE_BIT);
    const bool is_held = k.held && k.held_scan == scan && k.held_extended == extended;
    if (!pressed) {
        send(k, uint8_t(scan | RELEASE_BIT), extended, false, 0, false);
        if (is_held) k.held = false;
        return;
    }
    // A key already down cannot go down again: its repeats are the keyboard's own.
    if (is_held) return;
    send(k, scan, extended, has_character, character, suppress);
    k.held = true;
    k.held_scan = scan;
    k.held_extended = extended;
    k.held_has_character = has_character;
    k.held_character = character;
    k.held_suppress = suppress;
    k.next_repeat_us = host_now(m) + KeyboardState::REPEAT_DELAY_US;
}

void repeat_due(Machine& m, uint64_t now_us) {
    KeyboardState& k = m.keyboard;
    if (!k.held) return;
    for (int sent = 0; k.next_repeat_us <= now_us && sent < MAX_CATCH_UP; ++sent) {
        if (!send(k, k.held_scan, k.held_extended, k.held_has_character, k.held_character, k.held_suppress))
            break;
        k.next_repeat_us += KeyboardState::REPEAT_PERIOD_US;
    }
    if (k.next_repeat_us <= now_us) k.next_repeat_us = now_us + KeyboardState::REPEAT_PERIOD_US;
}

uint64_t next_repeat_us(const Machine& m) { return m.keyboard.held ? m.keyboard.next_repeat_us : UINT64_MAX; }

bool deliver(Machine& m) {
    KeyboardState& k = m.keyboard;
    bool delivered = false;
    while (k.queue_count > 0 && m.interrupts.enabled && !m.interrupts.in_service) {
        const KeyboardState::Byte b = k.queue[k.queue_head];
        k.queue_head = uint8_t((k.queue_head + 1) % KeyboardState::QUEUE);
        --k.queue_count;
        k.data = b.scan;
        k.data_has_character = b.has_character;
        k.data_character = b.character;
        k.data_suppress = b.suppress;
        k.data_acknowledged = false;
        delivered = true;
        const InterruptHandler handler = m.interrupts.vectors[interrupts::KEYBOARD_VECTOR];
        if (!handler.code) continue;
        // Until the handler sends its end of interrupt, the controller raises
        // no further keyboard interrupt.
        m.interrupts.in_service = true;
        handler.code(m, handler.data);
    }
    return delivered;
}

uint8_t read_data(const Machine& m) { return m.keyboard.data; }

void acknowledge(Machine& m) { m.keyboard.data_acknowledged = true; }

void end_of_interrupt(Machine& m) { m.interrupts.in_service = false; }

}  // namespace pc::keyboard_controller
