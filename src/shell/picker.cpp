// SPDX-License-Identifier: GPL-3.0-or-later
// The choice picker shared by the main menu and the two-way questions.
#include "shell/picker.h"

#include "keyboard/keyboard_hook.h"
#include "keyboard/keys.h"
#include "pc/bios/keyboard.h"
#include "drawing/screen.h"
#include "state/data_area.h"

namespace kibo {
namespace {

void place_marker(DataArea& d, const ChoicePicker& picker, uint8_t choice) {
    d.screen.draw_pos = picker.marker_positions[choice];
    save_block_background(d);
    draw_block_cursor(d);
}

// Erasing comes first, while draw_pos and the saved background still belong to the old choice;
// place_marker replaces both.
uint8_t step(DataArea& d, const ChoicePicker& picker, uint8_t choice, bool forward) {
    erase_block_cursor(d);
    if (picker.step_rule == StepRule::TOGGLE) {
        // With two choices both directions are the same move: 0 becomes 1 and 1 becomes 0.
        choice = uint8_t(choice ^ 1);
    } else if (forward) {
        choice = choice == picker.choices - 1 ? 0 : uint8_t(choice + 1);
    } else {
        // Zero is tested before subtracting, as a byte would wrap to 255; in a ring of six, 0 goes
        // back to 5.
        choice = choice == 0 ? uint8_t(picker.choices - 1) : uint8_t(choice - 1);
    }
    place_marker(d, picker, choice);
    return choice;
}

}  // namespace

// default_choice indexes marker_positions unchecked, so it must be below picker.choices. Both ways
// out put the caller's draw_pos back.
PickResult pick_choice(DataArea& d, const ChoicePicker& picker, uint8_t default_choice) {
    const DrawPos kept = d.screen.draw_pos;
    uint8_t choice = default_choice;
    d.screen.draw_pos = picker.marker_positions[choice];
    // Saved before either branch draws the marker, so that the first step has the label's own
    // pixels to put back.
    save_block_background(d);
    if (picker.marker_before_release_wait) {
        draw_block_cursor(d);
        wait_key_release(d);
    } else {
        wait_key_release(d);
        draw_block_cursor(d);
    }
    for (;;) {
        const pc::KeyCode key = pc::bios::read_key(d.m);
        switch (key.character) {
        case KEY_ENTER:
            d.screen.draw_pos = kept;
            return PickResult{choice};
        case KEY_SPACE:
            choice = step(d, picker, choice, true);
            break;
        case KEY_ESC:
            // MAIN_MENU_PICKER ignores Esc here, so main_menu can use chosen_index without testing
            // for CANCELLED.
            if (picker.esc_cancels) {
                d.screen.draw_pos = kept;
                return PickResult::CANCELLED;
            }
            break;
        default:
            if (is_scan(key, pc::scan::UP)) choice = step(d, picker, choice, false);
            if (is_scan(key, pc::scan::DOWN)) choice = step(d, picker, choice, true);
        }
    }
}

}  // namespace kibo
