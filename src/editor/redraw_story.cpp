// SPDX-License-Identifier: GPL-3.0-or-later
// The full redraw that lays a story out and draws it.
#include "editor/redraw_story.h"

#include "editor/cursor.h"
#include "editor/engine.h"
#include "state/data_area.h"

namespace kibo {

EditResult redraw_story(DataArea& d) {
    StoryState& st = d.story;
    const bool kept_insert = st.insert_mode;
    st.screen_top = 0;
    st.cursor_index = 0;
    st.insert_mode = false;
    d.engine.whole_layout = true;
    const EditResult result = type_character(d, st.buffer[0]);
    d.engine.whole_layout = false;
    st.cursor_index = 0;
    // Also when the layout filled the buffer: the insert mode outlives it.
    st.insert_mode = kept_insert;
    if (result == EditResult::FULL) return result;
    d.screen.draw_pos = DrawPos{0, 0};
    show_cursor(d);
    return result;
}

}  // namespace kibo
