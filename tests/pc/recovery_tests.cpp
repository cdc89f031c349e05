// SPDX-License-Identifier: GPL-3.0-or-later
// Recovery copies: where they go, their names and modes, and the links,
// strangers' folders and failing writes that must not lead a copy astray.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "pc/dos/dos.h"
#include "pc/machine.h"
#include "pc/recovery/recovery.h"
#include "support/run_kibo.h"
#include "support/story_machine.h"

namespace pc::testing {
namespace {

using kibo::testing::folder_names;
using kibo::testing::TempDir;

// Calls recovery::keep_copy on real temporary folders, then reads the file system back to check
// where the copy landed, its name, its mode and its bytes. The fixture builds a Machine over an
// empty story folder and a state base that does not exist yet; most tests then put an obstacle in
// the way, such as a link, a file or a wide-open folder, before asking for a copy. A place passed
// over does not make the call fail: kept stays true and error carries the reason, so many tests
// check both together.
std::vector<uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Uses lstat, so a link would report its own mode and not its target's. The mask keeps the setuid,
// setgid and sticky bits too, so an unwanted one breaks the comparison. If lstat fails, info stays
// zeroed and the result is 0, which matches no mode expected here.
unsigned mode_of(const std::string& path) {
    struct stat info {};
    lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// Member order matters: base and folder are built from state, so state has to come before them,
// and m comes last so that the machine is destroyed before the temporary folders are removed.
class Recovery : public ::testing::Test {
protected:
    TempDir stories;
    TempDir state;
    std::string base = state.file("state");  // not there yet
    // Worked out once from the first base; a test that calls start() with another base cannot use
    // it to find that machine's copies.
    std::string folder = base + "/kibo/recovered";
    std::unique_ptr<Machine> m;

    void SetUp() override { start(base); }
    // May be called again within a test: the new machine takes the place of the old one, over the
    // same story folder but with another recovery base.
    void start(const std::string& recovery_base) {
        m = std::make_unique<Machine>(nullptr, support::story_machine(stories.path(), recovery_base));
    }
};

// The carriage return inside the text shows that the bytes come back exactly as given, with no
// line-end conversion.
TEST_F(Recovery, ACopyIsANewPrivateFileNamedAfterTheTitleAndTheTime) {
    const recovery::KeptCopy copy = recovery::keep_copy(*m, "MY_CAT", bytes("A CAT\rSAT"));
    ASSERT_TRUE(copy.kept) << copy.error;
    const std::string path = copy.path;
    // Has to stop the test on failure, because the substr below assumes that the path begins with
    // the folder and a slash.
    ASSERT_EQ(0u, path.find(folder + "/"));
    // regex_match must cover the whole name: the title, eight digits starting with 20, six digits
    // and the extension. A name with a counter at its end would not match, so the first copy of a
    // title must get the plain form.
    EXPECT_TRUE(std::regex_match(path.substr(folder.size() + 1), std::regex("MY_CAT-20[0-9]{6}-[0-9]{6}\\.KBO")))
        << path;
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ("A CAT\rSAT", std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_EQ(0600u, mode_of(path));
    EXPECT_EQ(0700u, mode_of(folder));
    EXPECT_EQ(0700u, mode_of(base + "/kibo"));
    EXPECT_EQ(0700u, mode_of(base));  // made for the copy
    EXPECT_TRUE(stories.names().empty()) << "nothing in the story folder";
}

// The three calls usually fall within one second and so share a time stamp; the names must then
// differ by something else.
TEST_F(Recovery, CopiesOfOneTitleNeverReplaceEachOther) {
    std::vector<std::string> paths;
    for (int i = 0; i < 3; ++i) {
        const recovery::KeptCopy copy = recovery::keep_copy(*m, "DOG", bytes("TAKE " + std::to_string(i)));
        ASSERT_TRUE(copy.kept) << copy.error;
        paths.push_back(copy.path);
    }
    // Counting the files also covers the first and third paths, which are not compared with each
    // other below.
    EXPECT_EQ(3u, folder_names(folder).size());
    EXPECT_NE(paths[0], paths[1]);
    EXPECT_NE(paths[1], paths[2]);
}

TEST_F(Recovery, TitlesKeepOnlyPlainCharactersInTheName) {
    const recovery::KeptCopy copy = recovery::keep_copy(*m, "../A B\xE9", bytes("X"));
    ASSERT_TRUE(copy.kept) << copy.error;
    const std::vector<std::string> names = folder_names(folder);
    ASSERT_EQ(1u, names.size());
    // Each character outside the plain set becomes one underscore: "../" gives three, the space
    // one and the byte E9 one, so "../A B\xE9" turns into "___A_B_". With the slash gone, the
    // title cannot lead out of the folder.
    EXPECT_EQ(0u, names[0].find("___A_B_-")) << names[0];
}

// The name a copy has in the story folder: no DOS name (far longer than
// eight letters), so the library never lists it.
const std::regex IN_STORY_FOLDER("CAT-recovered-20[0-9]{6}-[0-9]{6}\\.KBO");

TEST_F(Recovery, AFolderOfItsOwnReachedThroughALinkIsRefusedAndTheCopyGoesToTheStoryFolder) {
    TempDir elsewhere;
    // Makes the parent only, since symlink fails if something already has the name "recovered".
    ASSERT_EQ(0, system(("mkdir -p '" + base + "/kibo'").c_str()));
    ASSERT_EQ(0, symlink(elsewhere.path().c_str(), folder.c_str()));
    const recovery::KeptCopy copy = recovery::keep_copy(*m, "CAT", bytes("SECRET"));
    ASSERT_TRUE(copy.kept) << copy.error;
    // Compares the whole text: one place was passed over, so exactly one reason is told, even
    // though the copy was kept.
    EXPECT_EQ(folder + ": a link or not a folder", std::string(copy.error));
    EXPECT_TRUE(elsewhere.names().empty());
    const std::vector<std::string> names = stories.names();
    ASSERT_EQ(1u, names.size());
    EXPECT_TRUE(std::regex_match(names[0], IN_STORY_FOLDER)) << names[0];
    EXPECT_EQ(stories.file(names[0]), copy.path);
    EXPECT_EQ("SECRET", stories.read(names[0]));
    EXPECT_EQ(0600u, mode_of(copy.path));
    // Searches as a DOS program would: the file is in the story folder, yet "*.*" must not find
    // it.
    EXPECT_EQ(dos::ERROR_NO_MORE_FILES, dos::find_first(*m, "*.*", dos::ATTR_ARCHIVE).ax) << "no story to DOS";
}

// Each place in turn: the recovery folder, the story folder, the state
// folder itself; the copy goes to the first that takes it, and the reasons
// of the others are told.
TEST_F(Recovery, ARecoveryFolderThatCannotBeUsedPassesTheCopyOn) {
    struct Case {
        const char* what;
        bool story_folder_gone;
        bool other_user;  // the recovery folder is another user's (as root only)
    };
    // The first and third rows end in the story folder. In the second row both of the first two
    // places fail, so the copy has to reach the state folder.
    const Case cases[] = {
        {"a file where the recovery folder would go", false, false},
        {"a file there, and the story folder gone", true, false},
        {"another user's folder there", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.other_user && geteuid() != 0) continue;  // only root can give a folder away
        // New folders for each case, so that neither an obstacle nor a copy from the case before
        // can affect this one.
        TempDir own_stories, own_state;
        const std::string state_base = own_state.file("state");
        ASSERT_EQ(0, system(("mkdir -p '" + state_base + "/kibo'").c_str()));
        if (c.other_user) {
            ASSERT_EQ(0, mkdir((state_base + "/kibo/recovered").c_str(), 0700));
            ASSERT_EQ(0, chown((state_base + "/kibo/recovered").c_str(), 65534, 65534));
        } else {
            // The temporary stream closes at the end of this statement, so the file is complete
            // before the machine is built.
            std::ofstream(state_base + "/kibo/recovered") << "not a folder";
        }
        Machine machine(nullptr, support::story_machine(own_stories.path(), state_base));
        if (c.story_folder_gone) {
            // Done after the machine has started, so the folder vanishes under a running machine.
            // rmdir removes only an empty folder, so this also shows that starting up left nothing
            // in it.
            ASSERT_EQ(0, rmdir(own_stories.path().c_str()));
        }
        const recovery::KeptCopy copy = recovery::keep_copy(machine, "CAT", bytes("A CAT"));
        ASSERT_TRUE(copy.kept) << copy.error;
        const std::string error = copy.error;
        // The recovery folder is tried first, so its reason must open the text.
        EXPECT_EQ(0u, error.find(state_base + "/kibo/recovered: ")) << error;
        EXPECT_NE(std::string::npos, error.find(c.other_user ? "a folder of another user" : "a link or not a folder"))
            << error;
        if (c.story_folder_gone) {
            EXPECT_NE(std::string::npos, error.find(own_stories.path() + ": the story folder is not there")) << error;
            // In the state folder the name starts with "kibo-recovered-" and the title follows; in
            // the story folder the title comes first.
            EXPECT_EQ(0u, std::string(copy.path).find(state_base + "/kibo-recovered-CAT-")) << copy.path;
        } else {
            EXPECT_EQ(std::string::npos, error.find(';')) << "one place passed over: " << error;
            EXPECT_EQ(0u, std::string(copy.path).find(own_stories.path() + "/CAT-recovered-")) << copy.path;
        }
        std::ifstream in(copy.path, std::ios::binary);
        EXPECT_EQ("A CAT", std::string(std::istreambuf_iterator<char>(in), {}));
        EXPECT_EQ(0600u, mode_of(copy.path));
        if (c.story_folder_gone) mkdir(own_stories.path().c_str(), 0700);  // for its own removal
    }
}

TEST_F(Recovery, ALinkWhereTheCopyWouldGoIsLeftAloneAndNotFollowed) {
    TempDir elsewhere;
    elsewhere.write("target", "UNTOUCHED");
    // The links below need the recovery folder to exist, and this copy has another title so that
    // it takes none of their names.
    ASSERT_TRUE(recovery::keep_copy(*m, "FIRST", bytes("1")).kept);  // makes the folders
    // Links under every name the copy could take in the next two seconds.
    const std::time_t now = std::time(nullptr);
    // Three links, for now, now + 1 and now + 2, so the name is still taken if the clock ticks
    // before keep_copy runs.
    for (std::time_t t = now; t <= now + 2; ++t) {
        std::tm when{};
        // Local time, because the links block the copy only if their stamps are made the same way
        // as the copy's own.
        localtime_r(&t, &when);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "-%Y%m%d-%H%M%S", &when);
        ASSERT_EQ(0, symlink(elsewhere.file("target").c_str(), (folder + "/CAT" + stamp + ".KBO").c_str()));
    }
    const recovery::KeptCopy copy = recovery::keep_copy(*m, "CAT", bytes("NEW"));
    ASSERT_TRUE(copy.kept) << copy.error;
    // A link counts as a taken name, even though the copy could have been written through it; the
    // next name tried ends in "-2".
    EXPECT_NE(std::string::npos, std::string(copy.path).find("-2.KBO")) << copy.path;
    EXPECT_EQ("UNTOUCHED", elsewhere.read("target"));
}

TEST_F(Recovery, ItsOwnFoldersArePutBackToPrivate) {
    // The chmod is needed because mkdir's modes are cut by the umask, which could leave the
    // folders less open than the test wants.
    ASSERT_EQ(0, system(("mkdir -p '" + folder + "' && chmod 777 '" + base + "/kibo' '" + folder + "'").c_str()));
    ASSERT_TRUE(recovery::keep_copy(*m, "CAT", bytes("X")).kept);
    EXPECT_EQ(0700u, mode_of(folder));
    EXPECT_EQ(0700u, mode_of(base + "/kibo"));
}

TEST_F(Recovery, NoBaseOrABaseThatIsAFileKeepsTheCopyInTheStoryFolderAndSaysWhy) {
    start("");
    recovery::KeptCopy copy = recovery::keep_copy(*m, "CAT", bytes("X"));
    ASSERT_TRUE(copy.kept);
    EXPECT_EQ(0u, std::string(copy.path).find(stories.path() + "/CAT-recovered-")) << copy.path;
    EXPECT_NE(std::string::npos, std::string(copy.error).find("XDG_STATE_HOME")) << copy.error;
    state.write("file", "x");
    // The base is now a plain file, so no folder can be made beneath it.
    start(state.file("file"));
    copy = recovery::keep_copy(*m, "CAT", bytes("X"));
    ASSERT_TRUE(copy.kept);
    EXPECT_EQ(0u, std::string(copy.path).find(stories.path() + "/CAT-recovered-")) << copy.path;
    // The reason names the base itself and stands alone; a second mention for the folders below it
    // would break the equality.
    EXPECT_EQ(state.file("file") + ": Not a directory", std::string(copy.error)) << "said once";
}

// A file-size limit makes the write fail in every place: no half copy is
// left anywhere, and the reason is told. In a child, so that the limit stays
// there.
TEST_F(Recovery, ACopyWhoseWriteFailsIsRemovedAndReported) {
    const pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        // By default this signal ends the process at the first write over the limit. Ignored, it
        // lets the write fail with an error that keep_copy can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // Ten bytes against a copy of 100: a file can be created and partly filled before the
        // failure, so there is something to remove.
        const rlimit limit{10, 10};
        setrlimit(RLIMIT_FSIZE, &limit);
        const recovery::KeptCopy copy = recovery::keep_copy(*m, "CAT", bytes(std::string(100, 'w')));
        const bool told = std::string(copy.error).find("File too large") != std::string::npos;
        // The folders made on the way may stay, so base must hold "kibo" and nothing else; a
        // partial copy in the state folder would show up here.
        const bool nothing_left = folder_names(folder).empty() && stories.names().empty() &&
                                  folder_names(base) == std::vector<std::string>{"kibo"};
        // The child's test results would not reach the parent, so the exit status carries the
        // verdict. _exit skips destructors and exit handlers, which would otherwise remove the
        // temporary folders while the parent still uses them.
        _exit(!copy.kept && told && nothing_left ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    // A child killed by a signal has no exit status, so this is checked before the status is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
    EXPECT_TRUE(folder_names(folder).empty());
}

}  // namespace
}  // namespace pc::testing
