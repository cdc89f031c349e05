// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry point for the story reader.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "support/story_machine.h"
#include "fuzz/story_reader_target.h"
#include "pc/dos/dos.h"
#include "pc/machine.h"
#include "drawing/pictures.h"

namespace {

// One folder, machine and data area serve every input; `d` is built on `*machine`, so it is
// declared after it and destroyed first.
struct Reader {
    std::string folder;
    std::unique_ptr<pc::Machine> machine;
    std::unique_ptr<kibo::DataArea> d;

    Reader() {
        // A writable array, since mkdtemp puts the real name over the X's.
        char pattern[] = "/tmp/kibo-fuzz-XXXXXX";
        folder = mkdtemp(pattern);
        machine = std::make_unique<pc::Machine>(nullptr, support::story_machine(folder));
        d = std::make_unique<kibo::DataArea>(*machine);
    }
    ~Reader() {
        // rmdir takes only an empty folder, so the story check_story_reader wrote goes first.
        std::remove((folder + "/FUZZ.KBO").c_str());
        rmdir(folder.c_str());
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built at the first input only; each check rewrites FUZZ.KBO from empty.
    static Reader reader;
    const std::string fault = kibo::fuzz::check_story_reader(*reader.d, reader.folder, data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "story reader: %s\n", fault.c_str());
        // The abort makes libFuzzer report this input as a crash.
        abort();
    }
    return 0;
}
