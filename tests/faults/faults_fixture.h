// SPDX-License-Identifier: GPL-3.0-or-later
// What the fault tests share: a small disk of a test's own (a tmpfs mounted
// in the test process's private mount namespace, so that nothing else on the
// machine sees it and it goes with the process), and the whole program run
// in process on a virtual clock, so that a test can do something to the
// story folder between two keys, as a parent or a failing disk would while
// the child writes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "pc/scan_codes.h"
#include "state/data_area.h"
#include "support/fake_host.h"
#include "support/run_kibo.h"

namespace kibo::faults {

using testing::TempDir;

// A tmpfs of `bytes` mounted on a fresh temporary folder. When the process
// may not mount (not root, no user namespaces), mounted() is false and
// why_not() says why, for the test to skip with.
class SmallDisk : public TempDir {
public:
    explicit SmallDisk(size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why_not() const { return why_not_; }
    // Mounted again read-only, or writable again: what a disk does after an
    // error, or a parent with `mount -o remount,ro`. False when refused.
    bool set_read_only(bool read_only);
    // Takes every free block with a file named `name`; false when the disk
    // did not end up full.
    bool fill(const std::string& name = "FILLER.BIN");

private:
    bool mounted_ = false;
    std::string why_not_;
};

// The screen read as text: 25 rows of UTF-8.
using Rows = std::vector<std::string>;

// The whole program (title screen, menu, editor, QUIT) on a host whose keys
// and actions run where the program reads a key, on a machine whose story
// folder is `folder` and whose recovery copies go under `state_home`.
class ProgramRun {
public:
    ProgramRun(const std::string& folder, const std::string& state_home);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Keys at key reads, one each: named keys, and letters as typed text.
    ProgramRun& key(uint8_t scan, bool extended = false);
    ProgramRun& type(const std::string& letters);
    // Something done at the next key read, before the next key.
    ProgramRun& then(std::function<void()> action);
    // The screen as it stands at the next key read, kept in screens().
    ProgramRun& look();

    // From the title screen through the menu to the editor on `title`
    // (WRITE, NEW, the title): the steps that get there.
    ProgramRun& open_story(const std::string& title);
    // QUIT, from the menu with WRITE marked (as after leaving a story).
    ProgramRun& quit();
    // The window's close button, at the next key read.
    ProgramRun& close();

    // Runs the program to its end; its exit code. What it wrote on standard
    // error is in errors() afterwards.
    int run();

    const std::vector<Rows>& screens() const { return screens_; }
    const std::string& errors() const { return errors_; }

private:
    support::FakeHost host_;
    std::unique_ptr<pc::Machine> machine_;
    std::unique_ptr<DataArea> data_;
    std::vector<Rows> screens_;
    std::string errors_;
};

// Scan codes the fault tests press.
constexpr uint8_t SCAN_ESC = 0x01;
constexpr uint8_t SCAN_ENTER = 0x1C;
constexpr uint8_t SCAN_SPACE = 0x39;

// Whether any row of `rows` holds `text`.
bool shows(const Rows& rows, const std::string& text);

}  // namespace kibo::faults
