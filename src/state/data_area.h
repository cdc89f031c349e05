// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one data area: every variable, table, text, the font and the
// story buffer, each with its fixed size. Nothing else is allocated.
#pragma once

#include <cstdint>

#include "state/keyboard_state.h"
#include "state/library_state.h"
#include "state/print_state.h"
#include "state/screen_state.h"
#include "state/speaker_state.h"
#include "state/story_state.h"
#include "state/title_state.h"

namespace pc { class Machine; }

namespace kibo {

struct ShellState {
    bool print_size_switched = false;
    uint16_t story_file_count = 0;
};

struct DataArea {
    explicit DataArea(pc::Machine& machine);
    DataArea(const DataArea&) = delete;
    DataArea& operator=(const DataArea&) = delete;

    pc::Machine& m;
    ScreenState screen;
    KeyboardHookState keyboard;
    SpeakerState speaker;
    StoryState story;
    EngineState engine;
    LibraryState library;
    PrintState print;
    ShellState shell;
    TitleState title;
};

}  // namespace kibo
