// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's notices when their thread cannot be had: Kibo starts
// without them, as on a desktop with no session bus. (The notices
// themselves are tried on a private bus by window_desktop_test.sh.)
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "host/notices/desktop_notices.h"

namespace host::notices {
namespace {

TEST(DesktopNotices, NoThreadForThemIsNoNotices) {
    const auto without_threads = [] {
        // A bus is named, so that only the thread stands in the way.
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kibo-test-bus", 1);
        if (::geteuid() == 0) {  // the process limit binds only an unprivileged user
            constexpr uid_t NOBODY = 65534;
            if (::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0) std::_Exit(3);
        }
        const rlimit none{0, 0};
        if (::setrlimit(RLIMIT_NPROC, &none) != 0) std::_Exit(4);
        const bool none_opened = DesktopNotices::open("kibo") == nullptr;
        std::fprintf(stderr, "no notices %d\n", none_opened);
        std::_Exit(none_opened ? 0 : 1);
    };
    EXPECT_EXIT(without_threads(), ::testing::ExitedWithCode(0), "no notices 1");
}

}  // namespace
}  // namespace host::notices
