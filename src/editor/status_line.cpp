// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's status line on row 24: the page label and the insert
// indicator, in STATUS_COLOUR on the graphics screen and in the inverse of
// the scheme's attribute in LITTLE letters.
#include "editor/status_line.h"

#include "drawing/screen.h"
#include "state/colours.h"
#include "state/data_area.h"
#include "state/language.h"

namespace kibo {

void draw_status_line(DataArea& d) {
    const auto& texts = TEXTS.status_line;
    const bool on = d.story.insert_mode;
    const PString indicator = on ? texts.msg_insert_on : texts.msg_insert_off;
    const PString label = d.story.page_label.data();
    if (d.screen.letter_size == LetterSize::BIG) {
        put_status_text(d, indicator, texts.insert_column_big);
        put_status_text(d, label, 0);
        return;
    }
    const uint8_t attribute = SCHEME_ATTRIBUTES[d.screen.colour_scheme & 3];
    const uint8_t status = status_attribute(attribute);
    put_status_text(d, indicator, texts.insert_column_little, on ? status : attribute);
    put_status_text(d, label, 0, status);
}

}  // namespace kibo
