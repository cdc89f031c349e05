// SPDX-License-Identifier: GPL-3.0-or-later
// DOS find first and find next on the host directory, and the find data block
// they leave in the transfer area.
#include <fcntl.h>

#include <algorithm>
#include <ctime>

#include "pc/dos_fixture.h"
#include "pc/memory.h"

namespace pc::dos::testing {
namespace {

using DosFind = DosTest;

// Takes its own copy, since search returns names in whatever order the host keeps them; tests that
// care only which names are found compare sorted lists.
std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Points into the PSP itself rather than at a copy, so the next find call changes what an earlier
// pointer shows.
const uint8_t* block(const Machine& m) { return m.psp.data() + TRANSFER_AREA_OFFSET; }
// The low byte comes first: bytes 70h 11h read as 1170h.
uint16_t word_at(const Machine& m, uint16_t offset) { return uint16_t(block(m)[offset] | block(m)[offset + 1] << 8); }
// The low word comes first: for 70000 (11170h) the words are 1170h and then 0001h.
uint32_t dword_at(const Machine& m, uint16_t offset) {
    return word_at(m, offset) | uint32_t(word_at(m, uint16_t(offset + 2))) << 16;
}

// The first entry is the access time and the second the modification time; both get `when`, in
// whole seconds.
void set_mtime(const std::string& file, time_t when) {
    timespec times[2] = {{when, 0}, {when, 0}};
    utimensat(AT_FDCWD, file.c_str(), times, 0);
}

TEST_F(DosFind, PatternsMatchAsDosMatchesThem) {
    for (const char* name : {"CAT.KBO", "cats.kbo", "DOG.TXT", "README", "A.KB"}) put(name, "x");
    struct Case {
        const char* pattern;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"*.KBO", {"CAT.KBO", "CATS.KBO"}},
        {"*.kbo", {"CAT.KBO", "CATS.KBO"}},
        {"*.*", {"A.KB", "CAT.KBO", "CATS.KBO", "DOG.TXT", "README"}},
        {"*", {"README"}},
        {"*.", {"README"}},
        {"CA?.KBO", {"CAT.KBO"}},
        {"????.KBO", {"CAT.KBO", "CATS.KBO"}},
        {"*.KB?", {"A.KB", "CAT.KBO", "CATS.KBO"}},
        {"dog.txt", {"DOG.TXT"}},
        {"*.DOC", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.found, sorted(search(c.pattern))) << c.pattern;
}

TEST_F(DosFind, SeesOnlyOrdinaryFilesWithDosNames) {
    put("CAT.KBO", "x");
    put("OLD.KBO", "x", 0444);
    // From here on come names DOS cannot have: nothing before the first dot, eleven letters where
    // eight fit, a space, a four-letter extension, two dots.
    put(".HIDDEN.KBO", "x");
    put("toolongname.kbo", "x");
    put("my cat.kbo", "x");
    put("CAT.KBOX", "x");
    put("A.B.KBO", "x");
    mkdir(path("SHELF.KBO").c_str(), 0755);
    mkdir(path(".GIT").c_str(), 0755);
    mkdir(path("long directory").c_str(), 0755);
    mkfifo(path("PIPE.KBO").c_str(), 0644);
    EXPECT_EQ((std::vector<std::string>{"CAT.KBO", "OLD.KBO"}), sorted(search("*.KBO")));
    // Hidden and system bits change nothing: no host entry carries them.
    EXPECT_EQ((std::vector<std::string>{"CAT.KBO", "OLD.KBO"}),
              sorted(search("*.KBO", ATTR_ARCHIVE | ATTR_HIDDEN | ATTR_SYSTEM)));
    // The directory bit adds directories to the ordinary files; it does not limit the search to
    // them.
    EXPECT_EQ((std::vector<std::string>{"CAT.KBO", "OLD.KBO", "SHELF.KBO"}),
              sorted(search("*.KBO", ATTR_DIRECTORY)));
    // Asked for a volume label, the search finds nothing, although "*.*" matches files that are
    // there.
    EXPECT_TRUE(search("*.*", ATTR_VOLUME_LABEL).empty());
}

TEST_F(DosFind, AttributeByteTellsFilesReadOnlyFilesAndDirectories) {
    put("OLD.KBO", "x", 0444);
    put("NEW.KBO", "x", 0644);
    mkdir(path("SHELF.KBO").c_str(), 0755);
    struct Case {
        const char* pattern;
        uint8_t attribute;
    };
    // 21h is the archive bit 20h plus the read-only bit 01h, which mode 0444 brings; a directory
    // has 10h alone.
    for (Case c : {Case{"OLD.KBO", 0x21}, Case{"NEW.KBO", 0x20}, Case{"SHELF.KBO", 0x10}}) {
        ASSERT_TRUE(find_first(m, c.pattern, ATTR_DIRECTORY).ok()) << c.pattern;
        EXPECT_EQ(c.attribute, block(m)[FIND_ATTRIBUTE]) << c.pattern;
    }
}

TEST_F(DosFind, EntriesComeInTheHostDirectorysOrder) {
    for (const char* name : {"MOUSE.KBO", "ANT.KBO", "ZEBRA.KBO", "BEE.KBO", "OWL.KBO", "CAT.KBO",
                             "YAK.KBO", "EEL.KBO", "DOG.KBO", "HEN.KBO", "FOX.KBO", "ELK.KBO"}) {
        put(name, "x");
    }
    // Left unsorted on purpose: the order itself is under test, against a plain readdir of the
    // same directory.
    EXPECT_EQ(host_entries(), search("*.KBO"));
}

TEST_F(DosFind, TwoHostNamesForOneDosNameAreFoundOnce) {
    put("cat.kbo", "lower");
    put("CAT.KBO", "upper");
    ASSERT_EQ((std::vector<std::string>{"CAT.KBO"}), search("*.KBO"));
    // The one that is found is the one that opens.
    std::vector<std::string> order = host_entries();
    // The first of the two in directory order wins, so the expected text depends on which one the
    // host lists first.
    EXPECT_EQ(order[0] == "cat.kbo" ? "lower" : "upper", load("CAT.KBO"));
}

TEST_F(DosFind, FindDataBlockDescribesTheFile) {
    put("CAT.KBO", std::string(70000, 'x'));
    struct tm local {};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 15;
    local.tm_hour = 13;
    local.tm_min = 45;
    // An odd second, because DOS keeps seconds in units of two: 31 is stored as 15.
    local.tm_sec = 31;
    local.tm_isdst = -1;
    set_mtime(path("CAT.KBO"), mktime(&local));
    // The filler must go in before the search, so that bytes the search leaves alone still read
    // EEh afterwards.
    std::fill(m.psp.begin(), m.psp.end(), uint8_t(0xEE));

    ASSERT_TRUE(find_first(m, "*.KBO", ATTR_ARCHIVE).ok());
    EXPECT_EQ(0x20, block(m)[FIND_ATTRIBUTE]);
    // Hours start at bit 11, minutes at bit 5, and halved seconds fill the low five bits: 13:45:31
    // gives 6DAFh.
    EXPECT_EQ((13 << 11) | (45 << 5) | 15, word_at(m, FIND_TIME));
    // Years count from 1980 and months from 1, unlike tm_mon, where 2 is March: 15 March 2024
    // gives 586Fh.
    EXPECT_EQ(((2024 - 1980) << 9) | (3 << 5) | 15, word_at(m, FIND_DATE));
    EXPECT_EQ(70000u, dword_at(m, FIND_SIZE));
    const uint8_t expected_name[FIND_NAME_BYTES] = {'C', 'A', 'T', '.', 'K', 'B', 'O', 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(std::equal(expected_name, expected_name + FIND_NAME_BYTES, block(m) + FIND_NAME));
    EXPECT_EQ(0xEE, block(m)[FIND_NAME + FIND_NAME_BYTES]);  // nothing written past the block
    EXPECT_EQ(0xEE, m.psp[TRANSFER_AREA_OFFSET - 1]);
}

TEST_F(DosFind, NameFieldHoldsFullAndShortNames) {
    // The first name is the longest DOS allows: twelve characters and the closing zero fill all 13
    // bytes. The second has no extension, so it must come back in capitals without a dot.
    for (const char* name : {"ABCDEFGH.KBO", "readme"}) {
        put(name, "x");
        ASSERT_TRUE(find_first(m, name, ATTR_ARCHIVE).ok()) << name;
        std::string expected = name[0] == 'A' ? "ABCDEFGH.KBO" : "README";
        EXPECT_EQ(expected, reinterpret_cast<const char*>(block(m) + FIND_NAME));
    }
}

TEST_F(DosFind, TimesBeforeNineteenEightyStickToItsFirstDay) {
    put("OLD.KBO", "x");
    // One year after the start of 1970, which is before 1980 in any time zone.
    set_mtime(path("OLD.KBO"), 86400 * 365);
    ASSERT_TRUE(find_first(m, "OLD.KBO", ATTR_ARCHIVE).ok());
    EXPECT_EQ(0, word_at(m, FIND_TIME));
    // Year 0, month 1, day 1: a zero date word would name month 0 and day 0.
    EXPECT_EQ((1 << 5) | 1, word_at(m, FIND_DATE));
}

TEST_F(DosFind, TheProgramReadsTheNameThroughTheTransferAddress) {
    put("CAT.KBO", "x");
    FarPtr found_name = far_add(get_transfer_address(m), FIND_NAME);
    EXPECT_EQ((FarPtr{PROGRAM_SEGMENT, uint16_t(TRANSFER_AREA_OFFSET + FIND_NAME)}), found_name);
    ASSERT_TRUE(find_first(m, "*.KBO", ATTR_ARCHIVE).ok());
    std::string name;
    for (uint16_t i = 0; i < FIND_NAME_BYTES; ++i) {
        uint8_t c = memory::read_byte(m, far_add(found_name, i));
        if (c == 0) break;
        name += char(c);
    }
    EXPECT_EQ("CAT.KBO", name);
}

TEST_F(DosFind, EndsWithNoMoreFiles) {
    DosResult none = find_first(m, "*.KBO", ATTR_ARCHIVE);
    EXPECT_TRUE(none.carry);
    EXPECT_EQ(ERROR_NO_MORE_FILES, none.ax);
    // With no search under way, find next gives the same error as a search that has run out.
    DosResult unstarted = find_next(m);
    EXPECT_TRUE(unstarted.carry);
    EXPECT_EQ(ERROR_NO_MORE_FILES, unstarted.ax);

    put("CAT.KBO", "x");
    ASSERT_TRUE(find_first(m, "*.KBO", ATTR_ARCHIVE).ok());
    // The first round runs past the only match; the second shows that asking again after the end
    // changes nothing.
    for (int i = 0; i < 2; ++i) {
        DosResult after = find_next(m);
        EXPECT_TRUE(after.carry);
        EXPECT_EQ(ERROR_NO_MORE_FILES, after.ax);
    }
}

TEST_F(DosFind, FindFirstStartsAgainAndGoneFilesArePassedOver) {
    for (const char* name : {"A.KBO", "B.KBO", "C.KBO"}) put(name, "x");
    // A full search first learns the host's order, which decides the file to delete and the one
    // expected after it.
    std::vector<std::string> order = search("*.KBO");
    ASSERT_EQ(3u, order.size());
    ASSERT_TRUE(find_first(m, "*.KBO", ATTR_ARCHIVE).ok());
    ASSERT_TRUE(find_first(m, "*.KBO", ATTR_ARCHIVE).ok());
    EXPECT_EQ(order[0], reinterpret_cast<const char*>(block(m) + FIND_NAME));
    // Deleted while the search stands on the first file, so find next has to step over it to the
    // third.
    unlink(path(order[1]).c_str());
    ASSERT_TRUE(find_next(m).ok());
    EXPECT_EQ(order[2], reinterpret_cast<const char*>(block(m) + FIND_NAME));
    EXPECT_TRUE(find_next(m).carry);
}

TEST_F(DosFind, BadPatternsAreRefused) {
    struct Case {
        const char* pattern;
        uint16_t error;
    };
    // A directory or drive in the pattern is a path error. An empty pattern or a four-letter
    // extension can name no DOS file and gives file not found, whereas a valid pattern without
    // matches gives no more files.
    for (Case c : {Case{"../*.KBO", ERROR_PATH_NOT_FOUND}, Case{"C:*.KBO", ERROR_PATH_NOT_FOUND},
                   Case{"", ERROR_FILE_NOT_FOUND}, Case{"*.KBOX", ERROR_FILE_NOT_FOUND}}) {
        DosResult r = find_first(m, c.pattern, ATTR_ARCHIVE);
        EXPECT_TRUE(r.carry) << c.pattern;
        EXPECT_EQ(c.error, r.ax) << c.pattern;
    }
}

}  // namespace
}  // namespace pc::dos::testing
