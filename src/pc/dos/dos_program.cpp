// DOS's services for the program itself: where its transfer area is, ending
// it with an exit code, and giving back what it left open.
#include <unistd.h>

#include "pc/dos/dos.h"
#include "pc/machine.h"

namespace pc {

// A machine that goes away with files still open never finished writing
// them: a created file is abandoned and the old one stays.
DosState::~DosState() {
    for (DosFile& f : files) {
        if (!f.open) continue;
        close(f.fd);
        if (f.creating) unlink(f.temp_path.c_str());
    }
}

namespace dos {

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
