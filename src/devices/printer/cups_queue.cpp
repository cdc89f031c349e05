// SPDX-License-Identifier: GPL-3.0-or-later
// One print to CUPS on a connection of its own, so that its time limits are
// ours (libcups' shared connection waits for a silent server for minutes):
// the destination looked up first, so that a missing queue is named as
// such, then the file sent with the queue's own options. libcups comes by
// dlopen, its few functions by name.
#include "devices/printer/cups_queue.h"

#include <cups/cups.h>
#include <dlfcn.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>

#include "devices/report_line.h"

namespace devices::printer {
namespace {

constexpr const char* LIBCUPS = "libcups.so.2";
// How often a silent exchange looks at its limits.
constexpr double SILENCE_CHECK_S = 0.1;

// The part of libcups a print uses.
struct Libcups {
    decltype(&::cupsServer) server = nullptr;
    decltype(&::ippPort) port = nullptr;
    decltype(&::cupsEncryption) encryption = nullptr;
    decltype(&::httpConnect2) connect = nullptr;
    decltype(&::httpSetTimeout) set_timeout = nullptr;
    decltype(&::httpClose) close = nullptr;
    decltype(&::cupsGetNamedDest) get_named_dest = nullptr;
    decltype(&::cupsFreeDests) free_dests = nullptr;
    decltype(&::cupsPrintFile2) print_file = nullptr;
    decltype(&::cupsLastError) last_error = nullptr;
    decltype(&::cupsLastErrorString) last_error_string = nullptr;
    decltype(&::ippNewRequest) new_request = nullptr;
    decltype(&::cupsDoRequest) do_request = nullptr;
    decltype(&::ippDelete) delete_ipp = nullptr;
    std::string error;  // why it could not be loaded
};

template <typename F>
bool find(void* library, const char* name, F& function, std::string& error) {
    function = reinterpret_cast<F>(::dlsym(library, name));
    if (!function && error.empty()) error = std::string(LIBCUPS) + " has no " + name;
    return function != nullptr;
}

// Loaded once for the whole program, and kept.
const Libcups& libcups() {
    static const Libcups loaded = [] {
        Libcups l;
        void* library = ::dlopen(LIBCUPS, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* why = ::dlerror();
            l.error = "cannot load " + std::string(LIBCUPS) + ": " + (why ? why : "unknown reason");
            return l;
        }
        find(library, "cupsServer", l.server, l.error);
        find(library, "ippPort", l.port, l.error);
        find(library, "cupsEncryption", l.encryption, l.error);
        find(library, "httpConnect2", l.connect, l.error);
        find(library, "httpSetTimeout", l.set_timeout, l.error);
        find(library, "httpClose", l.close, l.error);
        find(library, "cupsGetNamedDest", l.get_named_dest, l.error);
        find(library, "cupsFreeDests", l.free_dests, l.error);
        find(library, "cupsPrintFile2", l.print_file, l.error);
        find(library, "cupsLastError", l.last_error, l.error);
        find(library, "cupsLastErrorString", l.last_error_string, l.error);
        find(library, "ippNewRequest", l.new_request, l.error);
        find(library, "cupsDoRequest", l.do_request, l.error);
        find(library, "ippDelete", l.delete_ipp, l.error);
        return l;
    }();
    return loaded;
}

int64_t now_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The limits of one print's exchanges, looked at while the server is silent:
// libcups asks again every SILENCE_CHECK_S of silence (the first time after
// at most FIRST_ASK_MS), so a longer gap between two asks means that the
// server spoke in between.
struct Exchange {
    int answer_limit_ms;
    const std::atomic<int64_t>* hurry_deadline_ms;
    int64_t began_ms = 0;  // of the call under way
    int64_t silent_since_ms = 0;
    int64_t last_ask_ms = 0;
    bool timed_out = false;
    bool ended = false;  // by the program's end

    static constexpr int64_t CHECK_MS = int64_t(SILENCE_CHECK_S * 1000);
    static constexpr int64_t FIRST_ASK_MS = 1000;

    void begin() { began_ms = last_ask_ms = silent_since_ms = now_ms(); }
    static int keep_waiting(http_t*, void* self) {
        auto* e = static_cast<Exchange*>(self);
        const int64_t now = now_ms();
        if (now - e->last_ask_ms > 2 * CHECK_MS) e->silent_since_ms = std::max(e->began_ms, now - FIRST_ASK_MS);
        e->last_ask_ms = now;
        e->ended = now >= e->hurry_deadline_ms->load();
        e->timed_out = e->ended || now - e->silent_since_ms >= e->answer_limit_ms;
        return e->timed_out ? 0 : 1;
    }
};

// "host:port", or the socket's path.
std::string server_name(const Libcups& cups) {
    const std::string host = cups.server();
    return host.empty() || host[0] == '/' ? host : host + ":" + std::to_string(cups.port());
}

}  // namespace

void CupsQueue::hurry(int grace_ms) {
    const int64_t deadline = now_ms() + grace_ms;
    int64_t current = hurry_deadline_ms_.load();
    while (deadline < current && !hurry_deadline_ms_.compare_exchange_weak(current, deadline)) {
    }
}

int CupsQueue::send(const std::string& pdf_path, const std::string& title, std::string& error) {
    const Libcups& cups = libcups();
    if (!cups.error.empty()) {
        error = cups.error;
        return 0;
    }
    const std::string server = server_name(cups);
    Exchange exchange{answer_limit_ms_, &hurry_deadline_ms_};
    const int64_t connect_ms = std::min<int64_t>(answer_limit_ms_, hurry_deadline_ms_.load() - now_ms());
    if (connect_ms <= 0) {
        error = "Kibo ended before the CUPS server " + server + " was asked";
        return 0;
    }
    http_t* http = cups.connect(cups.server(), cups.port(), nullptr, AF_UNSPEC, cups.encryption(), 1,
                                int(connect_ms), nullptr);
    if (!http) {
        error = "cannot reach the CUPS server " + server + " (" + cups.last_error_string() + ")";
        return 0;
    }
    cups.set_timeout(http, SILENCE_CHECK_S, Exchange::keep_waiting, &exchange);
    const auto silent = [&] {
        return exchange.ended ? "the CUPS server " + server + " had not answered when Kibo ended"
                              : "the CUPS server " + server + " did not answer in " + seconds_text(answer_limit_ms_);
    };
    int job = 0;
    cups_dest_t* dest = nullptr;
    // A queue that the server does not know is looked for on the network
    // too, by libcups on a connection of its own with limits of its own: the
    // server is first asked something on this one, so that a silent server
    // is found here.
    if (!name_.empty()) {
        exchange.begin();
        cups.delete_ipp(cups.do_request(http, cups.new_request(IPP_OP_CUPS_GET_DEFAULT), "/"));
    }
    if (!exchange.timed_out) {
        exchange.begin();
        dest = cups.get_named_dest(http, name_.empty() ? nullptr : name_.c_str(), nullptr);
    }
    if (exchange.timed_out) {
        error = silent();
    } else if (!dest) {
        error = (name_.empty() ? "there is no default printer" : "there is no printer " + name_) + " on the CUPS server " +
                server;
        if (cups.last_error() > IPP_STATUS_OK_EVENTS_COMPLETE) error += std::string(" (") + cups.last_error_string() + ")";
    } else {
        exchange.begin();
        job = cups.print_file(http, dest->name, pdf_path.c_str(), title.c_str(), dest->num_options, dest->options);
        if (job == 0)
            error = exchange.timed_out ? silent()
                                       : std::string(dest->name) + " on the CUPS server " + server +
                                             " refused the job: " + cups.last_error_string();
    }
    if (dest) cups.free_dests(1, dest);
    cups.close(http);
    return job;
}

}  // namespace devices::printer
