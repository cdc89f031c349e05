// SPDX-License-Identifier: GPL-3.0-or-later
// Long random key sequences on random stories in both sizes, checked after
// every key against a plain model of the text: the cursor's place, the line
// form, the story's codes, and what the screen shows.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "editor/random_editing.h"

namespace kibo::testing {
namespace {

// Plays seeded random keys into the editor and a plain TextModel side by side, in both letter
// sizes. press() brings the model and the editor forward by the same key, and the checks then
// compare the two. They go from the form of the buffer to the cursor, the text and last the
// screen, so a failure shows at the lowest layer it reaches.
class RandomEditing : public RandomEditor, public ::testing::WithParamInterface<std::tuple<LetterSize, int>> {};

TEST_P(RandomEditing, EveryKeyKeepsTheLineFormTheTextAndTheScreen) {
    const auto [size, seed] = GetParam();
    random.seed(uint32_t(seed));
    const bool read_big_screen = big_font_drawn();
    int keys_pressed = 0;
    for (int round = 0; round < 8; ++round) {
        // Comes before random_story(), which picks word lengths from the line width of the size in
        // use.
        use_size(size);
        TextModel model{random_story(), true};
        // An odd number of INS keys in the last story leaves insert mode off, while a new model
        // starts with it on.
        d.story.insert_mode = true;
        ASSERT_EQ(EditResult::DONE, open_editor(size, model.text));
        for (int step = 0; step < 400; ++step, ++keys_pressed) {
            const Key key = random_key();
            SCOPED_TRACE(::testing::Message() << "seed " << seed << " story " << round << " step " << step
                                              << " key " << int(key));
            if (!press(key, model)) {
                check_after_full(model);
                break;
            }
            ASSERT_NO_FATAL_FAILURE(check_line_form());
            ASSERT_NO_FATAL_FAILURE(check_cursor(model));
            ASSERT_EQ(model.text, story());
            ASSERT_EQ(model.text, saved_story());
            // Big letters are compared at steps 0, 8, 16 and so on, at most 50 times a story.
            if (d.screen.letter_size == LetterSize::LITTLE || (read_big_screen && step % 8 == 0)) {
                ASSERT_EQ(expected_rows(), screen_rows());
            }
        }
    }
    // Stories that fill the buffer end early, so this asks for a fair part of the 3200 possible
    // keys.
    EXPECT_GT(keys_pressed, 1000);
}

INSTANTIATE_TEST_SUITE_P(Editor, RandomEditing,
                         ::testing::Combine(::testing::Values(LetterSize::BIG, LetterSize::LITTLE),
                                            ::testing::Range(1, 6)),
                         [](const ::testing::TestParamInfo<std::tuple<LetterSize, int>>& p) {
                             return std::string(std::get<0>(p.param) == LetterSize::BIG ? "Big" : "Little") +
                                    std::to_string(std::get<1>(p.param));
                         });

}  // namespace
}  // namespace kibo::testing
