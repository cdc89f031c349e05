// SPDX-License-Identifier: GPL-3.0-or-later
// kibo_print_story_once little|big|empty FOLDER [raw]: prints the largest
// LITTLE or BIG story (or an empty one) through the program's print_story
// onto the emulated printer, waits until its PDF is in FOLDER, and prints
// the PDF's path ("-" for none) and the process's peak resident memory in KB
// (VmHWM). The print benchmark runs it to measure a process that does
// nothing else. With `raw` the story goes to the raw printer, the file
// FOLDER/printer.prn, instead (for counting its system calls with strace -c).
#include <cstdio>
#include <string>

#include "largest_print.h"
#include "print_once.h"

int main(int argc, char** argv) {
    using kibo::bench::Story;
    const std::string which = argc >= 3 ? argv[1] : "";
    const bool raw = argc == 4 && std::string(argv[3]) == "raw";
    if ((which != "little" && which != "big" && which != "empty") || (argc != 3 && !raw)) {
        std::fprintf(stderr, "usage: kibo_print_story_once little|big|empty FOLDER [raw]\n");
        return 2;
    }
    const Story story = which == "big" ? Story::LARGEST_BIG : which == "little" ? Story::LARGEST_LITTLE : Story::EMPTY;
    if (raw) {
        const std::string path = std::string(argv[2]) + "/printer.prn";
        kibo::bench::RawPrintBench bench(path);
        bench.print(story);
        bench.finish();
        kibo::bench::print_once_result(path);
        return 0;
    }
    kibo::bench::PrintBench bench;
    std::string error;
    if (!bench.open(argv[2], error)) {
        std::fprintf(stderr, "kibo_print_story_once: %s\n", error.c_str());
        return 1;
    }
    const auto printed = bench.print(story);
    bench.finish();
    if (!printed.report.error.empty()) return 1;
    kibo::bench::print_once_result(printed.report.pdf.empty() ? "-" : printed.report.pdf);
    return 0;
}
