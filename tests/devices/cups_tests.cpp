// Printing through CUPS, against a private cupsd that the tests start: the
// PDF of each job goes to the queue and stays in the print folder; a queue
// that refuses it puts the printer off line at the program's next check.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "pc/bios/printer.h"
#include "print_job_streams.h"
#include "printer_fixture.h"
#include "private_cups.h"

namespace devices::printer::testing {
namespace {

namespace fs = std::filesystem;

// Checks the path of a print from the printer to a CUPS queue by comparing, byte for byte, the
// file the queue's backend wrote with the PDF kept in the folder. One server is shared by the
// whole suite, and SetUp stops a test at once if it came up with an error. A test opens the
// printer on a queue with open_on(), prints one story, then uses the job number in the report to
// find the backend's file.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class CupsPrinting : public PrinterFixture {
protected:
    static inline std::unique_ptr<PrivateCups> cups;

    static void SetUpTestSuite() {
        cups = std::make_unique<PrivateCups>(fs::temp_directory_path() / ("kibo-cups-" + std::to_string(::getpid())));
    }
    // The path is taken before reset(), which leaves the pointer null; the folder is removed only
    // after the server object is gone.
    static void TearDownTestSuite() {
        const fs::path jobs = cups->jobs();
        cups.reset();
        fs::remove_all(jobs.parent_path());
    }
    void SetUp() override { ASSERT_EQ("", cups->error()); }

    void open_on(const std::string& queue) {
        PrinterSettings s = settings();
        s.to_cups = true;
        s.cups_queue = queue;
        open(s);
    }
    // The file the queue's backend wrote for a job.
    std::string job_file(int job) {
        const fs::path path = cups->jobs() / ("job-" + std::to_string(job) + ".pdf");
        // The backend works in its own time, so this polls for up to 400 times 50 ms, about 20
        // seconds. A file that never comes reads as an empty string, and the comparison fails
        // instead of hanging.
        for (int i = 0; i < 400 && !fs::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return contents(path);
    }
};

const std::string STORY = text_job({"A print for the family's printer."});

TEST_F(CupsPrinting, TheDefaultQueueGetsThePdfAndTheFolderKeepsIt) {
    open_on("");
    const PrintReport done = print(STORY);
    ASSERT_EQ("", done.error) << cups->log();
    ASSERT_GT(done.cups_job, 0);
    ASSERT_TRUE(fs::exists(done.pdf));
    const std::string sent = job_file(done.cups_job);
    EXPECT_TRUE(contents(done.pdf) == sent) << "the queue got " << sent.size() << " bytes\n" << cups->log();
}

TEST_F(CupsPrinting, ANamedQueue) {
    open_on("folder");
    const PrintReport done = print(STORY);
    ASSERT_EQ("", done.error);
    EXPECT_TRUE(contents(done.pdf) == job_file(done.cups_job));
}

TEST_F(CupsPrinting, AQueueThatRefusesPutsThePrinterOffLine) {
    open_on("closed");
    const PrintReport done = print(STORY);
    EXPECT_EQ(0, done.cups_job);
    EXPECT_NE(std::string::npos, done.error.find("closed")) << done.error;
    EXPECT_NE(std::string::npos, done.error.find(done.pdf)) << "says where the print is kept";
    EXPECT_TRUE(fs::exists(done.pdf));
    ASSERT_EQ(1u, reported().size());
    // The refusal does not change the status by itself: the next wait brings it in, and only then
    // does the check show it.
    printer->waiting(1, pc::WaitReason::KeyRead);
    EXPECT_EQ(pc::bios::PRINTER_IO_ERROR, printer->status());
}

TEST_F(CupsPrinting, AQueueThatDoesNotExist) {
    open_on("nosuch");
    const PrintReport done = print(STORY);
    EXPECT_EQ(0, done.cups_job);
    EXPECT_NE(std::string::npos, done.error.find("there is no printer nosuch")) << done.error;
}

}  // namespace
}  // namespace devices::printer::testing
