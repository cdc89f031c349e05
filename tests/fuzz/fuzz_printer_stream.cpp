// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry point for the printer's interpreter and its PDF.
#include <cstdio>
#include <cstdlib>

#include "fuzz/printer_stream_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string fault = devices::printer::fuzz::check_printer_stream(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "printer stream: %s\n", fault.c_str());
        abort();
    }
    return 0;
}
