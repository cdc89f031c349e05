// What DOS keeps for the running program: the current directory on the host,
// the open files, the transfer area's search state and the exit code.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace pc {

struct DosFile {
    bool open = false;
    int fd = -1;                 // host file descriptor
    bool writing = false;        // created: content goes to `temp_path`
    bool write_failed = false;   // a write failed or was short: close keeps the old file
    std::string final_name;      // host name the file has or will have
    std::string temp_path;       // temporary file while a created file is open
};

struct DosState {
    std::string directory = ".";           // the DOS current directory on the host
    static constexpr int MAX_FILES = 15;   // handles 5 to 19
    std::array<DosFile, MAX_FILES> files{};
    // Find first / find next: the pattern and attribute mask and how far the
    // search has gone in the host directory's own order.
    std::string find_pattern;
    uint16_t find_attributes = 0;
    uint32_t find_position = 0;
    bool find_active = false;
    bool terminated = false;
    uint8_t exit_code = 0;
};

}  // namespace pc
