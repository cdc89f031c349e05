// The folder the prints go to, opened once: each job's PDF is written into a
// file with no name yet, synced, and only then given its name,
// kibo-YYYYMMDD-HHMMSS.pdf (-2, -3... when that is taken), so that a print
// appears whole or not at all and never replaces another file.
#pragma once

#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "devices/printer/pdf_document.h"

namespace devices::printer {

// A file being written in the folder; it vanishes unless published.
class PrintFile : public ByteSink {
public:
    ~PrintFile() override;
    PrintFile(const PrintFile&) = delete;
    PrintFile& operator=(const PrintFile&) = delete;

    bool write(const unsigned char* data, size_t size) override;
    const std::string& error() const { return error_; }

private:
    friend class PrintFolder;
    PrintFile(int folder_fd, int fd, std::string temporary_name);
    bool flush();

    int folder_fd_;
    int fd_;
    std::string temporary_name_;  // empty for an unnamed (O_TMPFILE) file
    std::string buffer_;
    std::string error_;
};

class PrintFolder {
public:
    // Opens the folder; nullptr and the reason when it is not one. Without
    // `unnamed_files` every print is made under a temporary name, as on a
    // file system that has no O_TMPFILE.
    static std::unique_ptr<PrintFolder> open(const std::string& path, std::string& error, bool unnamed_files = true);
    ~PrintFolder();
    PrintFolder(const PrintFolder&) = delete;
    PrintFolder& operator=(const PrintFolder&) = delete;

    const std::string& path() const { return path_; }  // absolute

    // A new file for a print; nullptr and the reason when none can be made.
    std::unique_ptr<PrintFile> create(std::string& error);
    // Whether a print could be written now (a file is made and dropped).
    bool writable(std::string& reason);
    // Writes out, syncs and names the file after local time `when`; the
    // path, or nothing and the reason.
    std::optional<std::string> publish(PrintFile& file, std::time_t when, std::string& error);

private:
    PrintFolder(std::string path, int fd, bool unnamed_files)
        : path_(std::move(path)), fd_(fd), unnamed_files_(unnamed_files) {}
    bool link_as(PrintFile& file, const std::string& name, int& error_number);

    std::string path_;
    int fd_;
    bool unnamed_files_;
};

// kibo-YYYYMMDD-HHMMSS.pdf in local time, with "-N" before ".pdf" from N = 2.
std::string print_file_name(std::time_t when, int n);

}  // namespace devices::printer
