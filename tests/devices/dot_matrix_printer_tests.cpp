// SPDX-License-Identifier: GPL-3.0-or-later
// The emulated printer as the program meets it on the parallel port: when a
// job ends, the file each job becomes, and the status that tells the child
// when a print could not be made.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iterator>
#include <thread>

#include "pc/bios/printer.h"
#include "pc/machine.h"
#include "pdf_tools.h"
#include "print_job_streams.h"
#include "printer_fixture.h"

namespace devices::printer::testing {
namespace {

namespace bios = pc::bios;
namespace fs = std::filesystem;
using pc::WaitReason;

// Plays the running program against the emulated printer: bytes go in through send, print or the
// BIOS calls, then waiting() passes a time in microseconds and the reason for the wait, which
// decides whether the job ends. A finished job is normally drawn on another thread, so tests call
// wait_idle() before they read reports() or the folder; program_ends() comes back with the drawing
// done. Outcomes are checked in the PDFs, the reports, the status byte and the messages the
// fixture collects. File names follow from the fixture's `now` and a number, so a test can work
// them out beforehand with print_file_name.
constexpr uint8_t READY = bios::PRINTER_NOT_BUSY | bios::PRINTER_SELECTED;
const std::string STORY = text_job({"The cat sat on the mat."});

TEST_F(PrinterFixture, AJobEndsWhenTheProgramNextWaitsForAKey) {
    open();
    pc::MachineConfig config;
    config.printer = printer.get();
    pc::Machine m(nullptr, config);
    EXPECT_EQ(READY, bios::printer_status(m, 0));
    for (char c : STORY) EXPECT_EQ(READY, bios::print_char(m, 0, uint8_t(c)));
    // At 1 and 2 milliseconds the five-second limit is far off, so the reason for the wait alone
    // decides here.
    printer->waiting(1'000, WaitReason::KeyTest);
    printer->waiting(2'000, WaitReason::TickRead);
    // Without this pause a job ended by mistake could still be drawing, and the empty list below
    // would prove nothing.
    printer->wait_idle();
    EXPECT_TRUE(printer->reports().empty()) << "looking for a key or at the clock ends nothing";
    printer->waiting(3'000, WaitReason::KeyRead);
    printer->wait_idle();
    ASSERT_EQ(1u, printer->reports().size());
    const PrintReport done = printer->reports()[0];
    EXPECT_EQ("", done.error);
    EXPECT_EQ(1, done.pages);
    EXPECT_EQ((folder / print_file_name(now, 1)).string(), done.pdf);
    EXPECT_EQ(std::vector<std::string>{print_file_name(now, 1)}, files()) << "nothing else left in the folder";
    EXPECT_NE(std::string::npos, pdf_text(done.pdf).find("The cat sat on the mat."));
}

// The device learns the time from waiting() alone, so bytes count as received at the first wait
// after them. The second part is stamped t0 + 4'000'000, which puts the end of the job at t0 +
// 9'000'000.
TEST_F(PrinterFixture, OrWhenNothingHasComeForFiveSeconds) {
    open();
    const uint64_t t0 = 60'000'000;
    send("first part ");
    printer->waiting(t0, WaitReason::TickRead);  // the bytes came just before
    send("second part\r\n");
    printer->waiting(t0 + 4'000'000, WaitReason::Delay);
    // 4'999'999 microseconds after the stamp, one short of the limit.
    printer->waiting(t0 + 8'999'999, WaitReason::KeyTest);
    printer->wait_idle();
    EXPECT_TRUE(printer->reports().empty()) << "5 seconds count from the last byte";
    printer->waiting(t0 + 9'000'000, WaitReason::TickRead);
    printer->wait_idle();
    ASSERT_EQ(1u, printer->reports().size());
    // Finding the two parts on one line shows that the wait between them did not split the job.
    EXPECT_NE(std::string::npos, pdf_text(printer->reports()[0].pdf).find("first part second part"));
    printer->waiting(t0 + 20'000'000, WaitReason::KeyRead);
    printer->wait_idle();
    EXPECT_EQ(1u, printer->reports().size()) << "waits with nothing received end no job";
}

// No waiting() is called here, so neither a key read nor the five seconds can have ended these
// jobs.
TEST_F(PrinterFixture, OrWhenTheProgramEnds) {
    open();
    send(STORY);
    printer->program_ends();
    EXPECT_EQ(1u, files().size()) << "written before program_ends returns";
    send(STORY);
    // Gives the second job a time of its own, so that its name does not depend on how taken names
    // are numbered.
    now += 1;
    // Destroying the device has to finish the job still open. The check after it reads the folder,
    // because the printer and its reports are gone by then.
    printer.reset();
    EXPECT_EQ(2u, files().size()) << "and by the device's end, whatever the way out";
}

// The stream is 313 times 8 bytes, 2504 in all: two parts of 1000 are cut off as the bytes arrive,
// and the remaining 504 wait for program_ends().
TEST_F(PrinterFixture, AJobThatNeverEndsIsCutAtItsLimit) {
    PrinterSettings s = settings();
    s.job_limit_bytes = 1000;
    open(s);
    std::string stream;
    while (stream.size() < 2500) stream += "endless ";
    send(stream);
    printer->wait_idle();
    EXPECT_EQ(2u, printer->reports().size()) << "two jobs drawn while the program went on";
    printer->program_ends();
    ASSERT_EQ(3u, printer->reports().size());
    std::string text;
    for (const PrintReport& r : printer->reports()) text += pdf_text(r.pdf);
    // Line and page breaks in the PDF text add white space that was not in the stream, so both
    // sides are compared without it. The cast to uint8_t matters because std::isspace is undefined
    // for negative values.
    const auto letters = [](std::string t) {
        t.erase(std::remove_if(t.begin(), t.end(), [](char c) { return std::isspace(uint8_t(c)); }), t.end());
        return t;
    };
    EXPECT_EQ(letters(stream), letters(text)) << "no byte lost between the parts";
}

// `now` stands still, so all three files want the same name: number 1 is taken beforehand, the
// first print gets 2 and the second, finding 2 taken as well, gets 3.
TEST_F(PrinterFixture, ATakenNameIsKeptAndTheNextNumberUsed) {
    { std::ofstream(folder / print_file_name(now, 1)) << "keep"; }
    open();
    EXPECT_EQ((folder / print_file_name(now, 2)).string(), print(STORY).pdf);
    EXPECT_EQ((folder / print_file_name(now, 3)).string(), print(STORY).pdf);
    // Reading the content back shows that the file was neither replaced nor emptied.
    std::ifstream kept(folder / print_file_name(now, 1));
    EXPECT_EQ("keep", std::string(std::istreambuf_iterator<char>(kept), {}));
}

// The time is built with mktime from local fields, so the expected names hold in any time zone.
// Months count from 0, so 5 is June, and tm_isdst of -1 leaves summer time to the library. Number
// 1 adds no suffix.
TEST(PrintFileName, IsTheLocalTimeAndANumberFromTwo) {
    std::tm local{};
    local.tm_year = 2025 - 1900, local.tm_mon = 5, local.tm_mday = 15;
    local.tm_hour = 14, local.tm_min = 3, local.tm_sec = 9, local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    EXPECT_EQ("kibo-20250615-140309.pdf", print_file_name(when, 1));
    EXPECT_EQ("kibo-20250615-140309-2.pdf", print_file_name(when, 2));
    EXPECT_EQ("kibo-20250615-140309-10.pdf", print_file_name(when, 10));
}

// An empty job is not a failure: it is still reported, but with no pages, no path and no error.
TEST_F(PrinterFixture, AJobThatPrintsNothingLeavesNothing) {
    open();
    const PrintReport done = print(text_job({}));
    EXPECT_EQ(0, done.pages);
    EXPECT_EQ("", done.pdf);
    EXPECT_EQ("", done.error);
    EXPECT_TRUE(files().empty());
}

// The second job sends a tab without setting a stop. Had the modes been reset between jobs, the
// word would start at a power-on stop and not 2 inches from the margin.
TEST_F(PrinterFixture, ModesCarryOverFromOneJobToTheNext) {
    open();
    print(job::TEXT_SETUP + "x\r\n");
    const PrintReport second = print("\tIndented\r\n");
    const std::string boxes = run_tool({"pdftotext", "-bbox", second.pdf, "-"});
    const auto word = boxes.find("<word xMin=\"");
    // Must stop the test here: npos + 12 would wrap round to 11 and a number would be read from
    // the wrong place.
    ASSERT_NE(std::string::npos, word);
    // The 12 skips the length of the searched text, up to and including the quote; stod then stops
    // at the closing quote.
    EXPECT_NEAR(sheet_of(Paper::Letter).left_margin_pt + 2.0 * POINTS_PER_INCH, std::stod(boxes.substr(word + 12)), 0.01)
        << "the tab stop of the first job";
}

// The print folder removed while the program runs: the printer is not on
// line and says why; once the folder is back, the next print goes there.
TEST_F(PrinterFixture, ARemovedFolderIsNotOnLineUntilItIsBack) {
    open();
    fs::remove_all(folder);
    // The fault shows at a bare status check, before any byte is sent.
    EXPECT_EQ(bios::PRINTER_IO_ERROR, printer->status());
    ASSERT_EQ(1u, reported().size());
    EXPECT_EQ("cannot write prints in " + folder.string() + ": the folder has been removed", reported()[0]);
    printer->waiting(1, WaitReason::KeyRead);
    fs::create_directories(folder);
    EXPECT_EQ(READY, printer->status());
    EXPECT_EQ((folder / print_file_name(now, 1)).string(), print(STORY, 2).pdf);
}

// Under the headless host's virtual clock a job is drawn in no time: the
// program goes on once it is, so a failed print is seen at the very next
// check of every run, however long the drawing took.
TEST_F(PrinterFixture, UnderAVirtualClockAJobIsDrawnWhenItEnds) {
    PrinterSettings s = settings();
    s.virtual_clock = true;
    open(s);
    // With numbers 1 to 1000 all taken for this second, the print finds no free name and fails.
    for (int n = 1; n <= 1000; ++n) std::ofstream(folder / print_file_name(now, n)) << "taken";
    send(STORY);
    printer->waiting(1, WaitReason::KeyRead);
    // There is no wait_idle() before this on purpose: waiting() itself must not return until the
    // job is drawn.
    ASSERT_EQ(1u, printer->reports().size()) << "drawn before the program goes on";
    EXPECT_NE("", printer->reports()[0].error);
    EXPECT_EQ(bios::PRINTER_IO_ERROR, printer->status());
}

// A drawing thread cannot be had (here: no more processes for the user):
// the print is a printer fault, not the program's end. The next check says
// not on line, and the job waits; at the program's end it is drawn there.
TEST_F(PrinterFixture, AThreadThatCannotBeStartedIsAPrinterFaultAndLosesNothing) {
    open();
    // Runs in the child process of EXPECT_EXIT, so the changed user and the thread limit do not
    // reach the other tests. Exit codes 3 and 4 mark a set-up that failed, 1 a wrong result.
    const auto without_threads = [this] {
        if (::geteuid() == 0) {  // the process limit binds only an unprivileged user
            constexpr uid_t NOBODY = 65534;
            // The order counts: the folder is handed over and the group changed while the process
            // is still root, since after setuid it may do neither.
            if (::chown(folder.c_str(), NOBODY, NOBODY) != 0 || ::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0)
                std::_Exit(3);
        }
        const rlimit none{0, 0};
        if (::setrlimit(RLIMIT_NPROC, &none) != 0) std::_Exit(4);
        send(STORY);
        printer->waiting(1, WaitReason::KeyRead);
        const bool faulty = printer->status() == bios::PRINTER_IO_ERROR && printer->reports().empty();
        const bool said = reported().size() == 1 && reported()[0].find("cannot start the thread") != std::string::npos;
        // With no thread to be had, the job kept back is drawn by the caller.
        printer->program_ends();
        const bool drawn = printer->reports().size() == 1 && fs::exists(printer->reports()[0].pdf);
        std::fprintf(stderr, "faulty %d said %d drawn %d\n", faulty, said, drawn);
        std::_Exit(faulty && said && drawn ? 0 : 1);
    };
    EXPECT_EXIT(without_threads(), ::testing::ExitedWithCode(0), "faulty 1 said 1 drawn 1");
}

TEST_F(PrinterFixture, AFailedPrintPutsThePrinterOffLineAtTheNextCheck) {
    open();
    for (int n = 1; n <= 1000; ++n) std::ofstream(folder / print_file_name(now, n)) << "taken";
    EXPECT_EQ(READY, printer->status());
    send(STORY);
    // Ends the job without a waiting(), so the status can be looked at after the failure but
    // before the program's next wait.
    printer->program_ends();
    ASSERT_EQ(1u, printer->reports().size());
    EXPECT_NE("", printer->reports()[0].error);
    ASSERT_EQ(1u, reported().size());
    EXPECT_EQ(READY, printer->status()) << "a job under way keeps the status it started with";
    printer->waiting(1, WaitReason::KeyTest);
    EXPECT_EQ(bios::PRINTER_IO_ERROR, printer->status()) << "the next print is told";
    EXPECT_EQ(bios::PRINTER_IO_ERROR, printer->status()) << "until the program waits again";
    printer->waiting(2, WaitReason::KeyRead);
    EXPECT_EQ(READY, printer->status()) << "and the one after that tries again";
}

TEST_F(PrinterFixture, TheProgramNeverWaitsForTheDrawing) {
    // The drawing thread is held inside its report of a failed print, while
    // the program goes on printing: nothing it calls may wait for that thread.
    std::promise<void> release;
    // Shared, so that the callback can be copied and called more than once, each copy waiting on
    // the same release.
    std::shared_future<void> released = release.get_future().share();
    PrinterSettings s = settings();
    s.report = [released](const std::string&) { released.wait(); };
    open(s);
    for (int n = 1; n <= 1000; ++n) std::ofstream(folder / print_file_name(now, n)) << "taken";
    send(STORY);
    printer->waiting(1, WaitReason::KeyRead);  // the first job goes to the drawing thread and fails
    // Moves the second job to a second whose names are free, so it succeeds where the first one
    // failed.
    now += 1;
    EXPECT_EQ(READY, printer->status());
    send(STORY);
    printer->waiting(2, WaitReason::KeyRead);
    EXPECT_TRUE(printer->reports().empty());
    // Has to come before wait_idle(), which would otherwise wait for a thread that is itself
    // waiting for this.
    release.set_value();
    printer->wait_idle();
    ASSERT_EQ(2u, printer->reports().size());
    EXPECT_NE("", printer->reports()[0].error);
    EXPECT_EQ((folder / print_file_name(now, 1)).string(), printer->reports()[1].pdf);
}

// A viewer that writes the arguments it was given beside the print folder.
std::string fake_viewer(const fs::path& work) {
    const fs::path script = work / "viewer";
    // The script writes the number of arguments, then one argument to a line. It fills a temporary
    // file and renames it, so that whoever waits for `opened` never reads half of it.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << (work / "opened.tmp").string() << "\"\n"
                          << "mv \"" << (work / "opened.tmp").string() << "\" \"" << (work / "opened").string() << "\"\n";
    fs::permissions(script, fs::perms::owner_all);
    return script.string();
}

// Looks 500 times, 10 milliseconds apart, so for about 5 seconds. If the file never comes the
// result is an empty string, and the caller's comparison fails instead of hanging.
std::string wait_for_file(const fs::path& path) {
    for (int i = 0; i < 500 && !fs::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The folder name holds spaces, a quote, a command substitution, backquotes and a semicolon. A
// shell on the way would split or run parts of it; the leading 1 in the expected text is the
// argument count.
TEST_F(PrinterFixture, OpenPrintsGivesTheViewerThePathAsOneArgument) {
    folder = work / "Ana's prints $(touch x) `y` ; z";
    fs::create_directories(folder);
    PrinterSettings s = settings();
    s.open_prints = true;
    s.viewer = fake_viewer(work);
    open(s);
    const PrintReport done = print(STORY);
    EXPECT_EQ("1\n" + done.pdf + "\n", wait_for_file(work / "opened"));
    EXPECT_EQ('/', done.pdf[0]) << "an absolute path: never read as an option";
}

// A viewer's failure is kept apart from a print's: it is passed on as a message, while the job's
// own error stays empty and the status stays ready.
TEST_F(PrinterFixture, AViewerThatCannotStartIsReportedAndThePrintKept) {
    PrinterSettings s = settings();
    s.open_prints = true;
    s.viewer = (work / "no-such-viewer").string();
    open(s);
    const PrintReport done = print(STORY);
    EXPECT_TRUE(fs::exists(done.pdf));
    EXPECT_EQ("", done.error);
    ASSERT_EQ(1u, reported().size());
    printer->waiting(1, WaitReason::KeyRead);
    EXPECT_EQ(READY, printer->status()) << "the printer itself did its work";
}

}  // namespace
}  // namespace devices::printer::testing
