// SPDX-License-Identifier: GPL-3.0-or-later
// How a test's machine is set up, as main() sets up the program's: the
// computer's own file system, the story folder, the recovery copies under a
// state folder's kibo/recovered, and a printer.
#pragma once

#include <string>

#include "host/posix/posix_files.h"
#include "pc/machine.h"

namespace support {

// `folder` is the DOS current directory; with no `state_home` no recovery
// copy can be kept.
inline pc::MachineConfig story_machine(const std::string& folder, const std::string& state_home = {}) {
    pc::MachineConfig config;
    config.files = &host::posix::posix_files();
    config.directory = folder;
    config.recovery_base = state_home;
    config.recovery_path = "kibo/recovered";
    return config;
}

// The same with `printer` on the printer port.
inline pc::MachineConfig with_printer(pc::MachineConfig config, pc::ParallelDevice& printer) {
    config.printer = &printer;
    return config;
}

}  // namespace support
