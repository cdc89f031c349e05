// SPDX-License-Identifier: GPL-3.0-or-later
// The fault tests' small disks and the program run in process.
#include "faults/faults_fixture.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "support/story_machine.h"
#include "support/machine_screen.h"
#include "pc/keyboard_input.h"
#include "shell/shell.h"
#include "state/language.h"

namespace kibo::faults {
namespace {

// Gives a test a tmpfs it can fill or turn read-only, and runs the program against a folder with a
// scripted list of keys. The first SmallDisk moves the process into its own mount namespace, and
// later ones reuse the result. ProgramRun's key and action calls queue steps on the fake host;
// run() plays them, so an action given to then() happens in the middle of the program, where it
// reads its next key.
bool write_text(const char* file, const std::string& text) {
    std::ofstream out(file);
    out << text;
    return bool(out.flush());
}

// Once a process: a mount namespace of its own whose mounts reach no other
// process (its children excepted) and go when it ends. Root unshares it
// directly; anyone else through a user namespace of their own, as root of it.
// Empty when it worked, else why not.
std::string enter_private_mounts() {
    if (geteuid() == 0) {
        if (unshare(CLONE_NEWNS) != 0) return std::string("unshare(CLONE_NEWNS): ") + std::strerror(errno);
    } else {
        // Read before unshare(): until the maps are written, ids in the new namespace read as the
        // overflow id.
        const uid_t uid = geteuid();
        const gid_t gid = getegid();
        // The kernel refuses CLONE_NEWUSER to a process with more than one thread.
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return std::string("not root, and unshare(CLONE_NEWUSER | CLONE_NEWNS): ") + std::strerror(errno);
        // Without privilege outside, the gid map is accepted only after setgroups is denied. A map
        // of 0 1000 1 makes user 1000 outside root inside, for that one id.
        if (!write_text("/proc/self/setgroups", "deny") ||
            !write_text("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !write_text("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return "the user namespace's id maps could not be written";
    }
    // When root unshares, the copied mounts keep their sharing, and under a shared / the tmpfs
    // would also appear outside. MS_REC covers the mounts below / too.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("making / private: ") + std::strerror(errno);
    return {};
}

const std::string& private_mounts() {
    // Kept for the life of the process, a failure included, so that later disks do not unshare
    // again.
    static const std::string why_not = enter_private_mounts();
    return why_not;
}

}  // namespace

SmallDisk::SmallDisk(size_t bytes) {
    why_not_ = private_mounts();
    if (!why_not_.empty()) return;
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (mount("tmpfs", path().c_str(), "tmpfs", 0, options.c_str()) != 0) {
        why_not_ = std::string("mount -t tmpfs: ") + std::strerror(errno);
        return;
    }
    mounted_ = true;
}

SmallDisk::~SmallDisk() {
    // Runs before TempDir's own destructor; MNT_DETACH takes the disk off the folder even while a
    // file on it is open.
    if (mounted_) umount2(path().c_str(), MNT_DETACH);
}

bool SmallDisk::set_read_only(bool read_only) {
    // A remount keeps the files. Turning read-only fails while a file on the disk is open for
    // writing.
    const unsigned long flags = MS_REMOUNT | (read_only ? MS_RDONLY : 0);
    return mounted_ && mount("tmpfs", path().c_str(), "tmpfs", flags, nullptr) == 0;
}

bool SmallDisk::fill(const std::string& name) {
    const int fd = open(file(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const std::string block(4096, 'F');
    int error = 0;
    for (;;) {
        const ssize_t n = ::write(fd, block.data(), block.size());
        if (n < 0) {
            error = errno;
            break;
        }
    }
    close(fd);
    // Other write errors end the loop as well but do not count as full.
    return error == ENOSPC;
}

ProgramRun::ProgramRun(const std::string& folder, const std::string& state_home) {
    // The machine takes the address of host_, and data_ is built on the machine, so this order has
    // to stay.
    machine_ = std::make_unique<pc::Machine>(&host_, support::story_machine(folder, state_home));
    data_ = std::make_unique<DataArea>(*machine_);
}

ProgramRun::~ProgramRun() = default;

ProgramRun& ProgramRun::key(uint8_t scan, bool extended) {
    host_.key(scan, extended);
    return *this;
}

ProgramRun& ProgramRun::type(const std::string& letters) {
    host_.text(letters);
    return *this;
}

ProgramRun& ProgramRun::then(std::function<void()> action) {
    host_.check(std::move(action));
    return *this;
}

ProgramRun& ProgramRun::look() {
    // Reads the screen when run() reaches this step, so screens_ fills in the order of the look()
    // calls.
    return then([this] { screens_.push_back(testing::screen_rows(*machine_)); });
}

ProgramRun& ProgramRun::open_story(const std::string& title) {
    // Any key ends the title screen; its wait for the key's release comes
    // before the menu's first key read.
    host_.tap(SCAN_SPACE);
    key(pc::scan::DOWN, true).key(SCAN_ENTER);  // WRITE
    key(SCAN_ENTER);                              // NEW
    return type(title).key(SCAN_ENTER);
}

ProgramRun& ProgramRun::close() {
    host_.at_key_read([](pc::Machine& m) { pc::request_close(m); });
    return *this;
}

ProgramRun& ProgramRun::quit() { return key(pc::scan::UP, true).key(pc::scan::UP, true).key(SCAN_ENTER); }

int ProgramRun::run() {
    ::testing::internal::CaptureStderr();
    const int code = pc::run(*machine_, [this] { return run_program(*data_); });
    errors_ = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(host_.done()) << "the program ended before its keys did";
    return code;
}

bool shows(const Rows& rows, const std::string& text) {
    // Searches row by row, so text that runs on into the next row is not found.
    return std::any_of(rows.begin(), rows.end(), [&](const std::string& row) { return row.find(text) != std::string::npos; });
}

}  // namespace kibo::faults
