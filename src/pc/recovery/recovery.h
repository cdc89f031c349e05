// Recovery copies: a story that could not be saved in the story folder is
// kept in a folder of the host's own, outside the story folder, so that
// nothing typed is lost when the story folder refuses it (a read-only story
// or folder, a full disk).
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
    const char* error = "";  // why none could be kept: a path and the system's reason
};

// Keeps `bytes` as a copy of the story titled `title` (characters other than
// letters, digits, '_' and '-' become '_'). The texts live in the machine
// until the next call.
KeptCopy keep_copy(Machine& m, std::string_view title, std::span<const uint8_t> bytes);

}  // namespace recovery
}  // namespace pc
