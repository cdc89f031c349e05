// SPDX-License-Identifier: GPL-3.0-or-later
// The screens the main menu leads to, each returning where to go next.
#pragma once

#include <cstdint>

#include "state/flow.h"
#include "state/language.h"
#include "state/types.h"

namespace kibo {

struct DataArea;

Next quit(DataArea& d);
Next write_screen(DataArea& d);
Next new_story(DataArea& d);
Next old_or_library(DataArea& d, bool library);
Next print_screen(DataArea& d);
Next delete_screen(DataArea& d);
Next show_library_full(DataArea& d);

// The heading of NEW, OLD, LIBRARY, PRINT and DELETE: the choice's label and
// picture where the language set puts headings (not where the choice stands).
void draw_heading(DataArea& d, const PlacedText& label, const PlacedPicture& picture);

// Whether there is a current title: the menu then offers WRITE, and WRITE OLD.
bool has_title(const DataArea& d);

}  // namespace kibo
