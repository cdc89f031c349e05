// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the viewer with posix_spawnp: the print's path is one argument
// whatever it holds, the viewer's output does not mix with ours, and the
// viewer keeps running when it outlives the program.
#include "devices/printer/print_viewer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

extern char** environ;

namespace devices::printer {

bool PrintViewer::open(const std::string& path, std::string& error) {
    reap();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::string program = program_;
    std::string argument = path;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int result = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        error = program_ + ": " + std::strerror(result);
        return false;
    }
    running_.push_back(pid);
    return true;
}

void PrintViewer::reap() {
    running_.erase(std::remove_if(running_.begin(), running_.end(),
                                  [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; }),
                   running_.end());
}

}  // namespace devices::printer
