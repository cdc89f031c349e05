// SPDX-License-Identifier: GPL-3.0-or-later
// A story typed until the buffer is full, as a child would: the too-big
// screen, any key, then OLD on the story opens it again in the size it was
// written in, with every letter but the last key's.
#include <gtest/gtest.h>

#include <string>

#include "state/language.h"
#include "support/run_kibo.h"
#include "support/screen_texts.h"

namespace kibo {
namespace {

using testing::run_kibo;
using testing::TempDir;

TEST(FullStory, TypedUntilFullItOpensAgainWithEveryLetterButTheLast) {
    // Letters only: those typed after the buffer is full close the too-big
    // screen and are then ignored by the menu.
    std::string letters;
    for (int i = 0; i < 28'000; ++i) letters += char('A' + i % 26);
    struct Size {
        const char* name;
        const char* switch_keys;  // F3 in the empty story first for LITTLE
        int mode;
    };
    for (const Size& size : {Size{"BIG", "", 4}, Size{"LITTLE", "key F3\n", 1}}) {
        SCOPED_TRACE(size.name);
        TempDir dir;
        const auto run = run_kibo("key Down Enter\nkey Enter\ntype fox\nkey Enter\n" + std::string(size.switch_keys) +
                                      "type " + letters + "\nwait 2\nkey Enter\nkey Enter\nkey Enter\nwait 2\nscreen\n",
                                  dir);
        EXPECT_EQ(0, run.exit_code);
        const std::string saved = dir.read("FOX.KBO");
        EXPECT_GT(saved.size(), 26'000u);
        EXPECT_EQ(letters.substr(0, saved.size()), saved);
        ASSERT_EQ(1u, run.screens.size()) << run.output.substr(0, 300);
        const testing::ScreenText& editor = run.screens[0];
        EXPECT_EQ(size.mode, editor.mode) << "the size it was written in";
        const std::string page = testing::shown(TEXTS.status_line.msg_page);
        EXPECT_EQ(page.substr(0, page.size() - 1) + "1", editor.at(24, 0, int(page.size())))
            << "the editor, not the too-big screen";
    }
}

}  // namespace
}  // namespace kibo
