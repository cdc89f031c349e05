// SPDX-License-Identifier: GPL-3.0-or-later
// The script file: a small file of the host's, read whole.
#include "host/headless/script_file.h"

#include <cerrno>
#include <cstring>

#include "host/files/small_file.h"

namespace host::headless {

// Reads a script through read_small_file, passing the size limit and the wording for messages; a
// missing file gets its reason here from ENOENT, while after a refusal `error` is left as that
// call set it.
bool read_script_file(const std::string& path, std::string& text, std::string& error) {
    constexpr files::SmallFileKind SCRIPT_FILE{"script file", MAX_SCRIPT_BYTES, "16 MiB"};
    switch (files::read_small_file(path, SCRIPT_FILE, text, error)) {
        case files::FileRead::Read:
            return true;
        case files::FileRead::Missing:
            error = std::string("cannot read it: ") + std::strerror(ENOENT);
            return false;
        case files::FileRead::Refused:
            break;
    }
    return false;
}

}  // namespace host::headless
