// SPDX-License-Identifier: GPL-3.0-or-later
// DOS create, open, close, read, write and delete on the host directory.
#include <fcntl.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>

#include "pc/dos_fixture.h"

namespace pc::dos::testing {
namespace {

using DosFiles = DosTest;

// Gives a string's characters as the bytes write_file takes. The pointer belongs to the string:
// one made from a literal lives only to the end of the call it is passed to, so don't keep the
// result.
const uint8_t* bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

TEST_F(DosFiles, SavedContentReadsBackInBlocks) {
    std::string text;
    for (int i = 0; i < 300; ++i) text += char('A' + i % 26);
    // A carriage return and a zero byte would be lost or end the text early if the content were
    // treated as text or as a C string.
    text[10] = '\r';
    text[200] = '\0';
    ASSERT_TRUE(save("CAT.KBO", text).ok());
    EXPECT_EQ(text, content("CAT.KBO"));

    DosResult opened = open_file(m, "CAT.KBO", 0);
    ASSERT_TRUE(opened.ok());
    uint8_t block[128];
    // 300 bytes come as 128 + 128 + 44. At the end of the file a read succeeds with a count of 0;
    // it is not an error.
    for (uint16_t expected : std::initializer_list<uint16_t>{128, 128, 44, 0}) {
        DosResult r = read_file(m, opened.ax, block, 128);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(expected, r.ax);
    }
    EXPECT_TRUE(close_file(m, opened.ax).ok());
}

TEST_F(DosFiles, EmptySaveMakesAnEmptyFile) {
    DosResult created = create_file(m, "EMPTY.KBO", ATTR_ARCHIVE);
    ASSERT_TRUE(created.ok());
    // A count of 0 is a valid write that stores nothing. The file must still appear at close.
    DosResult nothing = write_file(m, created.ax, bytes("x"), 0);
    EXPECT_TRUE(nothing.ok());
    EXPECT_EQ(0, nothing.ax);
    ASSERT_TRUE(close_file(m, created.ax).ok());
    ASSERT_TRUE(exists("EMPTY.KBO"));
    EXPECT_EQ("", content("EMPTY.KBO"));
}

TEST_F(DosFiles, NamesMatchHostEntriesWhateverTheirCase) {
    put("cat.kbo", "meow");
    EXPECT_EQ("meow", load("CAT.KBO"));
    EXPECT_EQ("meow", load("Cat.Kbo"));

    // Saving over it keeps the host's spelling; a new file gets upper case.
    ASSERT_TRUE(save("CAT.KBO", "purr").ok());
    ASSERT_TRUE(save("dog.kbo", "woof").ok());
    std::vector<std::string> names = host_entries();
    std::sort(names.begin(), names.end());
    // Upper case sorts before lower case in a plain byte comparison, so DOG comes first.
    EXPECT_EQ((std::vector<std::string>{"DOG.KBO", "cat.kbo"}), names);
    EXPECT_EQ("purr", content("cat.kbo"));
    EXPECT_EQ("woof", content("DOG.KBO"));
}

TEST_F(DosFiles, SaveReplacesTheWholeOldFileAndKeepsItsMode) {
    // The old text is longer than the new one, so a file that was overwritten but not cut would
    // show its tail. The mode is an unusual one, so that a default mode would be noticed.
    put("CAT.KBO", "a much longer story than the new one", 0640);
    ASSERT_TRUE(save("CAT.KBO", "short").ok());
    EXPECT_EQ("short", content("CAT.KBO"));
    EXPECT_EQ(0640u, mode_of("CAT.KBO"));
}

TEST_F(DosFiles, FileBeingWrittenIsHiddenAndTheOldOneStaysUntilClose) {
    put("CAT.KBO", "old");
    // Creating does not touch the old file: the new content goes to a temporary file that takes
    // its place at close.
    DosResult created = create_file(m, "CAT.KBO", ATTR_ARCHIVE);
    ASSERT_TRUE(created.ok());
    ASSERT_TRUE(write_file(m, created.ax, bytes("brand new"), 9).ok());

    EXPECT_EQ(2u, host_entries().size());  // the old file and the temporary one
    // 37h asks for hidden, system, read-only and directory entries too, so the temporary file is
    // left out altogether and not merely marked hidden.
    EXPECT_EQ((std::vector<std::string>{"CAT.KBO"}), search("*.*", 0x37));
    // The low byte of the size the search found: 3 for "old", not the 9 bytes being written.
    EXPECT_EQ(3u, m.psp[TRANSFER_AREA_OFFSET + FIND_SIZE]);
    EXPECT_EQ("old", load("CAT.KBO"));

    // Only a successful close swaps the files, after which the directory holds one entry again.
    ASSERT_TRUE(close_file(m, created.ax).ok());
    EXPECT_EQ((std::vector<std::string>{"CAT.KBO"}), host_entries());
    EXPECT_EQ("brand new", content("CAT.KBO"));
}

// Host writes fail with EFBIG beyond this many bytes, even for root.
class FileSizeLimit {
public:
    // Lowers only the soft limit. The hard limit stays as it was, so the destructor can raise the
    // soft one again without special rights.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        EXPECT_EQ(0, setrlimit(RLIMIT_FSIZE, &limit));
        // Going over the limit also raises SIGXFSZ, which would end the test process. With the
        // signal ignored, the write returns the error instead.
        saved_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, saved_handler_);
    }
    // A copy would restore the limit a second time, perhaps while another object still needs it
    // lowered.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    // Both limits as found, put back by the destructor.
    rlimit saved_{};
    void (*saved_handler_)(int) = nullptr;
};

// A created file's bytes go to the disk at close, in one write: that is
// where a full disk shows, unless the file outgrows what is kept (32 KiB)
// and its write goes out at once.
TEST_F(DosFiles, FailedOrShortWriteKeepsTheOldFileWhole) {
    // `write_ax` is what the write reports: the count when it succeeds, the error code when
    // `write_carry` is set.
    struct Case {
        rlim_t limit;
        uint16_t size;
        bool write_carry;
        uint16_t write_ax;
    };
    const Case cases[] = {
        {10, 64, false, 64},                  // short: the disk fills up part way, at close
        {0, 64, false, 64},                   // nothing at all
        {10, 40000, true, ERROR_WRITE_FAULT},  // too much to keep: the write itself fails
    };
    for (const Case& c : cases) {
        const std::string story(c.size, 'n');
        put("CAT.KBO", "the old story");
        DosResult created = create_file(m, "CAT.KBO", ATTR_ARCHIVE);
        ASSERT_TRUE(created.ok());
        // Declared outside the limited block so that the results can be checked after the limit is
        // lifted.
        DosResult written{}, closed{};
        {
            // The limit holds for the whole process, so it covers just the two calls under test
            // and not the fixture's own files or the test output.
            FileSizeLimit limit(c.limit);
            written = write_file(m, created.ax, bytes(story), uint16_t(story.size()));
            closed = close_file(m, created.ax);
        }
        EXPECT_EQ(c.write_carry, written.carry) << c.limit << " " << c.size;
        EXPECT_EQ(c.write_ax, written.ax) << c.limit << " " << c.size;
        // Close fails in each case, even when the write has already reported the fault, so a
        // program that checks only close still learns that the save was lost.
        EXPECT_TRUE(closed.carry) << c.limit;
        EXPECT_EQ(ERROR_WRITE_FAULT, closed.ax) << c.limit;
        EXPECT_EQ("the old story", content("CAT.KBO")) << c.limit;
        // A failed save also removes its temporary file.
        EXPECT_EQ((std::vector<std::string>{"CAT.KBO"}), host_entries()) << c.limit;
    }
}

TEST_F(DosFiles, FailedWriteAfterGoodOnesStillKeepsTheOldFile) {
    DosResult created = create_file(m, "NEW.KBO", ATTR_ARCHIVE);
    ASSERT_TRUE(created.ok());
    ASSERT_TRUE(write_file(m, created.ax, bytes("first line "), 11).ok());
    DosResult second{}, closed{};
    {
        // The first 11 bytes would just fit. Both writes are still in memory, so close tries to
        // put out 17 bytes and fails there.
        FileSizeLimit limit(11);
        second = write_file(m, created.ax, bytes("second"), 6);
        closed = close_file(m, created.ax);
    }
    EXPECT_TRUE(second.ok()) << "kept for the close";
    EXPECT_EQ(ERROR_WRITE_FAULT, closed.ax);
    EXPECT_TRUE(host_entries().empty());  // no new file, no temporary left
}

TEST_F(DosFiles, ReadOnlyFileOpensForReadingOnly) {
    // Modes without any write bit, which is what makes a file read-only to DOS.
    for (mode_t mode : std::initializer_list<mode_t>{0444, 0400, 0555}) {
        put("OLD.KBO", "keep me", mode);
        EXPECT_EQ("keep me", load("OLD.KBO")) << std::oct << mode;
        // 1 is writing and 2 is reading and writing; both need the write permission.
        for (uint8_t access : std::initializer_list<uint8_t>{1, 2}) {
            DosResult r = open_file(m, "OLD.KBO", access);
            EXPECT_TRUE(r.carry);
            EXPECT_EQ(ERROR_ACCESS_DENIED, r.ax) << std::oct << mode << " access " << int(access);
        }
        // Replacing the file through a temporary one would not need write permission on it, so
        // create has to refuse by itself. The same goes for delete, which on the host depends on
        // the directory.
        DosResult created = create_file(m, "OLD.KBO", ATTR_ARCHIVE);
        EXPECT_TRUE(created.carry);
        EXPECT_EQ(ERROR_ACCESS_DENIED, created.ax);
        DosResult deleted = delete_file(m, "old.kbo");
        EXPECT_TRUE(deleted.carry);
        EXPECT_EQ(ERROR_ACCESS_DENIED, deleted.ax);
        EXPECT_EQ("keep me", content("OLD.KBO"));
        EXPECT_EQ((std::vector<std::string>{"OLD.KBO"}), host_entries());
        // Makes the file writable again before the next round puts it anew.
        chmod(path("OLD.KBO").c_str(), 0644);
    }
}

TEST_F(DosFiles, FileWithoutReadBitCannotBeOpened) {
    // With 0222 the host's mode would allow writing, yet access 1 is refused too: without a read
    // bit the file cannot be opened in any way.
    for (mode_t mode : std::initializer_list<mode_t>{0000, 0222, 0200}) {
        put("LOCKED.KBO", "secret", mode);
        for (uint8_t access : std::initializer_list<uint8_t>{0, 1, 2}) {
            DosResult r = open_file(m, "LOCKED.KBO", access);
            EXPECT_TRUE(r.carry);
            EXPECT_EQ(ERROR_ACCESS_DENIED, r.ax) << std::oct << mode << " access " << int(access);
        }
    }
}

TEST_F(DosFiles, ThingsThatAreNotFilesAreRefused) {
    // Both names are valid DOS names, so the refusal comes from what the entries are and not from
    // how they are called.
    mkdir(path("STORIES.KBO").c_str(), 0755);
    mkfifo(path("PIPE.KBO").c_str(), 0644);  // opening it must not wait for a writer
    for (const char* name : {"STORIES.KBO", "PIPE.KBO"}) {
        DosResult opened = open_file(m, name, 0);
        EXPECT_TRUE(opened.carry);
        EXPECT_EQ(ERROR_ACCESS_DENIED, opened.ax) << name;
        DosResult created = create_file(m, name, ATTR_ARCHIVE);
        EXPECT_TRUE(created.carry);
        EXPECT_EQ(ERROR_ACCESS_DENIED, created.ax) << name;
        DosResult deleted = delete_file(m, name);
        EXPECT_TRUE(deleted.carry);
        EXPECT_EQ(ERROR_ACCESS_DENIED, deleted.ax) << name;
        EXPECT_TRUE(exists(name));
    }
    // The refused creates have left no temporary files.
    EXPECT_EQ(2u, host_entries().size());
}

TEST_F(DosFiles, NamesThatAreNotDosNamesAreRefused) {
    // These files really exist, one of them outside the directory, so a refusal cannot be mistaken
    // for a file that is simply missing.
    put("../OUTSIDE.KBO", "not yours");
    put(".HIDDEN", "not yours");
    put("toolongname.kbo", "not yours");
    struct Case {
        const char* name;
        uint16_t open_error;  // also delete's; create reports 03h for all
    };
    // Names that point to another directory or drive give 03h. Names that stay in the directory
    // but break the DOS form, or hold a wildcard, give 02h as if no such file existed.
    const Case cases[] = {
        {"../OUTSIDE.KBO", ERROR_PATH_NOT_FOUND},
        {"..", ERROR_PATH_NOT_FOUND},
        {".", ERROR_PATH_NOT_FOUND},
        {"dos/../../OUTSIDE.KBO", ERROR_PATH_NOT_FOUND},
        {"\\OUTSIDE.KBO", ERROR_PATH_NOT_FOUND},
        {"C:OUTSIDE.KBO", ERROR_PATH_NOT_FOUND},
        {".HIDDEN", ERROR_FILE_NOT_FOUND},
        {"toolongname.kbo", ERROR_FILE_NOT_FOUND},
        {"CAT.KBOX", ERROR_FILE_NOT_FOUND},
        {"MY CAT.KBO", ERROR_FILE_NOT_FOUND},
        {"*.KBO", ERROR_FILE_NOT_FOUND},
        {"", ERROR_FILE_NOT_FOUND},
    };
    for (const Case& c : cases) {
        DosResult opened = open_file(m, c.name, 0);
        EXPECT_TRUE(opened.carry) << c.name;
        EXPECT_EQ(c.open_error, opened.ax) << c.name;
        DosResult deleted = delete_file(m, c.name);
        EXPECT_TRUE(deleted.carry) << c.name;
        EXPECT_EQ(c.open_error, deleted.ax) << c.name;
        DosResult created = create_file(m, c.name, ATTR_ARCHIVE);
        EXPECT_TRUE(created.carry) << c.name;
        // Create answers path not found even for the names that open and delete report as file not
        // found.
        EXPECT_EQ(ERROR_PATH_NOT_FOUND, created.ax) << c.name;
    }
    EXPECT_EQ("not yours", content("../OUTSIDE.KBO"));
    // The hidden file and the one with the long name; OUTSIDE.KBO lies one level up.
    EXPECT_EQ(2u, host_entries().size());
    // A null name must come back as an error, not crash; which error is left open.
    DosResult null_name = open_file(m, nullptr, 0);
    EXPECT_TRUE(null_name.carry);
}

TEST_F(DosFiles, MissingFileIsNotFound) {
    DosResult opened = open_file(m, "NONE.KBO", 0);
    EXPECT_TRUE(opened.carry);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, opened.ax);
    DosResult deleted = delete_file(m, "NONE.KBO");
    EXPECT_TRUE(deleted.carry);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, deleted.ax);
}

TEST_F(DosFiles, DeleteRemovesTheFileWhateverItsCase) {
    put("cat.kbo", "meow");
    EXPECT_TRUE(delete_file(m, "CAT.KBO").ok());
    EXPECT_TRUE(host_entries().empty());
}

TEST_F(DosFiles, HandlesRunFromFiveToNineteenAndThenRunOut) {
    put("A.KBO", "a");
    std::vector<uint16_t> handles;
    // Odd turns open A.KBO and even turns create B.KBO, so both kinds of handle come from one
    // table. Eight creates of the same name are pending at once and must not disturb each other.
    for (int i = 0; i < 15; ++i) {
        DosResult r = i % 2 ? open_file(m, "A.KBO", 0) : create_file(m, "B.KBO", ATTR_ARCHIVE);
        ASSERT_TRUE(r.ok()) << i;
        handles.push_back(r.ax);
    }
    std::vector<uint16_t> expected;
    // DOS keeps handles 0 to 4 for the standard devices, which leaves 15 for files.
    for (uint16_t h = 5; h <= 19; ++h) expected.push_back(h);
    EXPECT_EQ(expected, handles);

    for (DosResult r : {open_file(m, "A.KBO", 0), create_file(m, "B.KBO", ATTR_ARCHIVE)}) {
        EXPECT_TRUE(r.carry);
        EXPECT_EQ(ERROR_TOO_MANY_OPEN_FILES, r.ax);
    }
    // Frees one handle in the middle. The next open must get that same number, which also keeps
    // `handles` right for the closing loop below.
    ASSERT_TRUE(close_file(m, 12).ok());
    DosResult again = open_file(m, "A.KBO", 0);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(12, again.ax);
    for (uint16_t h : handles) EXPECT_TRUE(close_file(m, h).ok()) << h;
}

TEST_F(DosFiles, UnknownHandlesAreRefused) {
    put("A.KBO", "a");
    DosResult opened = open_file(m, "A.KBO", 0);
    ASSERT_TRUE(opened.ok());
    ASSERT_TRUE(close_file(m, opened.ax).ok());
    uint8_t byte = 0;
    // Below the first file handle, above the last, far out of range, and one that was valid until
    // its file was closed.
    for (uint16_t h : {uint16_t(0), uint16_t(1), uint16_t(4), uint16_t(20), uint16_t(0xFFFF), opened.ax}) {
        for (DosResult r : {close_file(m, h), read_file(m, h, &byte, 1), write_file(m, h, &byte, 1)}) {
            EXPECT_TRUE(r.carry) << h;
            EXPECT_EQ(ERROR_INVALID_HANDLE, r.ax) << h;
        }
    }
}

TEST_F(DosFiles, AccessModeDecidesReadingAndWriting) {
    put("A.KBO", "abcdef");
    uint8_t buffer[8] = {};
    // The low bits of 40h are 0, which means reading.
    DosResult reading = open_file(m, "A.KBO", 0x40);  // sharing bits are ignored
    ASSERT_TRUE(reading.ok());
    DosResult refused = write_file(m, reading.ax, bytes("XY"), 2);
    EXPECT_TRUE(refused.carry);
    EXPECT_EQ(ERROR_ACCESS_DENIED, refused.ax);
    close_file(m, reading.ax);

    DosResult writing = open_file(m, "A.KBO", 1);
    ASSERT_TRUE(writing.ok());
    refused = read_file(m, writing.ax, buffer, 8);
    EXPECT_TRUE(refused.carry);
    EXPECT_EQ(ERROR_ACCESS_DENIED, refused.ax);
    // A newly opened file starts at position 0, so "XY" replaces "ab".
    EXPECT_EQ(2, write_file(m, writing.ax, bytes("XY"), 2).ax);
    EXPECT_TRUE(close_file(m, writing.ax).ok());
    EXPECT_EQ("XYcdef", content("A.KBO"));  // written in place, nothing cut

    DosResult both = open_file(m, "A.KBO", 2);
    ASSERT_TRUE(both.ok());
    EXPECT_EQ(2, read_file(m, both.ax, buffer, 2).ax);
    // Reading and writing share one position. The two bytes read above moved it to 2, so "Z"
    // replaces the 'c'.
    EXPECT_EQ(1, write_file(m, both.ax, bytes("Z"), 1).ax);
    EXPECT_TRUE(close_file(m, both.ax).ok());
    EXPECT_EQ("XYZdef", content("A.KBO"));

    // Only 0, 1 and 2 are access modes. 3 is refused as an invalid code, not as a denied access.
    DosResult bad = open_file(m, "A.KBO", 3);
    EXPECT_TRUE(bad.carry);
    EXPECT_EQ(ERROR_INVALID_ACCESS, bad.ax);
}

TEST_F(DosFiles, HostReadErrorIsAReadFault) {
    put("A.KBO", "a");
    DosResult opened = open_file(m, "A.KBO", 0);
    ASSERT_TRUE(opened.ok());
    // A descriptor the host refuses to read from (EISDIR) stands in for a bad disk.
    DosFile& f = m.dos.files[size_t(opened.ax - DosState::FIRST_HANDLE)];
    // Closes the real descriptor first, since replacing it unclosed would leak it.
    close(f.file);
    // The file table owns this descriptor from here on, and close_file below closes it.
    f.file = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    uint8_t block[16];
    DosResult r = read_file(m, opened.ax, block, sizeof block);
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(ERROR_READ_FAULT, r.ax);
    EXPECT_TRUE(close_file(m, opened.ax).ok());
}

TEST_F(DosFiles, ReadOnlyAttributeOnCreateMakesTheFileReadOnly) {
    DosResult created = create_file(m, "RO.KBO", ATTR_READ_ONLY | ATTR_ARCHIVE);
    ASSERT_TRUE(created.ok());
    ASSERT_TRUE(write_file(m, created.ax, bytes("fixed"), 5).ok());  // the handle itself may write
    ASSERT_TRUE(close_file(m, created.ax).ok());
    EXPECT_EQ("fixed", content("RO.KBO"));
    // No write bit for the owner, the group or others.
    EXPECT_EQ(0u, mode_of("RO.KBO") & 0222);
    EXPECT_EQ(ERROR_ACCESS_DENIED, open_file(m, "RO.KBO", 1).ax);

    // Create makes plain files only, so a directory or a volume label is refused.
    for (uint16_t attributes : {ATTR_DIRECTORY, ATTR_VOLUME_LABEL}) {
        DosResult r = create_file(m, "ODD.KBO", attributes);
        EXPECT_TRUE(r.carry);
        EXPECT_EQ(ERROR_ACCESS_DENIED, r.ax);
    }
}

TEST_F(DosFiles, MissingDirectoryIsPathNotFound) {
    // The directory does not exist, so each call fails on the path before the file name matters.
    Machine gone(nullptr, config_in(base + "/gone"));
    for (DosResult r : {create_file(gone, "A.KBO", ATTR_ARCHIVE), open_file(gone, "A.KBO", 0),
                        delete_file(gone, "A.KBO"), find_first(gone, "*.KBO", ATTR_ARCHIVE)}) {
        EXPECT_TRUE(r.carry);
        EXPECT_EQ(ERROR_PATH_NOT_FOUND, r.ax);
    }
}

TEST_F(DosFiles, TerminateClosesFilesAndRecordsTheExitCode) {
    DosResult created = create_file(m, "LAST.KBO", ATTR_ARCHIVE);
    ASSERT_TRUE(created.ok());
    ASSERT_TRUE(write_file(m, created.ax, bytes("the end"), 7).ok());
    // Closes the open file just as close_file would: the seven bytes reach the disk under the
    // final name and the handle is no longer valid.
    terminate(m, 3);
    EXPECT_TRUE(m.dos.terminated);
    EXPECT_EQ(3, m.dos.exit_code);
    EXPECT_EQ("the end", content("LAST.KBO"));
    EXPECT_EQ(ERROR_INVALID_HANDLE, close_file(m, created.ax).ax);
}

TEST_F(DosFiles, MachineGoneWithAFileHalfWrittenLeavesTheOldFile) {
    put("CAT.KBO", "old");
    {
        // Lives only in this block. It is destroyed with the file still open and without
        // terminate, so the unfinished file is dropped with its temporary, where terminate would
        // have kept it.
        Machine other(nullptr, config_in(dir));
        DosResult created = create_file(other, "CAT.KBO", ATTR_ARCHIVE);
        ASSERT_TRUE(created.ok());
        ASSERT_TRUE(write_file(other, created.ax, bytes("half"), 4).ok());
    }
    EXPECT_EQ((std::vector<std::string>{"CAT.KBO"}), host_entries());
    EXPECT_EQ("old", content("CAT.KBO"));
}

}  // namespace
}  // namespace pc::dos::testing
