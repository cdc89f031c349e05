// SPDX-License-Identifier: GPL-3.0-or-later
// Recovery copies: a story that could not be saved in the story folder is
// kept in a folder of the host's own, outside the story folder, so that
// nothing typed is lost when the story folder refuses it (a read-only story
// or folder, a full disk, a story changed by another program meanwhile).
// A recovery folder that cannot be used (another user's folder or a file in
// its place, a full disk) does not lose the story: the copy goes to the next
// place that takes it, the story folder under a name no story has
// (TITLE-recovered-YYYYMMDD-HHMMSS.KBO: longer than a DOS name, so the
// library never lists it), then the user's state folder itself
// (recovery_base/kibo-recovered-TITLE-YYYYMMDD-HHMMSS.KBO), the user's own
// folder that the recovery folder would have been made in.
//
// The folder is MachineConfig::recovery_base followed by recovery_path. The
// base is a folder of the user's (e.g. ~/.local/state): links in it are
// followed and missing folders are made, mode 0700. The folders of
// recovery_path are the program's own: made mode 0700 (and put back to it),
// never reached through a link, and refused when another user owns them. A
// copy is a new file of mode 0600, TITLE-YYYYMMDD-HHMMSS.KBO (with -2, -3...
// when that name is taken), made with O_EXCL so that it never follows a link
// and never replaces a file; it is synced before it counts as kept.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pc {

class Machine;

namespace recovery {

struct KeptCopy {
    bool kept = false;
    const char* path = "";   // the copy, when kept
    // Why a place could not be used, for each tried in vain ("" when the
    // recovery folder took the copy): a path and the system's reason each,
    // joined by "; ".
    const char* error = "";
};

// Keeps `bytes` as a copy of the story titled `title` (characters other than
// letters, digits, '_' and '-' become '_'), in the first place that takes
// it. The texts live in the machine until the next call.
KeptCopy keep_copy(Machine& m, std::string_view title, std::span<const uint8_t> bytes);

}  // namespace recovery
}  // namespace pc
