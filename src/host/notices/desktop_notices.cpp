// SPDX-License-Identifier: GPL-3.0-or-later
// The notices' thread runs a GLib main loop of its own context, which
// libnotify's calls and the service's answers (an action clicked, a notice
// closed) go through. Everything of libnotify stays on that thread; others
// only queue a notice and wake the loop.
#include "host/notices/desktop_notices.h"

#include <libnotify/notify.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace host::notices {

struct DesktopNotices::State {
    std::string program;
    GMainContext* context = nullptr;
    GMainLoop* loop = nullptr;

    std::mutex lock;
    std::condition_variable changed;
    std::deque<Notice> queue;  // shown by the thread, in order
    bool finishing = false;
    bool done = false;  // the thread has let go of everything

    // The thread's own.
    bool unreachable = false;  // the service could not be reached: no more tries
    int markup = -1;           // whether the service reads a body as markup; -1 not asked yet
};

namespace {

using State = DesktopNotices::State;

// What an action needs after the notice was shown.
struct OpenAction {
    std::string path;
};

void open_file(NotifyNotification*, char*, gpointer data) {
    const auto* action = static_cast<const OpenAction*>(data);
    // As --open-prints does: the desktop's viewer, started with an argument
    // vector and never waited for (GLib reaps it).
    gchar* argv[] = {const_cast<gchar*>("xdg-open"), const_cast<gchar*>(action->path.c_str()), nullptr};
    g_spawn_async(nullptr, argv, nullptr,
                  GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL), nullptr,
                  nullptr, nullptr, nullptr);
}

void free_action(gpointer data) { delete static_cast<OpenAction*>(data); }

// A notice with an action is kept until the service closes it, so that the
// action can still come.
void on_closed(NotifyNotification* notification, gpointer) { g_object_unref(notification); }

gint same_text(gconstpointer a, gconstpointer b) {
    return g_strcmp0(static_cast<const char*>(a), static_cast<const char*>(b));
}

// A service that reads the body as markup would take a & or < of a file's
// name for its own.
std::string body_for(State& s, const std::string& body) {
    if (s.markup < 0) {
        GList* caps = notify_get_server_caps();
        s.markup = g_list_find_custom(caps, "body-markup", same_text) != nullptr;
        g_list_free_full(caps, g_free);
    }
    if (s.markup == 0) return body;
    gchar* escaped = g_markup_escape_text(body.c_str(), -1);
    std::string text = escaped;
    g_free(escaped);
    return text;
}

void show_one(State& s, const Notice& notice) {
    const std::string body = body_for(s, notice.body);
    NotifyNotification* n = notify_notification_new(notice.summary.c_str(), body.c_str(), s.program.c_str());
    notify_notification_set_hint(n, "desktop-entry", g_variant_new_string(s.program.c_str()));
    const bool action = !notice.open_path.empty();
    if (action) {
        // "default" is a click on the notice itself, where a service offers it.
        for (const char* id : {"default", "open"})
            notify_notification_add_action(n, id, notice.open_label.c_str(), open_file, new OpenAction{notice.open_path},
                                           free_action);
    }
    GError* error = nullptr;
    if (!notify_notification_show(n, &error)) {
        // No service, or one that refuses: the caller has said it on
        // standard error. Another try would only wait again.
        s.unreachable = true;
        g_clear_error(&error);
        g_object_unref(n);
        return;
    }
    if (action) g_signal_connect(n, "closed", G_CALLBACK(on_closed), nullptr);
    else g_object_unref(n);
}

gboolean show_queued(gpointer data) {
    auto& s = *static_cast<State*>(data);
    for (;;) {
        Notice notice;
        {
            std::lock_guard guard(s.lock);
            if (s.queue.empty()) break;
            notice = std::move(s.queue.front());
            s.queue.pop_front();
        }
        if (!s.unreachable) show_one(s, notice);
    }
    bool finishing = false;
    {
        std::lock_guard guard(s.lock);
        finishing = s.finishing;
    }
    if (finishing) g_main_loop_quit(s.loop);
    return G_SOURCE_REMOVE;
}

// Wakes the thread's loop to show what is queued (and to end, when finishing).
void wake(State& s) {
    GSource* source = g_idle_source_new();
    g_source_set_callback(source, show_queued, &s, nullptr);
    g_source_attach(source, s.context);
    g_source_unref(source);
}

void run(const std::shared_ptr<State>& state) {
    State& s = *state;
    g_main_context_push_thread_default(s.context);
    notify_init(s.program.c_str());
    g_main_loop_run(s.loop);
    notify_uninit();
    g_main_context_pop_thread_default(s.context);
    g_main_loop_unref(s.loop);
    g_main_context_unref(s.context);
    std::lock_guard guard(s.lock);
    s.done = true;
    s.changed.notify_all();
}

// A session bus that is there already: GLib would otherwise start one of
// its own (through the X display) just for a notice.
bool session_bus_known() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address != nullptr && address[0] != '\0') return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || runtime[0] != '/') return false;
    struct stat info {};
    return stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

}  // namespace

std::unique_ptr<DesktopNotices> DesktopNotices::open(const std::string& program) {
    if (!session_bus_known()) return nullptr;
    auto state = std::make_shared<State>();
    state->program = program;
    state->context = g_main_context_new();
    state->loop = g_main_loop_new(state->context, FALSE);
    // The thread holds the state too: one left behind at the end keeps it.
    try {
        std::thread(run, state).detach();
    } catch (const std::system_error&) {
        // No thread to be had (a limit on the user's processes): Kibo goes
        // on without notices, as where there is no bus, rather than end.
        g_main_loop_unref(state->loop);
        g_main_context_unref(state->context);
        return nullptr;
    }
    return std::unique_ptr<DesktopNotices>(new DesktopNotices(std::move(state)));
}

DesktopNotices::~DesktopNotices() { finish(FINISH_WAIT_MS); }

void DesktopNotices::show(Notice notice) {
    {
        std::lock_guard guard(state_->lock);
        if (state_->finishing) return;
        state_->queue.push_back(std::move(notice));
    }
    wake(*state_);
}

void DesktopNotices::finish(int wait_ms) {
    {
        std::lock_guard guard(state_->lock);
        if (state_->finishing) return;
        state_->finishing = true;
    }
    wake(*state_);
    std::unique_lock guard(state_->lock);
    state_->changed.wait_for(guard, std::chrono::milliseconds(wait_ms), [this] { return state_->done; });
}

}  // namespace host::notices
