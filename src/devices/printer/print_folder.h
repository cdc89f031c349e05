// SPDX-License-Identifier: GPL-3.0-or-later
// The folder the prints go to: each job's PDF is written into a file with no
// name yet, synced, and only then given its name, kibo-YYYYMMDD-HHMMSS.pdf
// (-2, -3... when that is taken), so that a print appears whole or not at
// all and never replaces another file. The folder is made when it is not
// there at the start; one that is removed while the program runs is looked
// for again at each print, and used again once it is back.
#pragma once

#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "devices/printer/pdf_document.h"

namespace devices::printer {

// The folder as it was opened: files are made and named through it, so that
// a print always lands in the folder it was begun in.
struct FolderHandle {
    int fd;
    explicit FolderHandle(int folder_fd) : fd(folder_fd) {}
    ~FolderHandle();
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    bool removed() const;  // the folder has no name any more
};

// A file being written in the folder; it vanishes unless published. A file
// with a temporary name is locked while it exists, so that a program
// starting in the same folder can tell it from one a killed program left.
class PrintFile : public ByteSink {
public:
    ~PrintFile() override;
    PrintFile(const PrintFile&) = delete;
    PrintFile& operator=(const PrintFile&) = delete;

    bool write(const unsigned char* data, size_t size) override;
    const std::string& error() const { return error_; }

private:
    friend class PrintFolder;
    PrintFile(std::shared_ptr<const FolderHandle> folder, int fd, std::string temporary_name);
    bool flush();

    std::shared_ptr<const FolderHandle> folder_;
    int fd_;
    std::string temporary_name_;  // empty for an unnamed (O_TMPFILE) file
    std::string buffer_;
    std::string error_;
};

// Used by the program's thread (the check before a job) and the drawing
// thread (the job's file) at once.
class PrintFolder {
public:
    // Opens the folder, making it (and the folders above it) when it is not
    // there, and removes the temporary files that killed prints left in it;
    // nullptr and the reason when it is not a folder and cannot be made one.
    // Without `unnamed_files` every print is made under a temporary name, as
    // on a file system that has no O_TMPFILE.
    static std::unique_ptr<PrintFolder> open(const std::string& path, std::string& error, bool unnamed_files = true);
    PrintFolder(const PrintFolder&) = delete;
    PrintFolder& operator=(const PrintFolder&) = delete;

    const std::string& path() const { return path_; }  // absolute

    // A new file for a print; nullptr and the reason when none can be made.
    std::unique_ptr<PrintFile> create(std::string& error);
    // Whether a print could be written now (a file is made and dropped). A
    // folder that has been removed is looked for again under its path.
    bool writable(std::string& reason);
    // Writes out, syncs and names the file after local time `when`; the
    // path, or nothing and the reason.
    std::optional<std::string> publish(PrintFile& file, std::time_t when, std::string& error);

private:
    PrintFolder(std::string path, std::shared_ptr<const FolderHandle> folder, bool unnamed_files)
        : path_(std::move(path)), folder_(std::move(folder)), unnamed_files_(unnamed_files) {}
    std::shared_ptr<const FolderHandle> current();
    bool link_as(PrintFile& file, const std::string& name, int& error_number);

    const std::string path_;
    std::mutex lock_;
    std::shared_ptr<const FolderHandle> folder_;  // under lock_
    const bool unnamed_files_;
};

// kibo-YYYYMMDD-HHMMSS.pdf in local time, with "-N" before ".pdf" from N = 2.
std::string print_file_name(std::time_t when, int n);

// Whether `name` is one of the temporary names prints are written under.
bool is_temporary_print_name(const std::string& name);

}  // namespace devices::printer
