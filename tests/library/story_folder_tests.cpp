// SPDX-License-Identifier: GPL-3.0-or-later
// The story folder seen by the whole program: a story file that is a link
// is not a story, a save past a file-size limit is reported as not saved,
// and the leftovers of killed saves go at the next start.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "library/story_files.h"
#include "library/story_messages.h"
#include "library_fixture.h"
#include "state/language.h"
#include "support/run_kibo.h"
#include "support/screen_texts.h"

namespace kibo {
namespace {

using testing::bytes_of;
using testing::KiboRun;
using testing::link_target;
using testing::run_kibo;
using testing::TempDir;
using testing::as_big;
using testing::cells;
using testing::marked;
using testing::shown;

const std::string NEW = "key Down Enter\nwait 2\nkey Enter\nwait 2\n";  // WRITE, then NEW
const std::string LIBRARY = "key Down Down Enter\nwait 2\n";
const std::string NOT_SAVED = shown(TEXTS.status_line.msg_not_saved);

bool any_row_holds(const KiboRun& run, const std::string& text) {
    for (const auto& screen : run.screens)
        for (const std::string& row : screen.rows)
            if (row.find(text) != std::string::npos) return true;
    return false;
}

// A story folder with a story that is a link to a file outside it.
struct LinkedFolder {
    TempDir outside;
    TempDir dir;
    LinkedFolder() {
        outside.write("shadow", "ROOT:SECRET HASH");
        if (symlink(outside.file("shadow").c_str(), dir.file("SECRET.KBO").c_str()) != 0) ADD_FAILURE() << "symlink";
    }
    void expect_untouched() const {
        EXPECT_EQ(outside.file("shadow"), link_target(dir.file("SECRET.KBO")));
        EXPECT_EQ("ROOT:SECRET HASH", outside.read("shadow"));
    }
};

TEST(StoryFolder, NewOnTheTitleOfALinkSaysTheStoryCannotBeOpened) {
    LinkedFolder folder;
    const KiboRun run = run_kibo(NEW + "type secret\nkey Enter\nwait 2\nscreen\nkey Space\nwait 2\nscreen\n",
                                 folder.dir);
    ASSERT_EQ(2u, run.screens.size()) << run.output;
    const PlacedText& not_opened = TEXTS.messages.msg_not_opened;
    EXPECT_EQ(shown(not_opened.text), run.screens[0].at(not_opened.at.row, not_opened.at.column, not_opened.text[0]));
    const std::string& errors = run.errors;
    EXPECT_NE(std::string::npos, errors.find("cannot be opened: SECRET.KBO")) << errors;
    EXPECT_NE(std::string::npos, errors.find("a link")) << errors;
    EXPECT_FALSE(any_row_holds(run, "HASH"));
    const std::string write = marked(TEXTS.menu.msg_write_choice.text);
    EXPECT_EQ(write, run.screens[1].at(15, 5, TEXTS.menu.msg_write_choice.text[0] + 1)) << "back on the menu";
    folder.expect_untouched();
}

TEST(StoryFolder, ALinkIsNeitherListedNorCounted) {
    LinkedFolder folder;
    folder.dir.write("OWL.KBO", "HOOT");
    const KiboRun listed = run_kibo(LIBRARY + "screen\n", folder.dir);
    ASSERT_EQ(1u, listed.screens.size()) << listed.output;
    EXPECT_EQ("???OWL", listed.screens[0].at(8, 16, 6));
    EXPECT_FALSE(any_row_holds(listed, "SECRET"));

    // 50 stories and a link: the library is not full.
    for (int i = 0; i < 49; ++i) folder.dir.write("S" + std::to_string(i) + ".KBO", "STORY");
    const KiboRun counted = run_kibo(NEW + "screen\n", folder.dir);
    ASSERT_EQ(1u, counted.screens.size()) << counted.output;
    EXPECT_EQ(cells(as_big(shown(TEXTS.title_entry.msg_title_label.text)), 0, 11), counted.screens[0].at(14, 4, 11));
    folder.expect_untouched();
}

// A link can take the place of a story only while the editor is open on it:
// the save then fails and leaves the link and what it points at alone.
class StoryFolderSave : public testing::LibraryTest {};

TEST_F(StoryFolderSave, ASaveOverALinkFailsAndChangesNothing) {
    TempDir outside;
    outside.write("shadow", "ROOT:SECRET HASH");
    ASSERT_EQ(0, symlink(outside.file("shadow").c_str(), dir.file("CAT.KBO").c_str()));
    set_title("CAT");
    put_lines({"A NEW STORY"}, 21);
    EXPECT_EQ(SaveResult::FAILED, save_story(*d));
    const std::string why = last_save_error(*d);
    EXPECT_NE(std::string::npos, why.find("05h")) << why;
    EXPECT_EQ(outside.file("shadow"), link_target(dir.file("CAT.KBO")));
    EXPECT_EQ("ROOT:SECRET HASH", outside.read("shadow"));
    EXPECT_EQ(std::vector<std::string>{"CAT.KBO"}, dir.names());
    EXPECT_EQ(bytes_of("A NEW STORY"), story_run()) << "the story is still in memory";
}

// Runs the program as run_kibo does, in a child process whose files may not
// grow past `limit` bytes. The recovery folder, if any, is a scratch one.
KiboRun run_kibo_with_file_limit(const std::string& script, const TempDir& dir, rlim_t limit) {
    TempDir scratch;
    scratch.write("script.txt", testing::PASS_TITLE_SCREEN + script);
    const std::string program = testing::test_program();
    const std::string script_file = scratch.file("script.txt");
    int out[2];
    KiboRun run;
    if (pipe(out) != 0) return run;
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        dup2(out[1], STDOUT_FILENO);
        setenv("XDG_STATE_HOME", scratch.path().c_str(), 1);
        const rlimit files{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &files) != 0) _exit(126);
        execl(program.c_str(), program.c_str(), "--headless", "--script", script_file.c_str(), "--dir",
              dir.path().c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) run.output.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

TEST(StoryFolder, ASavePastTheFileSizeLimitIsNotSavedAndKeepsTheOldStory) {
    testing::StoryDir dir;
    const std::string old_story = "THE OLD STORY STAYS";
    dir.write("DOG.KBO", old_story);
    const std::string typed(300, 'w');
    const std::string script =
        NEW + "type dog\nkey Enter\nwait 2\ntype " + typed + "\nkey Esc\nwait 2\nscreen\nkey Space\nwait 2\n";
    const KiboRun run = run_kibo_with_file_limit(script, dir, 100);
    EXPECT_LT(run.exit_code, 128) << "ended by a signal";
    // The limit refuses the recovery copy at the end too: the exit code says so.
    EXPECT_EQ(3, run.exit_code);
    EXPECT_NE(std::string::npos, run.output.find(NOT_SAVED)) << run.output;
    EXPECT_EQ(bytes_of(old_story), dir.read("DOG.KBO"));
    EXPECT_EQ(std::vector<std::string>{"DOG.KBO"}, dir.names()) << "no temporary file left";
}

TEST(StoryFolder, LeftoversOfKilledSavesAreGoneAfterTheNextStart) {
    TempDir dir;
    dir.write(".KIBO-a1B2c3", "half a story");
    dir.write("CAT.KBO", "MEOW");
    const KiboRun run = run_kibo("wait 2\n", dir);
    EXPECT_EQ(0, run.exit_code) << run.output;
    EXPECT_FALSE(dir.exists(".KIBO-a1B2c3"));
    EXPECT_EQ("MEOW", dir.read("CAT.KBO"));
}

}  // namespace
}  // namespace kibo
