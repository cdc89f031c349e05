// SPDX-License-Identifier: GPL-3.0-or-later
// Printing through CUPS, against a private cupsd that the tests start: the
// PDF of each job goes to the queue and stays in the print folder; a queue
// that refuses it puts the printer off line at the program's next check.
// And against a server that takes the connection and never answers: the
// print is given up in a few seconds, and the program's end is not held up.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdlib>
#include <optional>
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

// A TCP server on the loopback that the kernel accepts connections for and
// that never reads or answers them; libcups in this process is pointed at it.
class SilentServer {
public:
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd_, 8) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        name_ = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
        const char* saved = std::getenv("CUPS_SERVER");
        if (saved) saved_ = saved;
        ::setenv("CUPS_SERVER", name_.c_str(), 1);
    }
    ~SilentServer() {
        if (saved_) ::setenv("CUPS_SERVER", saved_->c_str(), 1);
        else ::unsetenv("CUPS_SERVER");
        ::close(fd_);
    }
    const std::string& name() const { return name_; }

private:
    int fd_ = -1;
    std::string name_;
    std::optional<std::string> saved_;
};

class SilentCups : public PrinterFixture {
protected:
    SilentServer server;
    void SetUp() override { ASSERT_NE("", server.name()); }
    void open_with_limit(int answer_limit_ms, const std::string& queue = "") {
        PrinterSettings s = settings();
        s.to_cups = true;
        s.cups_queue = queue;
        s.cups_answer_limit_ms = answer_limit_ms;
        open(s);
    }
};

// The default queue, and a named one (which libcups would go on to look for
// on the network, on a connection of its own, were the server not found
// silent first).
TEST_F(SilentCups, APrintIsGivenUpAfterTheAnswerLimitAndKept) {
    for (const std::string queue : {"", "office"}) {
        SCOPED_TRACE(queue);
        open_with_limit(300, queue);
        const PrintReport done = print(STORY);
        EXPECT_EQ(0, done.cups_job);
        EXPECT_TRUE(fs::exists(done.pdf));
        EXPECT_EQ("cannot print on " + std::string(queue.empty() ? "the default printer" : "printer office") +
                      ": the CUPS server " + server.name() + " did not answer in 0.3 s; the print is kept as " + done.pdf,
                  done.error);
        printer->waiting(1, pc::WaitReason::KeyRead);
        EXPECT_EQ(pc::bios::PRINTER_IO_ERROR, printer->status()) << "the next print is told";
        now += 1;
    }
}

// The program ends while the print waits for the server: the print is given
// up at the end of a short grace, whatever the answer limit, and said so.
TEST_F(SilentCups, TheProgramsEndIsNotHeldUpByTheServer) {
    open_with_limit(600'000);
    send(STORY);
    printer->waiting(1, pc::WaitReason::KeyRead);
    printer->program_ends();
    ASSERT_EQ(1u, printer->reports().size());
    const PrintReport done = printer->reports()[0];
    EXPECT_TRUE(fs::exists(done.pdf));
    EXPECT_EQ("cannot print on the default printer: the CUPS server " + server.name() +
                  " had not answered when Kibo ended; the print is kept as " + done.pdf,
              done.error);
}

}  // namespace
}  // namespace devices::printer::testing
