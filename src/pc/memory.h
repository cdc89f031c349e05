// SPDX-License-Identifier: GPL-3.0-or-later
// The PC's memory as the program reaches it by segment and offset: the
// interrupt table, the BIOS data area (0040h), the program's segment with the
// transfer area, and CGA screen memory (B800h).
#pragma once

#include <cstdint>
#include <span>

#include "pc/cga/screen_layout.h"
#include "pc/types.h"

namespace pc::memory {

// Where each part lies: the BIOS data area is Machine::bios_data, the program's
// segment (its first 256 bytes, with DOS's transfer area at 80h) is
// Machine::psp, the graphics characters that DOS's loader left resident just
// below the program are Machine::graphics_characters, and screen memory is
// CgaState::memory, mirrored through the whole B800h-BFFFh window as on the
// adapter. Other addresses hold nothing: reads give FFh and writes are lost.
constexpr uint16_t BIOS_DATA_SEGMENT = 0x0040;
constexpr uint16_t GRAPHICS_CHARACTERS_SEGMENT = 0x0FC0;
constexpr uint8_t GRAPHICS_CHARACTERS_FIRST = 0x80;  // the table holds codes 80h to FFh,
constexpr uint16_t CHARACTER_PATTERN_BYTES = 8;      // 8 rows of 8 pixels each
constexpr uint16_t GRAPHICS_CHARACTERS_BYTES = (256 - GRAPHICS_CHARACTERS_FIRST) * CHARACTER_PATTERN_BYTES;
constexpr uint16_t PROGRAM_SEGMENT = 0x1000;
constexpr uint16_t TRANSFER_AREA_OFFSET = 0x0080;
constexpr uint16_t SCREEN_SEGMENT = 0xB800;

uint8_t read_byte(const Machine& m, FarPtr p);
void write_byte(Machine& m, FarPtr p, uint8_t value);

// The 16 KB of CGA memory at B800:0000, for code that writes the screen directly.
// Taking the writable view counts as a change of the screen for the hosts.
std::span<uint8_t, cga::layout::MEMORY_BYTES> screen(Machine& m);
std::span<const uint8_t, cga::layout::MEMORY_BYTES> screen(const Machine& m);

}  // namespace pc::memory
