// DOS's services for the program itself: its current directory, opened at
// the start, where its transfer area is, ending it with an exit code, and
// giving back what it left open.
#include <unistd.h>

#include <csignal>

#include "pc/dos/dos.h"
#include "pc/dos/temp_files.h"
#include "pc/machine.h"

namespace pc {

// A machine that goes away with files still open never finished writing
// them: a created file is abandoned and the old one stays.
DosState::~DosState() {
    for (DosFile& f : files) {
        if (!f.open) continue;
        if (f.creating) unlinkat(folder.fd, f.temp_name.c_str(), 0);  // before its lock goes
        close(f.fd);
    }
    dos::close_host_folder(folder);
}

namespace dos {

void open_current_directory(Machine& m, const std::string& directory) {
    close_host_folder(m.dos.folder);
    m.dos.folder = open_host_folder(directory);
    remove_abandoned_temp_files(m.dos.folder);
}

void ignore_write_signals() {
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
}

FarPtr get_transfer_address(Machine&) { return FarPtr{PROGRAM_SEGMENT, TRANSFER_AREA_OFFSET}; }

void terminate(Machine& m, uint8_t exit_code) {
    close_all_files(m);
    m.dos.search = DosSearch{};
    m.dos.exit_code = exit_code;
    m.dos.terminated = true;
}

uint8_t exit_code(const Machine& m) { return m.dos.exit_code; }

}  // namespace dos
}  // namespace pc
