// SPDX-License-Identifier: GPL-3.0-or-later
// The editor soak: a million random keys (or --keys N) in both letter sizes,
// with F2 (colours), F3 (letter size), and Esc followed by opening the story
// again from its file, checked after every key as the property test checks
// (tests/editor/random_editing.h). Some stories start nearly full, so that
// typing and F3 fill the buffer: the file then holds the story as it stood
// before the key that filled it, and it opens again in the size it is left
// in. Not part of `make test`; scripts/soak runs it under the sanitizers.
//   editor_soak [--keys N] [--seed S] [gtest options]
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "editor/random_editing.h"
#include "library/story_files.h"
#include "pc/bios/video.h"
#include "drawing/pictures.h"

namespace kibo::testing {
namespace {

long soak_keys = 1'000'000;
unsigned soak_seed = 1;

constexpr int KEYS_A_STORY = 4000;

class EditorSoak : public RandomEditor {
protected:
    long refused = 0;  // Esc on a story that would not open again

    // Mostly the property test's keys; now and then F2, or Esc and open again.
    enum class Action { KEY, F2, ESC };
    Action random_action() {
        const int r = below(1000);
        return r < 20 ? Action::F2 : r < 30 ? Action::ESC : Action::KEY;
    }

    // Words of random letters up to about `length` codes, with blanks and
    // paragraph ends between them.
    std::string long_story(int length) {
        std::string s;
        while (int(s.size()) < length) {
            const int word = 1 + below(12);
            for (int i = 0; i < word; ++i) s += char('A' + below(26));
            s += below(20) == 0 ? '#' : ' ';
        }
        return s;
    }

    // The story in the file CAT.KBO, opened as WRITE and OLD open it: loaded,
    // then the editor's start. False when it does not lay out in the size.
    bool open_from_file(const std::string& text) {
        dir.write("CAT.KBO", codes(text));
        use_size(d.screen.letter_size);
        pc::bios::set_video_mode(m, 4);
        if (!font_spread) expand_big_font(d);
        font_spread = true;
        d.library.current_title.title_length = 3;
        std::copy_n("CAT", 3, d.library.current_title.title_chars.begin());
        EXPECT_EQ(LoadResult::OK, load_story(d));
        d.story.editor_open = true;
        d.story.story_changed = false;
        return editor_start(d) == EditResult::DONE;
    }

    // After Esc: the file holds the story, and it opens again as it was. A
    // story that would not open again is not saved: the file stays as it
    // was, and after the message the editor goes on.
    void leave_and_open_again(const TextModel& model) {
        const std::string saved_before = file();
        if (keys("\x1b") == int(KeyOutcome::STAY)) {
            ++refused;
            ASSERT_EQ(saved_before, file());
            ASSERT_TRUE(d.story.editor_open);
            return;
        }
        ASSERT_EQ(model.text, file());
        ASSERT_FALSE(d.story.editor_open);
        ASSERT_TRUE(open_from_file(model.text)) << "a story saved with Esc does not open again";
        ASSERT_EQ(model.text, story());
    }

    // After a key filled the buffer: the story as it stood before that key is
    // in the file (or, should it not open again, in the recovery folder), and
    // it opens again in the size the editor left.
    void check_filled(const TextModel& before) {
        ASSERT_FALSE(d.story.editor_open);
        if (file() != before.text) {
            const auto copies = recovered_copies(state.path());
            ASSERT_TRUE(std::any_of(copies.begin(), copies.end(),
                                    [&](const RecoveredCopy& c) { return notation(c.content) == before.text; }))
                << "the filled story is neither in its file nor copied";
            return;
        }
        ASSERT_TRUE(open_from_file(before.text)) << "a filled story does not open again in its size";
        ASSERT_EQ(before.text, story());
    }
};

TEST_F(EditorSoak, RandomKeysInBothSizesWithColoursSizesEscAndReopen) {
    random.seed(soak_seed);
    const bool read_big_screen = big_font_drawn();
    long pressed = 0, fills = 0, reopened = 0, stories = 0;
    while (pressed < soak_keys) {
        use_size(below(2) == 0 ? LetterSize::BIG : LetterSize::LITTLE);
        const bool nearly_full = below(3) == 0;
        TextModel model{nearly_full ? long_story(20'000 + below(6'000)) : random_story(), d.story.insert_mode};
        ++stories;
        if (!open_from_file(model.text)) continue;  // too big for this size from the start
        for (int step = 0; step < KEYS_A_STORY && pressed < soak_keys; ++step) {
            ++pressed;
            SCOPED_TRACE(::testing::Message() << "seed " << soak_seed << " key " << pressed);
            const Action action = random_action();
            const TextModel before = model;
            // The one key read the editor makes here: the not-saved message
            // of a filled story that would not open again waits for a key.
            if (host.done()) host.key(0x39);
            if (action == Action::ESC) {
                ASSERT_NO_FATAL_FAILURE(leave_and_open_again(model));
                ++reopened;
            } else if (!press(action == Action::F2 ? Key::F2 : random_key(), model)) {
                ++fills;
                ASSERT_NO_FATAL_FAILURE(check_filled(before));
                break;
            }
            ASSERT_NO_FATAL_FAILURE(check_line_form());
            ASSERT_NO_FATAL_FAILURE(check_cursor(model));
            ASSERT_EQ(model.text, story());
            if (d.screen.letter_size == LetterSize::LITTLE || (read_big_screen && step % 16 == 0)) {
                ASSERT_EQ(expected_rows(), screen_rows());
            }
        }
    }
    std::printf("%ld keys on %ld stories (seed %u): %ld times Esc (%ld of them not saved: the story would not "
                "open again), %ld buffers filled\n",
                pressed, stories, soak_seed, reopened, refused, fills);
    EXPECT_EQ(soak_keys, pressed);
}

}  // namespace
}  // namespace kibo::testing

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--keys") == 0 && i + 1 < argc) {
            kibo::testing::soak_keys = std::atol(argv[++i]);
        } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            kibo::testing::soak_seed = unsigned(std::strtoul(argv[++i], nullptr, 10));
        } else {
            std::fprintf(stderr, "usage: %s [--keys N] [--seed S] [gtest options]\n", argv[0]);
            return 2;
        }
    }
    return RUN_ALL_TESTS();
}
