// SPDX-License-Identifier: GPL-3.0-or-later
// Reading one of the user's small settings files (kibo.conf, user-dirs.dirs):
// only a regular file of at most MAX_SETTINGS_BYTES is read, so that a pipe,
// a device or a folder in its place is refused at once instead of read for
// ever.
#pragma once

#include <cstddef>
#include <string>

#include "host/files/small_file.h"
#include "languages/host_texts.h"

namespace app {

constexpr size_t MAX_SETTINGS_BYTES = size_t{64} << 10;  // 64 KiB

using host::files::FileRead;

// Read: the whole file is in `text`. Missing: there is no such file (nor a
// link to one). Refused: `error` says why it cannot be read ("a folder, not
// a settings file", "cannot read it: Permission denied"...), in the words
// of `texts`.
inline FileRead read_settings_file(const std::string& path, const kibo::HostTexts& texts, std::string& text,
                                   std::string& error) {
    const kibo::HostTexts::Files& words = texts.files;
    const host::files::SmallFileKind kind{
        words.settings_file, MAX_SETTINGS_BYTES, "64 KiB",
        {words.folder_not, words.device_not, words.not_regular, words.larger_than, words.cannot_read}};
    return host::files::read_small_file(path, kind, text, error);
}

}  // namespace app
