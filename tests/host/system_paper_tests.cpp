// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's paper: libpaper's papersize file (its path set with
// PAPERCONF, as libpaper reads it) before the locale's LC_PAPER, each locale
// made by localedef in the test's own folder (LOCPATH), so that the table
// does not depend on the locales this computer has.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "support/run_kibo.h"
#include "system_paper.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace app {
namespace {

using devices::printer::Paper;
using kibo::testing::TempDir;

// The variables a case sets; the others are unset, and all are put back.
class Environment {
public:
    explicit Environment(const std::map<std::string, std::string>& values) {
        for (const char* name : {"PAPERCONF", "PAPERSIZE", "LC_ALL", "LC_PAPER", "LANG", "LOCPATH"}) {
            if (const char* old = std::getenv(name)) saved_[name] = old;
            else saved_[name] = std::nullopt;
            ::unsetenv(name);
        }
        for (const auto& [name, value] : values) ::setenv(name.c_str(), value.c_str(), 1);
    }
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

constexpr const char* LOCALE_SOURCES = "/usr/share/i18n/locales";

class SystemPaperTest : public ::testing::Test {
protected:
    // en_US and es_MX print on Letter, de_DE and es_ES on A4.
    static void SetUpTestSuite() {
        locales_ = new TempDir;
        for (const char* name : {"en_US", "es_MX", "de_DE", "es_ES"}) {
            const std::string command = "localedef -c -i " + std::string(name) + " -f UTF-8 " + locales_->file(name) +
                                        ".UTF-8 >/dev/null 2>&1";
            if (std::system(command.c_str()) != 0 || !std::filesystem::exists(locales_->file(name) + ".UTF-8/LC_PAPER"))
                made_ = false;
        }
    }
    static void TearDownTestSuite() {
        delete locales_;
        locales_ = nullptr;
    }
    void SetUp() override {
        if (!std::filesystem::is_directory(LOCALE_SOURCES))
            GTEST_SKIP() << "no locale sources in " << LOCALE_SOURCES << " (the locales package) to make the locales from";
        ASSERT_TRUE(made_) << "localedef could not make the locales the test needs";
    }

    static TempDir* locales_;
    static bool made_;
    TempDir files;
};

TempDir* SystemPaperTest::locales_ = nullptr;
bool SystemPaperTest::made_ = true;

TEST_F(SystemPaperTest, ThePapersizeFileFirstThenTheLocale) {
    struct Case {
        const char* papersize;  // the file's text; null: no file
        std::map<std::string, std::string> environment;
        std::optional<Paper> paper;
    };
    const Case cases[] = {
        // The file names the paper, whatever the locale says.
        {"a4\n", {{"LANG", "en_US.UTF-8"}}, Paper::A4},
        {"letter\n", {{"LANG", "de_DE.UTF-8"}}, Paper::Letter},
        {"# the office\n  A4  \n", {}, Paper::A4},
        // Other papers go by the nearer width: US sizes Letter, ISO sizes A4.
        {"legal\n", {{"LANG", "de_DE.UTF-8"}}, Paper::Letter},
        {"a5\n", {{"LANG", "en_US.UTF-8"}}, Paper::A4},
        // PAPERSIZE wins over the file, as libpaper has it.
        {"letter\n", {{"PAPERSIZE", "a4"}}, Paper::A4},
        // A file that names no paper libpaper knows, or none: the locale.
        {"gigantic\n", {{"LANG", "en_US.UTF-8"}}, Paper::Letter},
        {nullptr, {{"LANG", "de_DE.UTF-8"}}, Paper::A4},
        {nullptr, {{"LANG", "es_MX.UTF-8"}}, Paper::Letter},
        {nullptr, {{"LANG", "es_ES.UTF-8"}}, Paper::A4},
        // LC_ALL before LC_PAPER before LANG.
        {nullptr, {{"LANG", "en_US.UTF-8"}, {"LC_PAPER", "de_DE.UTF-8"}}, Paper::A4},
        {nullptr, {{"LC_ALL", "en_US.UTF-8"}, {"LC_PAPER", "de_DE.UTF-8"}}, Paper::Letter},
        // No place's locale, or one that is not installed: nothing is known.
        {nullptr, {{"LANG", "C.UTF-8"}}, std::nullopt},
        {nullptr, {{"LANG", "POSIX"}}, std::nullopt},
        {nullptr, {}, std::nullopt},
        {nullptr, {{"LANG", "xx_YY.UTF-8"}}, std::nullopt},
    };
    for (const Case& c : cases) {
        std::map<std::string, std::string> values = c.environment;
        values["LOCPATH"] = locales_->path();
        values["PAPERCONF"] = files.file("papersize");
        std::filesystem::remove(files.file("papersize"));
        if (c.papersize != nullptr) files.write("papersize", c.papersize);
        const Environment environment(values);
#if defined(__SANITIZE_ADDRESS__)
        // With LOCPATH set, the C library's newlocale keeps the list of its
        // folders for good; only tests set it.
        const __lsan::ScopedDisabler not_counted;
#endif
        const std::optional<Paper> paper = system_paper();
        std::string what = c.papersize != nullptr ? std::string("papersize '") + c.papersize + "'" : "no papersize";
        for (const auto& [name, value] : c.environment) what += ", " + name + "=" + value;
        EXPECT_EQ(c.paper, paper) << what;
    }
}

}  // namespace
}  // namespace app
