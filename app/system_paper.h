// SPDX-License-Identifier: GPL-3.0-or-later
// The paper the computer prints on, for the emulated printer's sheets when
// neither --paper nor a settings file says: the system's paper as libpaper
// gives it (PAPERSIZE, else the papersize file: $PAPERCONF, else
// /etc/papersize), else the one the locale's LC_PAPER names. The printer
// has two sheets, so another paper counts as the one nearer to it in
// width: US sizes are Letter, ISO sizes A4.
#pragma once

#include <optional>

#include "devices/printer/geometry.h"

namespace app {

// Nothing when neither says (no papersize file or a name libpaper does not
// know; the C or POSIX locale, whose paper is no place's, or one that is
// not installed).
std::optional<devices::printer::Paper> system_paper();

// Letter or A4, whichever is nearer to a sheet this wide.
devices::printer::Paper nearest_paper(double width_pt);

}  // namespace app
