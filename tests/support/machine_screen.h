// SPDX-License-Identifier: GPL-3.0-or-later
// A machine's screen read back as text, as the headless `screen` command
// reads it: this build's big letters, the display's 8x8 characters.
#pragma once

#include <string>
#include <vector>

#include "host/headless/screen_text.h"
#include "pc/display.h"
#include "pc/machine.h"
#include "state/language.h"

namespace kibo::testing {

// The 25 rows as UTF-8 (big letters in their top-left cell, pictures and the
// cursor bar as '?'). Inline: only the suites that link a language set and
// the headless host read screens this way.
inline std::vector<std::string> screen_rows(const pc::Machine& m) {
    return host::headless::read_screen(pc::display_snapshot(m), {TEXTS.rules.stored_big_font, TEXTS.rules.big_font_glyphs})
        .lines;
}

}  // namespace kibo::testing
