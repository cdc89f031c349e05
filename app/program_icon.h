// SPDX-License-Identifier: GPL-3.0-or-later
// The icon of this program (kibo or kibo_es) as its window shows it: the
// launcher's icon drawn at one size (64x64, desktop/CMakeLists.txt), as a
// PNG that the build puts into the program (desktop/embed-icon.cmake), so
// that no file is looked for at run time.
#pragma once

#include <cstddef>

namespace app {

extern const unsigned char PROGRAM_ICON_PNG[];
extern const size_t PROGRAM_ICON_PNG_BYTES;

}  // namespace app
