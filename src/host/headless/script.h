// SPDX-License-Identifier: GPL-3.0-or-later
// A headless script: what a person does at the keyboard and what they look
// at, one command a line. The parser turns the text into commands and reports
// the first fault with its line number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/headless/key_names.h"
#include "pc/bios/time.h"

namespace host::headless {

enum class CommandKind : uint8_t {
    KEY,         // key K...: press and release each key in turn
    TYPE,        // type TEXT: each character as text input
    PRESS,       // press K: hold a key down
    RELEASE,     // release K: let it go
    WAIT,        // wait N: let N ticks pass
    SCREENSHOT,  // screenshot FILE: a PNG of the screen
    SCREEN,      // screen: the screen as text
    SOUNDS,      // sounds: the speaker changes since the last `sounds`
    CLOSE,       // close: the window's close request
    HIDE,        // hide: the page is hidden (the program keeps its work and carries on)
};

struct Command {
    CommandKind kind = CommandKind::SCREEN;
    int line = 0;                     // 1-based line in the script
    std::vector<KeyStroke> keys;      // KEY, PRESS, RELEASE
    std::vector<uint8_t> characters;  // TYPE, in code page 437
    uint32_t ticks = 0;               // WAIT
    std::string path;                 // SCREENSHOT
};

struct Script {
    std::vector<Command> commands;
};

struct ParseResult {
    Script script;
    bool ok = true;
    int error_line = 0;
    std::string error;  // what is wrong with that line
};

// Longest `wait` a script may ask for: a week of ticks.
constexpr uint32_t MAX_WAIT_TICKS = 7 * pc::bios::TICKS_PER_DAY;

// Lines whose first non-blank character is '#' are comments, as is the rest of
// any line from a '#' on, except in `type`, whose text is the whole rest of
// the line after the one blank that follows the word.
ParseResult parse_script(std::string_view text);

// Whether a command only looks at the machine (it runs at once, taking no wait).
constexpr bool only_looks(CommandKind kind) {
    return kind == CommandKind::SCREEN || kind == CommandKind::SCREENSHOT || kind == CommandKind::SOUNDS;
}

}  // namespace host::headless
