// The PC's memory as the program reaches it by segment and offset: the
// interrupt table, the BIOS data area (0040h), the program's segment with the
// transfer area, and CGA screen memory (B800h).
#pragma once

#include <cstdint>
#include <span>

#include "pc/types.h"

namespace pc::memory {

constexpr uint16_t BIOS_DATA_SEGMENT = 0x0040;
constexpr uint16_t SCREEN_SEGMENT = 0xB800;
constexpr uint16_t SCREEN_BYTES = 16384;

uint8_t read_byte(const Machine& m, FarPtr p);
void write_byte(Machine& m, FarPtr p, uint8_t value);

// The 16 KB of CGA memory at B800:0000, for code that writes the screen directly.
std::span<uint8_t, SCREEN_BYTES> screen(Machine& m);
std::span<const uint8_t, SCREEN_BYTES> screen(const Machine& m);

}  // namespace pc::memory
