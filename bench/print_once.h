// SPDX-License-Identifier: GPL-3.0-or-later
// How the print benchmarks measure memory: a process that does nothing but
// one print (kibo_print_once, kibo_print_story_once) writes two lines, what
// it printed and its own peak resident memory in KB (VmHWM: its own, not
// that of whoever started it), and the benchmark that ran it reads them.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "devices/pdf_tools.h"

namespace kibo::bench {

// The process side: `first_line`, then the peak resident memory in KB
// ("?" when /proc does not say).
inline void print_once_result(const std::string& first_line) {
    std::ifstream status("/proc/self/status");
    std::string peak_kb = "?";
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) peak_kb = line.substr(line.find_first_not_of(" \t", 6));
    std::printf("%s\n%s\n", first_line.c_str(), peak_kb.c_str());
}

// The benchmark side: runs `command`, which prints into `folder`, empties
// the folder again, and returns the process's peak in MB (-1 when it failed).
inline double peak_mb_of_print_once(std::vector<std::string> command, const std::filesystem::path& folder) {
    bool ok = false;
    const std::string out = devices::printer::testing::run_tool(std::move(command), &ok);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove(entry.path());
    const auto line = out.find('\n');
    return ok && line != std::string::npos ? std::stod(out.substr(line + 1)) / 1024.0 : -1;
}

}  // namespace kibo::bench
