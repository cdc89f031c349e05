// SPDX-License-Identifier: GPL-3.0-or-later
// What must hold of the headless script parser for any bytes at all: it
// answers, a fault names a line of the text, and an accepted script's commands
// each carry what their kind needs. Shared by the libFuzzer target and the
// gtest that runs random inputs through it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/headless/script.h"

namespace kibo::fuzz {

// Null when everything holds, else what did not.
inline const char* script_parser_fault(const uint8_t* data, size_t size) {
    using host::headless::CommandKind;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int lines = int(std::count(text.begin(), text.end(), '\n')) + 1;
    const host::headless::ParseResult r = host::headless::parse_script(text);
    if (!r.ok) {
        if (r.error_line < 1 || r.error_line > lines) return "a fault names no line of the script";
        if (r.error.empty()) return "a fault says nothing";
        if (!r.script.commands.empty()) return "a script with a fault keeps commands";
        return nullptr;
    }
    int last_line = 0;
    for (const host::headless::Command& c : r.script.commands) {
        if (c.line <= last_line || c.line > lines) return "commands out of line order";
        last_line = c.line;
        const bool keyed = c.kind == CommandKind::KEY || c.kind == CommandKind::PRESS || c.kind == CommandKind::RELEASE;
        if (keyed && c.keys.empty()) return "a key command without keys";
        if ((c.kind == CommandKind::PRESS || c.kind == CommandKind::RELEASE) && c.keys.size() != 1)
            return "press or release with other than one key";
        if (c.kind == CommandKind::TYPE && c.characters.empty()) return "type without text";
        if (c.kind == CommandKind::TYPE && std::find(c.characters.begin(), c.characters.end(), 0) != c.characters.end())
            return "type with a character code page 437 lacks";
        if (c.kind == CommandKind::WAIT && c.ticks > host::headless::MAX_WAIT_TICKS) return "a wait too long";
        if (c.kind == CommandKind::SCREENSHOT && c.path.empty()) return "a screenshot without a file";
    }
    return nullptr;
}

}  // namespace kibo::fuzz
