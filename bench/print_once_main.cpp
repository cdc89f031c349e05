// SPDX-License-Identifier: GPL-3.0-or-later
// kibo_print_once STREAM FOLDER: feeds the emulated printer one job's bytes
// from the file STREAM, ends the job as the program does, waits until its
// PDF is in FOLDER, and prints the PDF's path and the process's peak
// resident memory in KB (VmHWM: this program's own, not that of whoever
// started it). The printer benchmark runs it to measure a process that does
// nothing but print.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "devices/printer/dot_matrix_printer.h"
#include "print_once.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kibo_print_once STREAM FOLDER\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string stream((std::istreambuf_iterator<char>(in)), {});
    devices::printer::PrinterSettings settings;
    settings.folder = argv[2];
    std::string error;
    auto printer = devices::printer::DotMatrixPrinter::open(settings, error);
    if (!printer) {
        std::fprintf(stderr, "kibo_print_once: %s\n", error.c_str());
        return 1;
    }
    for (char c : stream) printer->write(uint8_t(c));
    printer->waiting(0, pc::WaitReason::KeyRead);
    printer->program_ends();
    const auto reports = printer->reports();
    if (reports.empty() || !reports[0].error.empty()) return 1;
    kibo::bench::print_once_result(reports[0].pdf);
    return 0;
}
