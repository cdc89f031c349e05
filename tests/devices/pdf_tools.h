// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a PDF the way a person's tools would: poppler's pdftotext, pdfinfo
// and pdftoppm, run with an argument vector, and the dots of a rendered page
// found as blobs of ink.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace devices::printer::testing {

// Runs a program and returns what it wrote on standard output; empty with
// `ok` false when it could not run or failed.
inline std::string run_tool(std::vector<std::string> args, bool* ok = nullptr) {
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_fds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; spawned == 0 && (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, size_t(n));
    ::close(pipe_fds[0]);
    int status = 0;
    if (spawned == 0) ::waitpid(pid, &status, 0);
    if (ok) *ok = spawned == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return out;
}

inline std::string pdf_text(const std::string& pdf) { return run_tool({"pdftotext", "-layout", pdf, "-"}); }

inline int pdf_pages(const std::string& pdf) {
    const std::string info = run_tool({"pdfinfo", pdf});
    const auto at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// "W x H" of the first page in points, as pdfinfo prints it.
inline std::string pdf_page_size(const std::string& pdf) {
    const std::string info = run_tool({"pdfinfo", pdf});
    const auto at = info.find("Page size:");
    if (at == std::string::npos) return {};
    const auto start = info.find_first_not_of(' ', at + 10);
    return info.substr(start, info.find(" pts", start) - start);
}

struct Blob {
    double x, y;        // centre, in pixels of the crop
    int width, height;  // in pixels
};

// A crop of page 1 rendered in grey (0 black, 255 white) at `dpi`, row by
// row; empty when it could not be rendered.
struct GreyCrop {
    int width = 0, height = 0;
    std::vector<uint8_t> grey;
    uint8_t at(int x, int y) const { return grey[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

inline GreyCrop rendered_grey(const std::string& pdf, const std::string& work, int dpi, int x_px, int y_px,
                              int width_px, int height_px) {
    const std::string prefix = work + "/crop";
    run_tool({"pdftoppm", "-gray", "-r", std::to_string(dpi), "-f", "1", "-l", "1", "-singlefile", "-x",
              std::to_string(x_px), "-y", std::to_string(y_px), "-W", std::to_string(width_px), "-H",
              std::to_string(height_px), pdf, prefix});
    std::ifstream in(prefix + ".pgm", std::ios::binary);
    std::string magic;
    GreyCrop crop;
    int max = 0;
    in >> magic >> crop.width >> crop.height >> max;
    in.get();
    crop.grey.assign(std::istreambuf_iterator<char>(in), {});
    if (magic != "P5" || crop.grey.size() < static_cast<size_t>(crop.width) * static_cast<size_t>(crop.height))
        return {};
    return crop;
}

// The blobs of ink of a crop of page 1 rendered at `dpi` (pixels darker
// than mid-grey, joined side by side or corner to corner).
inline std::vector<Blob> rendered_blobs(const std::string& pdf, const std::string& work, int dpi, int x_px,
                                        int y_px, int width_px, int height_px) {
    const GreyCrop crop = rendered_grey(pdf, work, dpi, x_px, y_px, width_px, height_px);
    const int w = crop.width, h = crop.height;
    const std::vector<uint8_t>& grey = crop.grey;
    std::vector<Blob> blobs;
    std::vector<bool> seen(grey.size());
    for (int start = 0; start < w * h; ++start) {
        if (seen[size_t(start)] || grey[size_t(start)] >= 128) continue;
        double sx = 0, sy = 0;
        int n = 0, x0 = w, x1 = 0, y0 = h, y1 = 0;
        std::vector<int> stack{start};
        seen[size_t(start)] = true;
        while (!stack.empty()) {
            const int p = stack.back();
            stack.pop_back();
            const int px = p % w, py = p / w;
            sx += px, sy += py, ++n;
            x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int qx = px + dx, qy = py + dy;
                    if (qx < 0 || qy < 0 || qx >= w || qy >= h) continue;
                    const int q = qy * w + qx;
                    if (!seen[size_t(q)] && grey[size_t(q)] < 128) seen[size_t(q)] = true, stack.push_back(q);
                }
        }
        blobs.push_back({sx / n, sy / n, x1 - x0 + 1, y1 - y0 + 1});
    }
    return blobs;
}

}  // namespace devices::printer::testing
