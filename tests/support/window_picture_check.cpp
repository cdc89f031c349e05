// SPDX-License-Identifier: GPL-3.0-or-later
// Checks a screenshot of the window against the headless host's screenshot
// of the same screen (support/picture_compare.h).
//   window_picture_check HEADLESS.ppm WINDOW.ppm RRGGBB [--centres]
// Exit 0 when they agree, 1 when not, 2 on a fault.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/picture_compare.h"

int main(int argc, char** argv) {
    using namespace kibo::testing;
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s HEADLESS.ppm WINDOW.ppm RRGGBB [--centres]\n", argv[0]);
        return 2;
    }
    const auto shot = read_ppm(argv[1]);
    const auto window = read_ppm(argv[2]);
    if (!shot || !window) {
        std::fprintf(stderr, "cannot read %s\n", !shot ? argv[1] : argv[2]);
        return 2;
    }
    const auto border = static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 16));
    const bool centres = argc > 4 && std::string(argv[4]) == "--centres";
    std::string why;
    const auto shows = window_shows(*shot, *window, border, centres, why);
    if (!shows) {
        std::fprintf(stderr, "%s has colours the CGA does not\n", argv[1]);
        return 2;
    }
    if (!*shows) std::fprintf(stderr, "%s\n", why.c_str());
    return *shows ? 0 : 1;
}
