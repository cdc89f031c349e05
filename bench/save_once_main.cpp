// SPDX-License-Identifier: GPL-3.0-or-later
// kibo_save_once big|little FOLDER [TIMES]: saves the largest BIG or LITTLE
// story as FOLDER/LARGEST.KBO, TIMES times (1 unless told), and prints the
// wall time of one save in ms (the median). Run under strace -c to count the
// system calls of a save.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "largest_save.h"

int main(int argc, char** argv) {
    using kibo::bench::Story;
    const std::string which = argc >= 3 ? argv[1] : "";
    if ((which != "big" && which != "little") || argc > 4) {
        std::fprintf(stderr, "usage: kibo_save_once big|little FOLDER [TIMES]\n");
        return 2;
    }
    const int times = argc == 4 ? std::max(1, std::atoi(argv[3])) : 1;
    kibo::bench::SaveBench bench(argv[2], which == "big" ? Story::LARGEST_BIG : Story::LARGEST_LITTLE);
    std::vector<double> ms;
    for (int i = 0; i < times; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (!bench.save()) {
            std::fprintf(stderr, "kibo_save_once: the save failed\n");
            return 1;
        }
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%.3f\n", ms[ms.size() / 2]);
    return 0;
}
