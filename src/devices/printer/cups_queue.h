// Hands finished prints to the system's printing (CUPS) through libcups:
// a named queue, or the default one.
#pragma once

#include <string>

namespace devices::printer {

class CupsQueue {
public:
    explicit CupsQueue(std::string name) : name_(std::move(name)) {}
    // The queue as messages name it.
    std::string description() const { return name_.empty() ? "the default printer" : "printer " + name_; }

    // Sends a PDF as one job; the job's id, or 0 and the reason (a queue
    // that does not exist or refuses the job, a server that cannot be reached).
    int send(const std::string& pdf_path, const std::string& title, std::string& error) const;

private:
    std::string name_;
};

}  // namespace devices::printer
