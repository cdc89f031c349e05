// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a headless script from a file: only a regular file of at most
// MAX_SCRIPT_BYTES is read, so that a device (/dev/zero), a pipe or a folder
// given as the script is refused at once instead of read for ever.
#pragma once

#include <cstddef>
#include <string>

namespace host::headless {

constexpr size_t MAX_SCRIPT_BYTES = size_t{16} << 20;  // 16 MiB

// The whole file in `text`; false with the reason in `error` (e.g. "a folder,
// not a script file", "larger than 16 MiB", "cannot read it: ...").
bool read_script_file(const std::string& path, std::string& text, std::string& error);

}  // namespace host::headless
