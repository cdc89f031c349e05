// SPDX-License-Identifier: GPL-3.0-or-later
// The PC's memory by segment and offset: the 20-bit address decides which of
// the machine's areas a byte lies in.
#include "pc/memory.h"

#include "pc/dos/dos.h"
#include "pc/machine.h"

namespace pc::memory {
namespace {

static_assert(PROGRAM_SEGMENT == dos::PROGRAM_SEGMENT && TRANSFER_AREA_OFFSET == dos::TRANSFER_AREA_OFFSET,
              "DOS and memory must agree on where the program's segment lies");

constexpr uint32_t BIOS_DATA_START = uint32_t(BIOS_DATA_SEGMENT) << 4;
constexpr uint32_t PROGRAM_START = uint32_t(PROGRAM_SEGMENT) << 4;
constexpr uint32_t GRAPHICS_CHARACTERS_START = uint32_t(GRAPHICS_CHARACTERS_SEGMENT) << 4;
static_assert(GRAPHICS_CHARACTERS_START + GRAPHICS_CHARACTERS_BYTES <= PROGRAM_START,
              "the resident characters lie below the program");
constexpr uint32_t SCREEN_START = uint32_t(SCREEN_SEGMENT) << 4;
constexpr uint32_t SCREEN_WINDOW = 0x8000;  // B800h-BFFFh: the 16 KB appear twice
constexpr uint8_t NOTHING_THERE = 0xFF;

// Real-mode addresses wrap at 1 MB.
constexpr uint32_t linear(FarPtr p) { return ((uint32_t(p.segment) << 4) + p.offset) & 0xFFFFF; }

// The byte an address reaches, or null where no memory answers.
template <typename M>
auto* locate(M& m, FarPtr p) {
    const uint32_t a = linear(p);
    decltype(&m.psp[0]) none = nullptr;
    if (a >= BIOS_DATA_START && a < BIOS_DATA_START + m.bios_data.size()) return &m.bios_data[a - BIOS_DATA_START];
    if (a >= PROGRAM_START && a < PROGRAM_START + m.psp.size()) return &m.psp[a - PROGRAM_START];
    if (a >= GRAPHICS_CHARACTERS_START && a < GRAPHICS_CHARACTERS_START + m.graphics_characters.size())
        return &m.graphics_characters[a - GRAPHICS_CHARACTERS_START];
    if (a >= SCREEN_START && a < SCREEN_START + SCREEN_WINDOW)
        return &m.cga.memory[(a - SCREEN_START) % cga::layout::MEMORY_BYTES];
    return none;
}

}  // namespace

uint8_t read_byte(const Machine& m, FarPtr p) {
    const uint8_t* b = locate(m, p);
    return b ? *b : NOTHING_THERE;
}

void write_byte(Machine& m, FarPtr p, uint8_t value) {
    uint8_t* b = locate(m, p);
    if (!b) return;
    *b = value;
    if (linear(p) >= SCREEN_START) ++m.cga.generation;
}

std::span<uint8_t, cga::layout::MEMORY_BYTES> screen(Machine& m) {
    ++m.cga.generation;
    return std::span<uint8_t, cga::layout::MEMORY_BYTES>(m.cga.memory);
}

std::span<const uint8_t, cga::layout::MEMORY_BYTES> screen(const Machine& m) {
    return std::span<const uint8_t, cga::layout::MEMORY_BYTES>(m.cga.memory);
}

}  // namespace pc::memory
