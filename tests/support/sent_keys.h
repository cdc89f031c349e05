// SPDX-License-Identifier: GPL-3.0-or-later
// What a host's key translation sent the PC, as the key tests record it: a
// press or release of a scan code (with the layout's character, or marked
// as giving none), or a character with no key of its own.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "host/keys/key_sink.h"

namespace support {

struct Sent {
    bool is_character = false;
    uint8_t scan = 0;
    bool pressed = false, extended = false, has_character = false;
    uint8_t character = 0;
    bool suppress = false;
    friend bool operator==(const Sent&, const Sent&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Sent& s) {
    if (s.is_character) return os << "character " << int(s.character);
    return os << "key " << std::hex << int(s.scan) << (s.pressed ? " down" : " up") << (s.extended ? " E0" : "")
              << (s.has_character ? " char " + std::to_string(s.character) : "") << (s.suppress ? " suppress" : "");
}

inline Sent down(uint8_t scan, bool ext = false) { return {false, scan, true, ext, false, 0, false}; }
inline Sent down_with(uint8_t scan, uint8_t c) { return {false, scan, true, false, true, c, false}; }
inline Sent dead(uint8_t scan) { return {false, scan, true, false, false, 0, true}; }
inline Sent up(uint8_t scan, bool ext = false) { return {false, scan, false, ext, false, 0, false}; }
inline Sent text(uint8_t c) { return {true, 0, false, false, false, c, false}; }

// A translation's sink that keeps what it was sent.
class RecordedKeys final : public host::keys::PcKeySink {
public:
    std::vector<Sent> sent;
    void key(host::keys::PcKey k, bool pressed, bool has_character, uint8_t character, bool suppress) override {
        sent.push_back({false, k.scan, pressed, k.extended, has_character, character, suppress});
    }
    void character(uint8_t character) override { sent.push_back(text(character)); }
};

}  // namespace support
