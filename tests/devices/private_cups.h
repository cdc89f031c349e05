// SPDX-License-Identifier: GPL-3.0-or-later
// A CUPS server of the test's own: cupsd with its configuration, spool and
// logs in a temporary folder, listening only on a socket there, with a queue
// "folder" (the default) whose backend writes every job into a folder, and a
// queue "closed" that accepts no jobs. libcups in this process is pointed at
// it through CUPS_SERVER; the machine's own CUPS is never touched.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>

// Runs a private cupsd for as long as one object lives. The constructor lays out the folders,
// writes the backend and the configuration, spawns the daemon, waits until its socket accepts a
// connection, and then points this process's environment at that socket. The order matters, since
// start() needs the files and the socket path that write_configuration() produces. A daemon that
// does not come up leaves its reason in error_, and the destructor stops the daemon and puts the
// environment back.
extern char** environ;

namespace devices::printer::testing {

class PrivateCups {
public:
    static constexpr const char* CUPSD = "/usr/sbin/cupsd";

    // The root has to be fresh: create_directories accepts folders that exist, but
    // create_directory_symlink throws when bin/filter or bin/daemon is already there.
    explicit PrivateCups(std::filesystem::path root) : root_(std::move(root)) {
        namespace fs = std::filesystem;
        for (const char* dir : {"conf", "spool", "cache", "state", "log", "run", "tmp", "bin/backend", "out"})
            fs::create_directories(root_ / dir);
        fs::permissions(root_ / "out", fs::perms::all);  // backends may run as the lp user
        // Filters and cupsd's helpers (cups-exec starts every backend) are the system's.
        for (const char* dir : {"filter", "daemon"}) fs::create_directory_symlink(fs::path("/usr/lib/cups") / dir, root_ / "bin" / dir);
        write_backend();
        write_configuration();
        start();
        point_libcups_here();
    }

    ~PrivateCups() {
        // With a pid_ of 0, kill() would signal the tests' whole process group. The wait reaps the
        // child and holds the destructor until cupsd has ended.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        for (const auto& [name, value] : saved_env_) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }

    const std::string& error() const { return error_; }
    std::filesystem::path jobs() const { return root_ / "out"; }
    std::string log() const {
        std::ifstream in(root_ / "log/error_log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    void write_backend() {
        const auto backend = root_ / "bin/backend/folder";
        // The temporary stream closes at the end of this statement, so the script is complete
        // before cupsd can run it. The script writes under a hidden name and renames afterwards:
        // job 7 is .job-7 first, then job-7.pdf, so whoever looks for the .pdf name does not read
        // half a file. With six arguments the job is a file, with fewer it comes on standard
        // input.
        std::ofstream(backend) << "#!/bin/sh\n"
                                  "# folder:DIR - each job's file as DIR/job-ID.pdf\n"
                                  "[ $# -eq 0 ] && { echo 'direct folder \"Unknown\" \"Folder\"'; exit 0; }\n"
                                  "dir=${DEVICE_URI#folder:}\n"
                                  "if [ $# -ge 6 ]; then cat \"$6\"; else cat; fi > \"$dir/.job-$1\" || exit 1\n"
                                  "mv \"$dir/.job-$1\" \"$dir/job-$1.pdf\"\n";
        // Owner only: cupsd runs such a backend as the owner (root or the tester).
        std::filesystem::permissions(backend, std::filesystem::perms::owner_all);
    }

    void write_configuration() {
        const std::string r = root_.string();
        // start() and point_libcups_here() both use this path. It has to fit sun_path, 108 bytes
        // on Linux with its end, so the root must be short.
        socket_ = r + "/run/cups.sock";
        std::ofstream(root_ / "conf/cupsd.conf") << "Listen " << socket_ << "\n"
                                                 << "LogLevel debug\nBrowsing Off\nWebInterface No\n"
                                                 << "DefaultAuthType None\n"
                                                 << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                                 << "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                                 << "  </Limit>\n</Policy>\n";
        std::ofstream files(root_ / "conf/cups-files.conf");
        files << "ServerRoot " << r << "/conf\nRequestRoot " << r << "/spool\nServerBin " << r << "/bin\n"
              << "CacheDir " << r << "/cache\nStateDir " << r << "/state\nTempDir " << r << "/tmp\n"
              << "ErrorLog " << r << "/log/error_log\nAccessLog " << r << "/log/access_log\n"
              << "PageLog " << r << "/log/page_log\nPrintcap " << r << "/state/printcap\nFileDevice Yes\nSandboxing Relaxed\n";
        // Without root rights cupsd cannot switch to another user, so it is given the tester's own
        // user and group.
        if (::geteuid() != 0) {
            files << "User " << ::getpwuid(::geteuid())->pw_name << "\n"
                  << "Group " << ::getgrgid(::getegid())->gr_name << "\n";
        }
        std::ofstream(root_ / "conf/printers.conf")
            << "<DefaultPrinter folder>\nInfo jobs into a folder\nDeviceURI folder:" << r << "/out\n"
            << "State Idle\nAccepting Yes\nShared No\n</DefaultPrinter>\n"
            << "<Printer closed>\nInfo accepts nothing\nDeviceURI folder:" << r << "/out\n"
            << "State Idle\nAccepting No\nShared No\n</Printer>\n";
    }

    void start() {
        if (::access(CUPSD, X_OK) != 0) {
            error_ = std::string(CUPSD) + " is missing (scripts/install-deps installs cups-daemon)";
            return;
        }
        // argv wants writable char pointers, so the arguments live in local strings that outlast
        // the spawn. With -f cupsd stays in the foreground, which keeps pid_ the daemon's own
        // process for kill and waitpid.
        std::string cupsd = CUPSD, foreground = "-f", c = "-c", conf = (root_ / "conf/cupsd.conf").string(),
                    s = "-s", files = (root_ / "conf/cups-files.conf").string();
        char* argv[] = {cupsd.data(), foreground.data(), c.data(), conf.data(), s.data(), files.data(), nullptr};
        if (posix_spawn(&pid_, CUPSD, nullptr, nullptr, argv, environ) != 0) {
            error_ = "cupsd did not start";
            // posix_spawn leaves the pid unspecified when it fails; 0 keeps the destructor from
            // signalling a stranger.
            pid_ = 0;
            return;
        }
        // 200 tries with 50 ms between them give cupsd about 10 seconds.
        for (int i = 0; i < 200; ++i) {
            if (answers()) return;
            // WNOHANG returns 0 while cupsd runs. Its pid means it has ended and is now reaped, so
            // pid_ is cleared and not signalled or waited for again.
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = 0;
                error_ = "cupsd ended: " + log();
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // pid_ stays set here: the process still runs and the destructor has to stop it.
        error_ = "cupsd does not answer on " + socket_;
    }

    bool answers() const {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The zeroed address keeps a terminator after strncpy, which copies at most one byte less
        // than the array.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socket_.c_str(), sizeof address.sun_path - 1);
        const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return ok;
    }

    // libcups reads these when a thread first uses it.
    void point_libcups_here() {
        for (const char* name : {"CUPS_SERVER", "LPDEST", "PRINTER", "HOME"}) {
            const char* value = std::getenv(name);
            // The value is copied because setenv below may invalidate what getenv returned;
            // nullopt records a variable that was not set, which differs from an empty one.
            saved_env_[name] = value ? std::optional<std::string>(value) : std::nullopt;
        }
        ::setenv("CUPS_SERVER", socket_.c_str(), 1);
        ::setenv("HOME", root_.c_str(), 1);  // no lpoptions of the tester's
        ::unsetenv("LPDEST");
        ::unsetenv("PRINTER");
    }

    std::filesystem::path root_;
    std::string socket_;
    pid_t pid_ = 0;
    // Empty as long as nothing went wrong in start().
    std::string error_;
    std::map<std::string, std::optional<std::string>> saved_env_;
};

}  // namespace devices::printer::testing
