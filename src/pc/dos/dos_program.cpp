// SPDX-License-Identifier: GPL-3.0-or-later
// DOS's services for the program itself: its current directory, opened at
// the start, where its transfer area is, ending it with an exit code, and
// giving back what it left open.
#include "pc/dos/dos.h"
#include "pc/dos/temp_files.h"
#include "pc/machine.h"

namespace pc::dos {

// A machine that goes away with files still open never finished writing
// them: a created file is abandoned and the old one stays.
void abandon_files(Machine& m) {
    HostFiles& files = *m.dos.folder.files;
    for (DosFile& f : m.dos.files) {
        if (!f.open) continue;
        if (f.creating) files.remove(m.dos.folder.handle, f.temp_name);  // before its lock goes
        files.close(f.file);
        f = DosFile{};
    }
    close_host_folder(m.dos.folder);
}

void open_current_directory(Machine& m, HostFiles& files, const std::string& directory) {
    close_host_folder(m.dos.folder);
    m.dos.folder = open_host_folder(files, directory);
    remove_abandoned_temp_files(m.dos.folder);
}

FarPtr get_transfer_address(Machine&) { return FarPtr{PROGRAM_SEGMENT, TRANSFER_AREA_OFFSET}; }

void terminate(Machine& m, uint8_t exit_code) {
    close_all_files(m);
    m.dos.search = DosSearch{};
    m.dos.exit_code = exit_code;
    m.dos.terminated = true;
}

uint8_t exit_code(const Machine& m) { return m.dos.exit_code; }

}  // namespace pc::dos
