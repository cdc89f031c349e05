// SPDX-License-Identifier: GPL-3.0-or-later
// Notices on the desktop (libnotify), where a parent looks: after a print,
// where it went. They are shown from a thread of their own, so that the one
// who shows a notice never waits for the session's notification service,
// however slow; a notice can carry an action that opens a file, which works
// while the program runs. With no session bus to reach a service on there
// are no notices (the caller says the same on standard error anyway).
#pragma once

#include <memory>
#include <string>

namespace host::notices {

struct Notice {
    std::string summary;     // one line: "Kibo printed a story"
    std::string body;        // what, and where
    std::string open_path;   // the file its action opens; none when empty
    std::string open_label;  // the action's name: "Open"
};

class DesktopNotices {
public:
    // Null when the session has no message bus ($DBUS_SESSION_BUS_ADDRESS,
    // else $XDG_RUNTIME_DIR/bus): then no bus is started for a notice. Null
    // too when no thread can be started for them.
    // `program` names the sender and its icon (kibo, kibo_es).
    static std::unique_ptr<DesktopNotices> open(const std::string& program);
    ~DesktopNotices();  // finish(FINISH_WAIT_MS)
    DesktopNotices(const DesktopNotices&) = delete;
    DesktopNotices& operator=(const DesktopNotices&) = delete;

    // Queues the notice and returns at once; from any thread.
    void show(Notice notice);

    // Waits up to `wait_ms` for the notices queued so far to reach the
    // service, then lets the thread go: one the service holds up is left
    // behind, never waited for.
    void finish(int wait_ms);
    static constexpr int FINISH_WAIT_MS = 2000;

    struct State;

private:
    explicit DesktopNotices(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

}  // namespace host::notices
