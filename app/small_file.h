// Reading one of the user's small settings files (kibo.conf, user-dirs.dirs):
// only a regular file of at most MAX_SETTINGS_BYTES is read, so that a pipe,
// a device or a folder in its place is refused at once instead of read for
// ever.
#pragma once

#include <cstddef>
#include <string>

namespace app {

constexpr size_t MAX_SETTINGS_BYTES = size_t{64} << 10;  // 64 KiB

enum class FileRead { Read, Missing, Refused };

// Read: the whole file is in `text`. Missing: there is no such file (nor a
// link to one). Refused: `error` says why it cannot be read ("a folder, not
// a settings file", "cannot read it: Permission denied"...).
FileRead read_settings_file(const std::string& path, std::string& text, std::string& error);

}  // namespace app
