// SPDX-License-Identifier: GPL-3.0-or-later
// The choice picker: a marker over the dash of the selected label.
#pragma once

#include <array>
#include <cstdint>

#include "state/types.h"

namespace kibo {

struct DataArea;

enum class StepRule : uint8_t { RING_OF_SIX, TOGGLE };

struct ChoicePicker {
    uint8_t choices;
    // A picker with fewer than six choices leaves the rest zeroed, so an index must stay below
    // choices.
    std::array<DrawPos, 6> marker_positions;
    // TOGGLE flips the lowest bit, so it fits two choices only.
    StepRule step_rule;
    bool esc_cancels;
    bool marker_before_release_wait;
};

// The result byte of pick_choice: the index of the chosen choice in the
// picker's order (MenuItem and LetterSize count the same way; NEW/OLD and
// NO/YES give 0 and 1), or CANCELLED when the child pressed Esc on a picker
// that allows it.
enum class PickResult : uint8_t { CANCELLED = 0xFF };
constexpr uint8_t chosen_index(PickResult result) { return uint8_t(result); }

constexpr ChoicePicker MAIN_MENU_PICKER{
    6, {{{2640, 11}, {4240, 11}, {5840, 11}, {2640, 55}, {4240, 55}, {5840, 55}}}, StepRule::RING_OF_SIX, false, true};
constexpr ChoicePicker NEW_OLD_PICKER{2, {{{3280, 35}, {4880, 35}}}, StepRule::TOGGLE, true, false};
constexpr ChoicePicker LETTER_SIZE_PICKER{2, {{{2640, 34}, {3760, 34}}}, StepRule::TOGGLE, true, false};
// delete_screen starts on choice 0 and deletes only on 1, so Enter at once or Esc keeps the story.
constexpr ChoicePicker NO_YES_PICKER{2, {{{4240, 35}, {4880, 35}}}, StepRule::TOGGLE, true, true};

PickResult pick_choice(DataArea& d, const ChoicePicker& picker, uint8_t default_choice);

}  // namespace kibo
