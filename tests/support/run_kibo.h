// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the built program on the headless host with a script, in a folder of
// its own, and reads back what the script's `screen` commands printed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kibo::testing {

struct ScreenText {
    int mode = -1;
    int cursor_row = -1, cursor_column = -1;
    std::vector<std::string> rows;  // 25 rows as UTF-8
    // The characters of `row` from `column` on, `count` of them (cells, each
    // as its UTF-8).
    std::string at(int row, int column, int count) const;
};

struct KiboRun {
    int exit_code = -1;
    std::string output;
    std::string errors;  // what the program wrote on standard error
    std::vector<ScreenText> screens;
};

// A fresh temporary folder, removed with everything in it with the object
// (a name that exists only as a dangling link still counts for exists()).
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;
    std::vector<std::string> names() const;  // every entry but . and .., in name order

private:
    std::string path_;
};

// The program starts on the title screen, which any key ends: a script that
// begins with these lines begins on the main menu. The wait lets the program
// take the key, wait for its release and reach the menu's key read before the
// script goes on, so that the script's first look sees the menu and its first
// key reaches the menu.
inline constexpr const char* PASS_TITLE_SCREEN = "key Space\nwait 5\n";

// Runs `program` (a built kibo or kibo_<lang>) headless on `script`, with
// `dir` as its story folder; `extra_args` go to the shell as they stand. The
// script starts on the title screen. Standard error is kept in `errors` and
// then passed on to the test's own, for its log; a redirection of it in
// `extra_args` ("2>/dev/null") comes after and wins.
KiboRun run_program_at_title(const std::string& program, const std::string& script, const TempDir& dir,
                             const std::string& extra_args = "");
// The same, with PASS_TITLE_SCREEN first: the script starts on the main menu.
inline KiboRun run_program(const std::string& program, const std::string& script, const TempDir& dir,
                           const std::string& extra_args = "") {
    return run_program_at_title(program, PASS_TITLE_SCREEN + script, dir, extra_args);
}

#ifdef KIBO_TEST_PROGRAM
// The program of the language set this copy of the suite is built for.
inline const char* test_program() { return KIBO_TEST_PROGRAM; }
inline KiboRun run_kibo(const std::string& script, const TempDir& dir, const std::string& extra_args = "") {
    return run_program(test_program(), script, dir, extra_args);
}
inline KiboRun run_kibo_at_title(const std::string& script, const TempDir& dir, const std::string& extra_args = "") {
    return run_program_at_title(test_program(), script, dir, extra_args);
}
#endif

// The pixels of a PNG as cairo holds them (0xAARRGGBB), row by row.
std::vector<uint32_t> read_png(const std::string& png_path, int& width, int& height);
// The pixels of a PNG screenshot as CGA colour indices (through the palette).
std::vector<uint8_t> read_screenshot(const std::string& png_path, int& width, int& height);

// The names in `folder` but . and .., in name order (none when it cannot be
// read).
std::vector<std::string> folder_names(const std::string& folder);
// Where the link `path` points, as it is written; "" when it is no link.
std::string link_target(const std::string& path);

// Recovery copies. Every program a test starts keeps them under a scratch
// XDG_STATE_HOME of the test process's own, never in ~ (and sees an empty
// XDG_CONFIG_HOME, never the user's kibo.conf); a StateHome sets a fresh
// state home for its lifetime, for a test that looks at the copies.
class StateHome : public TempDir {
public:
    StateHome();
    ~StateHome();
    StateHome(const StateHome&) = delete;
    StateHome& operator=(const StateHome&) = delete;

private:
    std::string kept_;
};

// The recovery copies under a state home (kibo/recovered), as (file name,
// content), in name order.
struct RecoveredCopy {
    std::string name;
    std::string content;
};
std::vector<RecoveredCopy> recovered_copies(const std::string& state_home);

}  // namespace kibo::testing
