// SPDX-License-Identifier: GPL-3.0-or-later
// DOS on a host file system that fails where a real disk rarely does on
// demand: a rename or a sync that fails, a disk that fills up part way, a
// host with no locks. The old file stays whole, and nothing is left behind.
#include <cerrno>

#include "pc/dos_fixture.h"
#include "support/faulty_files.h"

namespace pc::dos::testing {
namespace {

class DosOnFaultyFiles : public DosTest {
protected:
    support::FaultyFiles files;

    std::unique_ptr<Machine> machine_on_faults() {
        MachineConfig config = config_in(dir);
        config.files = &files;
        return std::make_unique<Machine>(nullptr, config);
    }
};

TEST_F(DosOnFaultyFiles, ASaveWhoseLastStepsFailKeepsTheOldFileWhole) {
    struct Case {
        const char* what;
        void (*fault)(support::FaultyFiles&);
    };
    const Case cases[] = {
        {"the rename fails", [](support::FaultyFiles& f) { f.rename_error = EIO; }},
        {"the sync fails", [](support::FaultyFiles& f) { f.sync_error = EIO; }},
        {"the disk fills up after 5 bytes", [](support::FaultyFiles& f) {
             f.write_room_bytes = 5;
             f.write_error = ENOSPC;
         }},
    };
    for (const Case& c : cases) {
        files = support::FaultyFiles{};
        put("CAT.KBO", "the old story");
        auto faulty = machine_on_faults();
        c.fault(files);
        const DosResult created = create_file(*faulty, "CAT.KBO", ATTR_ARCHIVE);
        ASSERT_TRUE(created.ok()) << c.what;
        write_file(*faulty, created.ax, reinterpret_cast<const uint8_t*>("a new story"), 11);
        const DosResult closed = close_file(*faulty, created.ax);
        EXPECT_TRUE(closed.carry) << c.what;
        EXPECT_EQ(ERROR_WRITE_FAULT, closed.ax) << c.what;
        EXPECT_EQ("the old story", content("CAT.KBO")) << c.what;
        EXPECT_EQ((std::vector<std::string>{"CAT.KBO"}), host_entries()) << c.what << ": no temporary file left";
    }
}

// Where the host has no locks, a save still works, and a program starting
// meanwhile cannot tell it from a dead one: it leaves every temporary file.
TEST_F(DosOnFaultyFiles, WithoutLocksSavesWorkAndNoTemporaryFileIsTakenAway) {
    files.lock_error = ENOLCK;
    put(".KIBO-a1B2c3", "left by a save that was killed");
    auto faulty = machine_on_faults();
    const DosResult created = create_file(*faulty, "CAT.KBO", ATTR_ARCHIVE);
    ASSERT_TRUE(created.ok());
    ASSERT_TRUE(write_file(*faulty, created.ax, reinterpret_cast<const uint8_t*>("new"), 3).ok());
    {
        auto started = machine_on_faults();
        EXPECT_EQ(2u, host_entries().size()) << "the killed save's and this one's";
    }
    ASSERT_TRUE(close_file(*faulty, created.ax).ok());
    EXPECT_EQ("new", content("CAT.KBO"));
    EXPECT_TRUE(exists(".KIBO-a1B2c3"));
}

}  // namespace
}  // namespace pc::dos::testing
