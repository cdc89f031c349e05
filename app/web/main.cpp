// SPDX-License-Identifier: GPL-3.0-or-later
// main() of Kibo in a web page: the settings come from the page (its address,
// or the ones it kept), the stories are the page's library in IndexedDB, the
// printer is the emulated 9-pin printer whose sheets the page prints. Builds
// the PC on the web host, runs the program and returns its exit code; the
// page then offers to start again.
#include <memory>

#include "devices/printer/sheet_printer.h"
#include "host/web/page.h"
#include "host/web/page_files.h"
#include "host/web/web_host.h"
#include "pc/machine.h"
#include "shell/shell.h"
#include "state/data_area.h"

namespace {

// Where the page's library lies in the platform's file system: the story
// folder, and the recovery copies under a state folder of their own.
constexpr const char* STORY_FOLDER = "/stories";
constexpr const char* STATE_FOLDER = "/state";
constexpr const char* RECOVERY_PATH = "kibo/recovered";

// The printer's sheets go to the page, which prints them.
class PageTray final : public devices::printer::SheetTray {
public:
    void sheet(const devices::printer::SheetPicture& p) override {
        host::web::page::sheet(p.ink.data(), p.width, p.height, p.dpi, p.paper == devices::printer::Paper::A4,
                               devices::printer::SHEET_INK_RGB);
    }
    void job_done(int sheets) override { host::web::page::job_done(sheets); }
};

}  // namespace

int main() {
    host::web::WebHost host;
    host::web::PageFiles library(STORY_FOLDER, std::string(STATE_FOLDER) + "/" + RECOVERY_PATH);
    PageTray tray;
    const auto paper = host::web::page::paper_is_a4() ? devices::printer::Paper::A4 : devices::printer::Paper::Letter;
    devices::printer::SheetPrinter printer(paper, tray);
    pc::MachineConfig config;
    config.files = &library.files();
    config.directory = STORY_FOLDER;
    config.printer = &printer;
    config.recovery_base = STATE_FOLDER;
    config.recovery_path = RECOVERY_PATH;
    config.boot_ticks = host::web::time_of_day_ticks();
    auto machine = std::make_unique<pc::Machine>(&host, config);
    auto data = std::make_unique<kibo::DataArea>(*machine);
    return pc::run(*machine, [&] { return kibo::run_program(*data); });
}
