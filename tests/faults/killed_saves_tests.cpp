// SPDX-License-Identifier: GPL-3.0-or-later
// SIGKILL at random moments of repeated saves: the program opens a story,
// adds a word and leaves with Esc, again and again, and is killed during one
// of those saves (a moment after the save's temporary file appears, at a
// random delay). After every kill the story file is one whole version, the
// one before the save or the one after; the temporary files killed saves
// leave are removed when the program next starts.
//
// KIBO_KILLS and KIBO_KILL_SEED set the number of kills (40) and the seed
// (14); scripts/soak runs the long form.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "faults/faults_fixture.h"

namespace kibo::faults {
namespace {

constexpr int SAVES_A_RUN = 20;
constexpr int MAX_DELAY_US = 3000;

int from_environment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

// The word the `save`th save of run `run` puts in front of the story.
std::string word(int run, int save) { return "r" + std::to_string(run) + "s" + std::to_string(save) + " "; }

// A script that opens CAT, then adds a word and leaves with Esc, each time
// opening the story again with WRITE, OLD and its title.
std::string repeated_saves(int run) {
    std::string script = std::string(testing::PASS_TITLE_SCREEN) + "key Down Enter\nkey Enter\ntype cat\nkey Enter\n";
    for (int save = 1; save <= SAVES_A_RUN; ++save)
        script += "type " + word(run, save) + "\nkey Esc\nkey Enter\nkey Enter\nkey Enter\n";
    return script;
}

bool is_temporary(const std::string& name) { return name.rfind(".KIBO-", 0) == 0; }

// Where `now` first differs from the version before the run with the words
// now has in front of it, with some of each around it.
std::string where_it_differs(const std::string& now, const std::string& before) {
    const size_t added = now.size() > before.size() ? now.size() - before.size() : 0;
    const std::string tail = now.substr(added);
    size_t at = 0;
    while (at < tail.size() && at < before.size() && tail[at] == before[at]) ++at;
    const size_t from = at < 30 ? 0 : at - 30;
    return "in front \"" + now.substr(0, std::min<size_t>(added, 200)) + "\", then at byte " + std::to_string(added + at) +
           " \"" + tail.substr(from, 60) + "\" where the story before had \"" + before.substr(from, 60) + "\"";
}

// Starts the program on `script_file` with its output thrown away.
pid_t start_program(const std::string& script_file, const std::string& folder) {
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execl(KIBO_TEST_PROGRAM, KIBO_TEST_PROGRAM, "--headless", "--script", script_file.c_str(), "--dir",
              folder.c_str(), "--printer", "none", static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

// Waits until `count` temporary files have been made in the folder watched
// by `watch` (or the program has ended); false when the program ended first.
bool wait_for_saves(int watch, pid_t program, int count) {
    alignas(inotify_event) char buffer[4096];
    int seen = 0;
    while (seen < count) {
        pollfd p{watch, POLLIN, 0};
        if (poll(&p, 1, 100) == 0) {
            if (waitpid(program, nullptr, WNOHANG) == program) return false;
            continue;
        }
        const ssize_t n = read(watch, buffer, sizeof buffer);
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && is_temporary(event->name)) ++seen;
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    return true;
}

TEST(KilledSaves, TheStoryIsAlwaysOneWholeVersionAndLeftoversGoAtTheNextStart) {
    const int kills = from_environment("KIBO_KILLS", 40);
    std::mt19937 random(uint32_t(from_environment("KIBO_KILL_SEED", 14)));
    TempDir dir, scratch;
    // A story of some length, so that a save takes many writes.
    std::string first_story;
    for (int line = 0; line < 200; ++line) first_story += "LINE " + std::to_string(line) + " OF THE OLD STORY\r";
    std::string story = first_story;
    dir.write("CAT.KBO", story);

    const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, dir.path().c_str(), IN_CREATE), 0);
    int kills_with_leftovers = 0, versions_moved = 0;
    for (int run = 1; run <= kills; ++run) {
        SCOPED_TRACE(::testing::Message() << "kill " << run);
        // The words pile up run after run; far below the story buffer's size
        // the story starts again, so that no key fills the buffer (whose
        // story is then saved as it stood before that key).
        if (story.size() > 12'000) {
            story = first_story;
            dir.write("CAT.KBO", story);
        }
        scratch.write("script.txt", repeated_saves(run));
        const int saves_before_kill = std::uniform_int_distribution<int>(1, SAVES_A_RUN)(random);
        const int delay_us = std::uniform_int_distribution<int>(0, MAX_DELAY_US)(random);
        const pid_t program = start_program(scratch.file("script.txt"), dir.path());
        ASSERT_GT(program, 0);
        const bool saving = wait_for_saves(watch, program, saves_before_kill);
        ASSERT_TRUE(saving) << "the program ended before its save " << saves_before_kill;
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us));
        kill(program, SIGKILL);
        int status = 0;
        ASSERT_EQ(program, waitpid(program, &status, 0));

        // The story as it stood before this run, or with the words of some
        // of its saves in front, the last one first.
        const std::string now = dir.read("CAT.KBO");
        std::string version = story;
        bool whole = now == version;
        for (int save = 1; save <= SAVES_A_RUN && !whole; ++save) {
            version = word(run, save) + version;
            whole = now == version;
        }
        ASSERT_TRUE(whole) << "a story of " << now.size() << " bytes that is no version: " << where_it_differs(now, story);
        if (now != story) ++versions_moved;
        story = now;
        // This run's start removed what the last kill left: at most the
        // save this kill cut short is left.
        int leftovers = 0;
        for (const std::string& name : dir.names()) leftovers += is_temporary(name);
        ASSERT_LE(leftovers, 1);
        kills_with_leftovers += leftovers;
    }
    close(watch);

    const testing::KiboRun next = testing::run_kibo("wait 2\n", dir);
    EXPECT_EQ(0, next.exit_code);
    EXPECT_EQ(std::vector<std::string>{"CAT.KBO"}, dir.names()) << "leftovers after the next start";
    EXPECT_EQ(story, dir.read("CAT.KBO"));
    // What the kills hit, for the record; some must have landed inside a
    // save, or the test would have tried nothing.
    std::printf("%d kills: %d left a temporary file, %d after a save that had completed\n", kills,
                kills_with_leftovers, versions_moved);
    EXPECT_GT(kills_with_leftovers, 0);
}

}  // namespace
}  // namespace kibo::faults
