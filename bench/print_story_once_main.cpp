// kibo_print_story_once little|big|empty FOLDER: prints the largest LITTLE
// or BIG story (or an empty one) through the program's print_story onto the
// emulated printer, waits until its PDF is in FOLDER, and prints the PDF's
// path ("-" for none) and the process's peak resident memory in KB (VmHWM).
// The print benchmark runs it to measure a process that does nothing else.
#include <cstdio>
#include <string>

#include "largest_print.h"
#include "print_once.h"

int main(int argc, char** argv) {
    using kibo::bench::Story;
    const std::string which = argc == 3 ? argv[1] : "";
    if (which != "little" && which != "big" && which != "empty") {
        std::fprintf(stderr, "usage: kibo_print_story_once little|big|empty FOLDER\n");
        return 2;
    }
    kibo::bench::PrintBench bench;
    std::string error;
    if (!bench.open(argv[2], error)) {
        std::fprintf(stderr, "kibo_print_story_once: %s\n", error.c_str());
        return 1;
    }
    const Story story = which == "big" ? Story::LARGEST_BIG : which == "little" ? Story::LARGEST_LITTLE : Story::EMPTY;
    const auto printed = bench.print(story);
    bench.finish();
    if (!printed.report.error.empty()) return 1;
    kibo::bench::print_once_result(printed.report.pdf.empty() ? "-" : printed.report.pdf);
    return 0;
}
