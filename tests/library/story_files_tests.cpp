// SPDX-License-Identifier: GPL-3.0-or-later
// Story files on a real folder: the file format to the byte, loading with the
// size limit, and the faults that must not lose a story.
#include <gtest/gtest.h>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/engine.h"
#include "editor/redraw_story.h"
#include "editor/story_buffer.h"
#include "library/story_files.h"
#include "library/story_messages.h"
#include "library_fixture.h"
#include "pc/bios/video.h"

namespace kibo {
namespace {

using testing::bytes_of;
using Bytes = std::vector<uint8_t>;

class StoryFiles : public testing::LibraryTest {
protected:
    unsigned mode_of(const std::string& name) {
        struct stat st {};
        stat(dir.file(name).c_str(), &st);
        return st.st_mode & 0777;
    }
    bool rest_of_buffer_empty(size_t from) {
        return std::all_of(d->story.buffer.begin() + long(from), d->story.buffer.end(), [](uint8_t c) { return c == 0; });
    }
};

// One story in both letter sizes: a wrapped line ending in its blank, a
// paragraph end, a full line whose blank rests in the spill cell, and a
// last line with no end.
const std::string STORY_CODES = "ONCE THERE WAS A CAT WHO LIKED MILK.\rABCDEFGHIJKLMNOPQRST THE END";
struct Layout {
    const char* size;
    LayoutMetrics metrics;
    std::vector<std::string> lines;
};
const std::vector<Layout> LAYOUTS{
    {"BIG", BIG_METRICS, {"ONCE THERE WAS A ", "CAT WHO LIKED MILK.\r", "ABCDEFGHIJKLMNOPQRST ", "THE END"}},
    {"LITTLE", LITTLE_METRICS, {"ONCE THERE WAS A CAT WHO LIKED MILK.\r", "ABCDEFGHIJKLMNOPQRST THE END"}},
};

TEST_F(StoryFiles, LinesAreSavedAsTheirCodesWithParagraphEndsAndNothingBetween) {
    for (const Layout& layout : LAYOUTS) {
        SCOPED_TRACE(layout.size);
        set_title("CAT");
        d->story.metrics = layout.metrics;
        put_lines(layout.lines, layout.metrics.line_stride);
        ASSERT_EQ(SaveResult::OK, save_story(*d));
        EXPECT_EQ(bytes_of(STORY_CODES), dir.read("CAT.KBO"));
        EXPECT_STREQ("", last_save_error(*d));
    }
    EXPECT_EQ(std::vector<std::string>{"CAT.KBO"}, dir.names());
}

TEST_F(StoryFiles, AStorySavedInOneSizeLoadsInTheOther) {
    for (const Layout& layout : LAYOUTS) {
        SCOPED_TRACE(layout.size);
        set_title("CAT");
        d->story.metrics = layout.metrics;
        put_lines(layout.lines, layout.metrics.line_stride);
        ASSERT_EQ(SaveResult::OK, save_story(*d));
        d->story.metrics = layout.metrics.line_stride == 21 ? LITTLE_METRICS : BIG_METRICS;
        d->story.buffer.fill(0x55);
        ASSERT_EQ(LoadResult::OK, load_story(*d));
        EXPECT_EQ(bytes_of(STORY_CODES), story_run());
        EXPECT_TRUE(rest_of_buffer_empty(STORY_CODES.size()));
        // The run form saves as itself in any stride.
        ASSERT_EQ(SaveResult::OK, save_story(*d));
        EXPECT_EQ(bytes_of(STORY_CODES), dir.read("CAT.KBO"));
    }
}

// The editor's own layout: word wrap, a word longer than a line, paragraph
// ends, a blank that rests in a spill cell. The file holds just the codes.
TEST_F(StoryFiles, AStoryLaidOutByTheEditorSavesAsItsCodesInEitherSize) {
    const std::string codes =
        "THE CAT AND THE DOG WENT OUT TO PLAY IN THE PARK.\rABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOP IS LONG."
        "\r\rTWENTY LETTERS HERE THEN MORE. 40 LETTERS FILL A LITTLE LINE WELL X AND ON\rTHE END";
    dir.write("CAT.KBO", codes);
    set_title("CAT");
    for (LetterSize size : {LetterSize::BIG, LetterSize::LITTLE, LetterSize::BIG}) {
        const bool big = size == LetterSize::BIG;
        SCOPED_TRACE(big ? "BIG" : "LITTLE");
        ASSERT_EQ(LoadResult::OK, load_story(*d));
        ASSERT_EQ(bytes_of(codes), story_run());
        d->screen.letter_size = size;
        d->story.metrics = big ? BIG_METRICS : LITTLE_METRICS;
        pc::bios::set_video_mode(*machine, big ? 4 : 1);
        ASSERT_EQ(EditResult::DONE, redraw_story(*d));
        // Laid out in lines, the story no longer stands as one run.
        ASSERT_LT(story_run().size(), codes.size());
        ASSERT_EQ(SaveResult::OK, save_story(*d));
        EXPECT_EQ(bytes_of(codes), dir.read("CAT.KBO"));
    }
}

TEST_F(StoryFiles, AnEmptyStoryIsAFileOfNoBytesAndLoadsEmpty) {
    set_title("EMPTY");
    d->story.buffer.fill(0);
    d->story.buffer[1] = 'X';  // behind an empty first cell: not part of the story
    ASSERT_EQ(SaveResult::OK, save_story(*d));
    ASSERT_TRUE(dir.exists("EMPTY.KBO"));
    EXPECT_TRUE(dir.read("EMPTY.KBO").empty());
    EXPECT_EQ(LoadResult::OK, load_story(*d));
    EXPECT_TRUE(rest_of_buffer_empty(0));
}

TEST_F(StoryFiles, AShorterStoryLeavesNothingOfALongerOne) {
    dir.write("CAT.KBO", std::string(3000, 'L'));
    set_title("CAT");
    put_lines({"SHORT"}, 21);
    ASSERT_EQ(SaveResult::OK, save_story(*d));
    EXPECT_EQ(bytes_of("SHORT"), dir.read("CAT.KBO"));
}

TEST_F(StoryFiles, ATitleWithNoFileIsAnEmptyStory) {
    set_title("NOBODY");
    d->story.buffer.fill('Q');
    EXPECT_EQ(LoadResult::OK, load_story(*d));
    EXPECT_TRUE(rest_of_buffer_empty(0));
}

TEST_F(StoryFiles, TheFileNameIsTheTitleAndTheExtension) {
    set_title("MY_CAT");
    d->library.current_title.title_chars[6] = 'Z';  // past the length: no meaning
    build_story_file_name(*d);
    EXPECT_STREQ("MY_CAT.KBO", d->library.story_file_name.data());
    set_title("ABCDEFGH");
    build_story_file_name(*d);
    EXPECT_STREQ("ABCDEFGH.KBO", d->library.story_file_name.data());
}

TEST_F(StoryFiles, ADosTextFileLoadsAsOneParagraphPerLine) {
    dir.write("NOTE.KBO", "FIRST LINE\r\nSECOND\r\n\x1A");
    set_title("NOTE");
    ASSERT_EQ(LoadResult::OK, load_story(*d));
    EXPECT_EQ(bytes_of("FIRST LINE\rSECOND\r"), story_run());
    EXPECT_TRUE(rest_of_buffer_empty(18));
}

TEST_F(StoryFiles, DroppedBytesLeaveEmptyCellsBehindTheStory) {
    std::string file;
    for (int i = 0; i < 300; ++i) file += "A\n";  // every block is half line feeds
    dir.write("LF.KBO", file);
    set_title("LF");
    d->story.buffer.fill('Q');
    ASSERT_EQ(LoadResult::OK, load_story(*d));
    EXPECT_EQ(Bytes(300, 'A'), story_run());
    EXPECT_TRUE(rest_of_buffer_empty(300));
}

// Opening a story and leaving it with no change gives back the same story,
// whatever bytes a file from elsewhere held: every byte value alone, after
// 8Dh, and before a line feed.
TEST_F(StoryFiles, EveryByteValueReadsTheSameAfterASave) {
    set_title("ROUND");
    for (int b = 0; b < 256; ++b) {
        const uint8_t v = uint8_t(b);
        dir.write("ROUND.KBO", Bytes{'A', v, 'B', 0x8D, v, v, 0x0A, 'C'});
        ASSERT_EQ(LoadResult::OK, load_story(*d));
        const Bytes once = story_run();
        ASSERT_EQ(SaveResult::OK, save_story(*d));
        ASSERT_EQ(once, dir.read("ROUND.KBO"));
        ASSERT_EQ(LoadResult::OK, load_story(*d));
        EXPECT_EQ(once, story_run()) << "byte " << std::hex << b << "h";
    }
}

TEST_F(StoryFiles, TheSizeLimitIs28671Bytes) {
    struct Size {
        size_t bytes;
        LoadResult result;
    };
    for (Size s : {Size{0, LoadResult::OK}, Size{128, LoadResult::OK}, Size{28671, LoadResult::OK}, Size{28672, LoadResult::TOO_BIG},
                   Size{40000, LoadResult::TOO_BIG}}) {
        SCOPED_TRACE(s.bytes);
        dir.write("BIG.KBO", std::string(s.bytes, 'B'));
        set_title("BIG");
        // More loads than DOS has handles: each one closes its file.
        for (int i = 0; i < 20; ++i) ASSERT_EQ(s.result, load_story(*d)) << "load " << i;
        if (s.result == LoadResult::OK) {
            EXPECT_EQ(Bytes(s.bytes, 'B'), story_run());
            EXPECT_TRUE(rest_of_buffer_empty(s.bytes));
        }
    }
}

TEST_F(StoryFiles, AReadOnlyStoryLoadsButItsSaveFailsAndLeavesItAlone) {
    dir.write("CAT.KBO", bytes_of("OLD STORY"), 0444);
    set_title("CAT");
    ASSERT_EQ(LoadResult::OK, load_story(*d));
    EXPECT_EQ(bytes_of("OLD STORY"), story_run());
    put_lines({"A NEW STORY"}, 21);
    EXPECT_EQ(SaveResult::FAILED, save_story(*d));
    EXPECT_EQ(bytes_of("OLD STORY"), dir.read("CAT.KBO"));
    EXPECT_EQ(0444u, mode_of("CAT.KBO"));
    EXPECT_EQ(std::vector<std::string>{"CAT.KBO"}, dir.names());
    const std::string why = last_save_error(*d);
    EXPECT_NE(std::string::npos, why.find("CAT.KBO")) << why;
    EXPECT_NE(std::string::npos, why.find("created")) << why;
    EXPECT_NE(std::string::npos, why.find("05h")) << why;
    // The story is still in memory for another try.
    EXPECT_EQ(bytes_of("A NEW STORY"), story_run());
}

TEST_F(StoryFiles, AFileWithoutReadPermissionIsNotOpenedAndStays) {
    for (unsigned mode : {0200u, 0000u}) {
        SCOPED_TRACE(mode);
        dir.write("SECRET.KBO", bytes_of("KEEP ME"), mode);
        set_title("SECRET");
        d->story.buffer.fill('Q');
        EXPECT_EQ(LoadResult::UNREADABLE, load_story(*d));
        EXPECT_TRUE(rest_of_buffer_empty(0));
        EXPECT_EQ(mode, mode_of("SECRET.KBO"));
        chmod(dir.file("SECRET.KBO").c_str(), 0644);
        EXPECT_EQ(bytes_of("KEEP ME"), dir.read("SECRET.KBO"));
    }
}

// Makes the kernel fail every read(2) of `count` bytes with EIO, as a bad
// disk would, for the rest of this process (a seccomp filter: no privilege
// needed once the process gives up gaining any).
bool fail_reads_of(uint32_t count) {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_read, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, count, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EIO),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{sizeof filter / sizeof filter[0], filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// A story file that opens but whose reads fail (the loader reads blocks of
// 128 bytes): not an empty story, which the next save would put in its
// place. In a child, so that the failing reads stay there.
TEST_F(StoryFiles, AFileWhoseReadFailsIsNotOpenedAsAnEmptyStory) {
    dir.write("BAD.KBO", std::string(300, 'K'));
    set_title("BAD");
    const pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        if (!fail_reads_of(READ_BLOCK_SIZE)) _exit(2);
        d->story.buffer.fill('Q');
        bool ok = load_story(*d) == LoadResult::UNREADABLE && rest_of_buffer_empty(0);
        // Its handle was given back each time.
        for (int i = 0; i < 20; ++i) ok = ok && load_story(*d) == LoadResult::UNREADABLE;
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(2, WEXITSTATUS(status)) << "no seccomp filter could be installed";
    EXPECT_EQ(0, WEXITSTATUS(status)) << "a file whose reads fail loaded as a story";
    EXPECT_EQ(bytes_of(std::string(300, 'K')), dir.read("BAD.KBO"));
}

// A file size limit makes the host's writes fail with EFBIG, root or not; the
// save runs in a child so that the limit stays there.
TEST_F(StoryFiles, ASaveWhoseWritesFailLeavesTheOldFileWhole) {
    const std::string old_story(300, 'O');
    dir.write("CAT.KBO", old_story);
    set_title("CAT");
    std::vector<std::string> lines(100, "ABCDEFGHIJKLMNOPQRS ");
    put_lines(lines, 21);
    const pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool failed = save_story(*d) == SaveResult::FAILED;
        const std::string why = last_save_error(*d);
        _exit(failed && why.find("CAT.KBO") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status)) << "the save did not report its failure";
    EXPECT_EQ(bytes_of(old_story), dir.read("CAT.KBO"));
    EXPECT_EQ(std::vector<std::string>{"CAT.KBO"}, dir.names());
}

TEST_F(StoryFiles, ASaveAfterAFailureForgetsTheOldReason) {
    dir.write("CAT.KBO", bytes_of("OLD"), 0444);
    set_title("CAT");
    put_lines({"NEW"}, 21);
    ASSERT_EQ(SaveResult::FAILED, save_story(*d));
    chmod(dir.file("CAT.KBO").c_str(), 0644);
    ASSERT_EQ(SaveResult::OK, save_story(*d));
    EXPECT_STREQ("", last_save_error(*d));
    EXPECT_EQ(bytes_of("NEW"), dir.read("CAT.KBO"));
}

TEST_F(StoryFiles, DeleteRemovesTheFileAndIsSilentWhenItCannot) {
    dir.write("CAT.KBO", "A CAT");
    dir.write("DOG.KBO", bytes_of("A DOG"), 0444);
    set_title("CAT");
    delete_story(*d);
    EXPECT_FALSE(dir.exists("CAT.KBO"));
    delete_story(*d);  // already gone
    set_title("DOG");
    delete_story(*d);  // read-only: refused
    EXPECT_EQ(bytes_of("A DOG"), dir.read("DOG.KBO"));
}

TEST_F(StoryFiles, TheSearchFindsOrdinaryStoryFilesWithDosNamesOnly) {
    dir.write("CAT.KBO", "1");
    dir.write("dog.kbo", "2");
    dir.write("OLD.KBO", bytes_of("3"), 0444);
    dir.write("LONGNAME1.KBO", "x");
    dir.write("A B.KBO", "x");
    dir.write(".HIDDEN.KBO", "x");
    dir.write("NOTE.TXT", "x");
    dir.write("CAT.KBO.BAK", "x");
    mkdir(dir.file("DIR.KBO").c_str(), 0755);
    std::vector<std::string> found = found_names();
    std::sort(found.begin(), found.end());
    EXPECT_EQ((std::vector<std::string>{"CAT.KBO", "DOG.KBO", "OLD.KBO"}), found);
    set_title("DOG");
    ASSERT_EQ(LoadResult::OK, load_story(*d));
    EXPECT_EQ(bytes_of("2"), story_run());
}

TEST_F(StoryFiles, NoStoryFilesMeansTheSearchFindsNothing) {
    dir.write("README.TXT", "x");
    EXPECT_FALSE(find_story_file(*d, 0));
}

}  // namespace
}  // namespace kibo
