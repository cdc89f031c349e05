// SPDX-License-Identifier: GPL-3.0-or-later
// Opens a finished print with the desktop's viewer: the program (xdg-open)
// is started with an argument vector, never through a shell, and is not
// waited for.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace devices::printer {

class PrintViewer {
public:
    explicit PrintViewer(std::string program = "xdg-open") : program_(std::move(program)) {}
    ~PrintViewer() { reap(); }
    PrintViewer(const PrintViewer&) = delete;
    PrintViewer& operator=(const PrintViewer&) = delete;

    // Starts `program path` (found on PATH); false and the reason if it could not start.
    bool open(const std::string& path, std::string& error);

private:
    void reap();  // collects the viewers that have ended, without waiting

    std::string program_;
    std::vector<pid_t> running_;
};

}  // namespace devices::printer
