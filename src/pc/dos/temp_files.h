// SPDX-License-Identifier: GPL-3.0-or-later
// The hidden temporary files a save is written to before close puts it in
// place: made in the folder, locked for as long as they are being written,
// and removed at a later start when the save never reached its close.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pc/dos/host_directory.h"

namespace pc::dos {

struct TempFile {
    FileHandle file = NO_HANDLE;  // open for reading and writing, locked
    uint16_t error = 0;           // the DOS error when there is no file
    std::string name;             // the host name in the folder
};

// A new temporary file in the folder with mode 0600, never through a link,
// under an exclusive lock that lasts until its handle is closed.
TempFile create_temp_file(const HostFolder& folder);

// Whether a host name is one that create_temp_file makes.
bool is_temp_name(std::string_view host_name);

// Removes the folder's temporary files whose lock can be taken: no running
// program is writing them, so their saves were killed (or their machine went
// away) and will never finish.
void remove_abandoned_temp_files(const HostFolder& folder);

}  // namespace pc::dos
