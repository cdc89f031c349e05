// SPDX-License-Identifier: GPL-3.0-or-later
// Plain value types that pass between the program and the PC platform.
#pragma once

#include <cstdint>

namespace pc {

class Machine;

// A real-mode address, segment:offset, as the program holds it.
struct FarPtr {
    uint16_t segment = 0;
    uint16_t offset = 0;
    friend bool operator==(const FarPtr&, const FarPtr&) = default;
};

constexpr FarPtr far_add(FarPtr p, uint16_t bytes) { return FarPtr{p.segment, uint16_t(p.offset + bytes)}; }

// An interrupt vector entry. On the PC it is a far address of code; here it is
// the code itself with the data it works on, so that a handler can be chained.
struct InterruptHandler {
    void (*code)(Machine&, void* data) = nullptr;
    void* data = nullptr;
    friend bool operator==(const InterruptHandler&, const InterruptHandler&) = default;
};

// What a key read gives: the character code and the scan code (AL, AH).
struct KeyCode {
    uint8_t character = 0;
    uint8_t scan = 0;
    friend bool operator==(const KeyCode&, const KeyCode&) = default;
};

// BIOS time of day, function 00h: the tick count and the midnight flag (AL).
struct TimeOfDay {
    uint32_t ticks = 0;
    uint8_t midnight = 0;
};

// A DOS call's outcome: carry clear with the value in AX, or carry set with
// the DOS error code in AX.
struct DosResult {
    bool carry = false;
    uint16_t ax = 0;
    bool ok() const { return !carry; }
};

}  // namespace pc
