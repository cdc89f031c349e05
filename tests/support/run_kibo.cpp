// SPDX-License-Identifier: GPL-3.0-or-later
// Running the program on the headless host for the whole-program tests.
#include "support/run_kibo.h"

#include <cairo.h>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "pc/cga/render.h"
#include "support/screen_texts.h"

namespace kibo::testing {

// This code runs a built program through the shell, with a script in a scratch folder, and
// collects its exit code, both output streams and the screens it printed. Screens are parsed out
// of standard output, while standard error passes through a file. The programs inherit their state
// and config folders from environment variables set before any run, which a StateHome replaces for
// its lifetime. The file helpers report a missing file or folder as an empty result, so a test
// sees nothing rather than an error.
std::string ScreenText::at(int row, int column, int count) const {
    if (row < 0 || row >= int(rows.size())) return {};
    return cells(rows[size_t(row)], column, count);
}

TempDir::TempDir() {
    // mkdtemp writes the unique name over the XXXXXX in place, so the string holds the real path
    // only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "kibo-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
}

namespace {

// Removes a tree whatever the tests did to its modes.
void remove_tree(const std::string& path) {
    // lstat looks at a link itself, so a link to a folder is unlinked below and the folder it
    // points to is not entered.
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return;
    if (S_ISDIR(st.st_mode)) {
        // Listing a folder and removing its entries need read, write and search permission on it,
        // which a test may have taken away; this must come before opendir.
        chmod(path.c_str(), 0755);
        if (DIR* dir = opendir(path.c_str())) {
            while (dirent* e = readdir(dir)) {
                const std::string name = e->d_name;
                if (name != "." && name != "..") remove_tree(path + "/" + name);
            }
            closedir(dir);
        }
        // rmdir takes only an empty folder, so it has to follow the removal of the entries.
        rmdir(path.c_str());
    } else {
        unlink(path.c_str());
    }
}

}  // namespace

TempDir::~TempDir() { remove_tree(path_); }

void TempDir::write(const std::string& name, const std::string& bytes) const {
    // The temporary stream ends with this statement, which flushes and closes the file before a
    // program can be started on it. An existing file is replaced.
    std::ofstream(file(name), std::ios::binary) << bytes;
}

std::string TempDir::read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool TempDir::exists(const std::string& name) const {
    struct stat st {};
    return lstat(file(name).c_str(), &st) == 0;
}

std::vector<std::string> TempDir::names() const { return folder_names(path_); }

std::vector<std::string> folder_names(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* e = readdir(dir)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(dir);
    }
    // readdir promises no order; sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

std::string link_target(const std::string& path) {
    char buffer[4096];
    const ssize_t n = readlink(path.c_str(), buffer, sizeof buffer);
    // readlink adds no terminating zero, so the length it returns must bound the string.
    return n < 0 ? std::string() : std::string(buffer, size_t(n));
}

namespace {

// Set once, before any test runs a program: the default state home, and an
// empty config home so that no program a test runs reads the user's
// kibo.conf or user-dirs.dirs; removed by the process that made them (not by
// the children of death tests).
const struct ScratchStateHome {
    std::string path = (std::filesystem::temp_directory_path() / "kibo-state-XXXXXX").string();
    // A forked child gets a copy of this object with the parent's process id still in it, so the
    // comparison in the destructor fails there and the folder stays for the parent.
    pid_t owner = getpid();
    ScratchStateHome() {
        if (!mkdtemp(path.data())) std::abort();
        setenv("XDG_STATE_HOME", path.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (path + "/config").c_str(), 1);
    }
    ~ScratchStateHome() {
        if (getpid() == owner) remove_tree(path);
    }
} scratch_state_home;

}  // namespace

// The TempDir base is built first, so path() already names the new folder here. The old value is
// copied into a string because setenv may invalidate the pointer getenv gave. StateHomes that
// overlap must end in reverse order, or the wrong value is put back.
StateHome::StateHome() : kept_(std::getenv("XDG_STATE_HOME") ? std::getenv("XDG_STATE_HOME") : "") {
    setenv("XDG_STATE_HOME", path().c_str(), 1);
}

StateHome::~StateHome() { setenv("XDG_STATE_HOME", kept_.c_str(), 1); }

std::vector<RecoveredCopy> recovered_copies(const std::string& state_home) {
    std::vector<RecoveredCopy> copies;
    const std::string folder = state_home + "/kibo/recovered";
    for (const std::string& name : folder_names(folder)) {
        std::ifstream in(folder + "/" + name, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        copies.push_back({name, content.str()});
    }
    return copies;
}

namespace {

std::vector<ScreenText> parse_screens(const std::string& output) {
    std::vector<ScreenText> screens;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        // Other output between screens is skipped. The rows after a header are taken without this
        // test, so a row whose own text begins with "mode " is not mistaken for a new screen.
        if (line.rfind("mode ", 0) != 0) continue;
        ScreenText s;
        std::sscanf(line.c_str(), "mode %d cursor %d %d", &s.mode, &s.cursor_row, &s.cursor_column);
        // The count is tested before getline, so no line past the 25th is consumed. Output that
        // breaks off early leaves fewer rows, and ScreenText::at gives an empty string for the
        // missing ones.
        for (int r = 0; r < 25 && std::getline(in, line); ++r) s.rows.push_back(line);
        screens.push_back(s);
    }
    return screens;
}

}  // namespace

KiboRun run_program_at_title(const std::string& program, const std::string& script, const TempDir& dir,
                             const std::string& extra_args) {
    // The script and the error log get a folder of their own, so they do not turn up among the
    // files of the story folder `dir`.
    TempDir scratch;
    scratch.write("script.txt", script);
    const std::string command = "'" + program + "' --headless --script '" + scratch.file("script.txt") + "' --dir '" +
                                dir.path() + "' 2>'" + scratch.file("stderr.txt") + "' " + extra_args;
    KiboRun run;
    FILE* pipe = popen(command.c_str(), "r");
    // A shell that could not be started shows as exit code -1 with no output.
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    const int status = pclose(pipe);
    // A death by signal is reported as shells do it: signal 11 gives 128 + 11 = 139, whether the
    // shell reports it or is itself replaced by the program.
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.errors = scratch.read("stderr.txt");
    std::fputs(run.errors.c_str(), stderr);
    run.screens = parse_screens(run.output);
    return run;
}

std::vector<uint32_t> read_png(const std::string& png_path, int& width, int& height) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(png_path.c_str());
    std::vector<uint32_t> pixels;
    width = height = 0;
    // On failure cairo returns a surface in an error state, not null, so the status decides and
    // the surface is destroyed either way. An unreadable PNG gives 0 by 0 and no pixels.
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(surface);
        width = cairo_image_surface_get_width(surface);
        height = cairo_image_surface_get_height(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(*reinterpret_cast<const uint32_t*>(data + y * stride + x * 4));
    }
    cairo_surface_destroy(surface);
    return pixels;
}

std::vector<uint8_t> read_screenshot(const std::string& png_path, int& width, int& height) {
    std::vector<uint8_t> indices;
    for (const uint32_t argb : read_png(png_path, width, height)) {
        // The casts keep the low eight bits, which drops alpha: 0xFF0000AA becomes 0, 0, 0xAA.
        const pc::cga::Rgb rgb{uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb)};
        // 0xFF stays for a colour outside the palette, so the result still has one entry for each
        // pixel.
        uint8_t found = 0xFF;
        for (uint8_t i = 0; i < 16; ++i) {
            const auto& p = pc::cga::PALETTE[i];
            if (p.r == rgb.r && p.g == rgb.g && p.b == rgb.b) found = i;
        }
        indices.push_back(found);
    }
    return indices;
}

}  // namespace kibo::testing
