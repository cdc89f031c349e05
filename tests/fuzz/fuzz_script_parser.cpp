// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry point for the headless script parser.
#include <cstdio>
#include <cstdlib>

#include "fuzz/script_parser_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (const char* fault = kibo::fuzz::script_parser_fault(data, size)) {
        std::fprintf(stderr, "script parser: %s\n", fault);
        std::abort();
    }
    return 0;
}
