// SPDX-License-Identifier: GPL-3.0-or-later
// Hands finished prints to the system's printing (CUPS): a named queue, or
// the default one. libcups is loaded at the first print that goes to CUPS,
// so that a Kibo that never prints there never maps it and what it pulls in
// (GnuTLS, Kerberos, Avahi). Every exchange with the server has a time
// limit, and the program's end can shorten it: a server that accepts and
// never answers holds neither a print nor the end of Kibo for long.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace devices::printer {

// How long the server may stay silent in one exchange before the print is
// given up (and kept as a PDF).
constexpr int CUPS_ANSWER_LIMIT_MS = 5000;
// How long an exchange under way may go on once the program has ended.
constexpr int CUPS_EXIT_GRACE_MS = 1000;

class CupsQueue {
public:
    explicit CupsQueue(std::string name, int answer_limit_ms = CUPS_ANSWER_LIMIT_MS)
        : name_(std::move(name)), answer_limit_ms_(answer_limit_ms) {}
    // The queue as messages name it.
    std::string description() const { return name_.empty() ? "the default printer" : "printer " + name_; }

    // Sends a PDF as one job; the job's id, or 0 and the reason (a queue
    // that does not exist or refuses the job, a server that cannot be
    // reached or does not answer, each naming the server). One thread at a
    // time.
    int send(const std::string& pdf_path, const std::string& title, std::string& error);

    // From any thread: what is under way gives up `grace_ms` from now at the
    // latest, and no new exchange starts after that.
    void hurry(int grace_ms);

private:
    std::string name_;
    int answer_limit_ms_;
    std::atomic<int64_t> hurry_deadline_ms_{INT64_MAX};  // steady clock
};

}  // namespace devices::printer
