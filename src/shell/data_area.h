// The program's one data area: every variable, table, text, the font and the
// story buffer, each with its fixed size. Nothing else is allocated.
#pragma once

#include <cstdint>

#include "editor/editor_state.h"
#include "library/library_state.h"
#include "screen/screen_state.h"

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
    StoryState story;
    EngineState engine;
    LibraryState library;
    ShellState shell;
};

}  // namespace kibo
