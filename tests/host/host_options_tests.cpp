// SPDX-License-Identifier: GPL-3.0-or-later
// The host options: kibo.conf's lines, and the command line and the file
// read through one table (the command line winning, each fault of the file
// naming its line).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config_file.h"
#include "message_line.h"
#include "options.h"
#include "support/run_kibo.h"

namespace app {
namespace {

using kibo::testing::TempDir;

// The parser is tried alone here, before the option table sees anything, so names and values come
// back as plain text and nothing is checked for meaning or range.
TEST(ConfigText, SettingsCommentsAndQuotes) {
    const ConfigText c = read_config_text(
        "\xEF\xBB\xBF# the classroom\n"
        "\n"
        "  dir = /home/ana/My Stories  \n"
        "kiosk=true   # for the children\r\n"
        "printer = cups:Room#2\n"
        "\t# indented comment\n"
        "open-prints = \"a \\\"quoted\\\" # value\" # and a comment\n"
        "scale =\n",
        kibo::HOST_TEXTS);
    ASSERT_EQ("", c.error);
    const std::vector<std::vector<std::string>> expected = {
        {"3", "dir", "/home/ana/My Stories"},
        {"4", "kiosk", "true"},
        {"5", "printer", "cups:Room#2"},
        {"7", "open-prints", "a \"quoted\" # value"},
        {"8", "scale", ""},
    };
    // This has to be an ASSERT: the loop below indexes c.settings by the size of expected and
    // would read past the end of a shorter result.
    ASSERT_EQ(expected.size(), c.settings.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i][0], std::to_string(c.settings[i].line));
        EXPECT_EQ(expected[i][1], c.settings[i].name);
        EXPECT_EQ(expected[i][2], c.settings[i].value);
    }
}

TEST(ConfigText, ALineNotUnderstoodIsNamedByItsNumber) {
    struct Case {
        const char* text;
        int line;
        const char* error;
    };
    // Names may not be empty, begin with a dash or hold a space, and section headers are not part
    // of the format. The literal "/a\x01" "b" is in two pieces because a hex escape would
    // otherwise take the b as another digit. For a name set twice, the fault is placed on the
    // second line (3) and its text points back to the first (1).
    const Case cases[] = {
        {"mute = true\nkiosk\n", 2, "not a 'name = value' line"},
        {"[kibo]\nmute = true\n", 1, "not a 'name = value' line"},
        {"= true\n", 1, "not a 'name = value' line"},
        {"-mute = true\n", 1, "not a 'name = value' line"},
        {"full screen = true\n", 1, "not a 'name = value' line"},
        {"# ok\ndir = \"/open\n", 2, "the quote is not closed"},
        {"dir = \"/a\" b\n", 1, "only a comment can follow the closing quote"},
        {"dir = /a\x01" "b\n", 1, "a control character in the line"},
        {"mute = true\n\nmute = false\n", 3, "mute is set already, on line 1"},
    };
    for (const auto& c : cases) {
        const ConfigText r = read_config_text(c.text, kibo::HOST_TEXTS);
        EXPECT_EQ(c.line, r.error_line) << c.text;
        EXPECT_EQ(c.error, r.error) << c.text;
        EXPECT_TRUE(r.settings.empty()) << c.text;
    }
}

// The arguments are the home, the config home, the state home and the list of config folders; null
// stands for one that is not set. A trailing slash is dropped, and a relative path counts as not
// set, so "config" gives way to the home's own .config.
TEST(UserEnvironment, OnlyFullPathsCount) {
    const UserEnvironment set = UserEnvironment::from_values("/home/ana/", "/etc/ana-config");
    EXPECT_EQ("/home/ana", set.home);
    EXPECT_EQ("/etc/ana-config", set.config_home);
    const UserEnvironment relative = UserEnvironment::from_values("/home/ana", "config");
    EXPECT_EQ("/home/ana/.config", relative.config_home);
    EXPECT_EQ("/home/ana/.local/state", relative.state_home);
    EXPECT_EQ("/var/state/ana", UserEnvironment::from_values("/home/ana", nullptr, "/var/state/ana/").state_home);
    EXPECT_EQ("/home/ana/.local/state", UserEnvironment::from_values("/home/ana", nullptr, "state").state_home);
    const UserEnvironment none = UserEnvironment::from_values("", "");
    EXPECT_EQ("", none.home);
    EXPECT_EQ("", none.config_home);
    EXPECT_EQ("", none.state_home);
    // With neither a home nor a config home the path is empty rather than
    // "/.config/kibo/kibo.conf", so a missing home never turns into a path at the root.
    EXPECT_EQ("", default_config_path(none));
    EXPECT_EQ("/home/ana/.config/kibo/kibo.conf", default_config_path(relative));
}

// A home with a config home in it, and the options read as main() reads them.
// The computer's settings folders are two of the home's own ("etc1" and
// "etc2", the first the more important), so that no test reads /etc/xdg.
class OptionsTest : public ::testing::Test {
protected:
    // This must stay the first member: config_dirs and env are initialised from it, and members
    // are initialised in the order they are declared.
    TempDir home;
    std::string config_dirs = home.file("etc1") + ":" + home.file("etc2");
    UserEnvironment env = UserEnvironment::from_values(home.path().c_str(), nullptr, nullptr, config_dirs.c_str());
    Options o;

    // Creates the folders on the way, so a test can put a file at any path under the home. Tests
    // call it again with the same path to replace the text.
    void config(const std::string& text, const std::string& path = ".config/kibo/kibo.conf") {
        std::filesystem::create_directories(std::filesystem::path(home.file(path)).parent_path());
        home.write(path, text);
    }
    // The arguments are taken by value because the program's name goes in front of them. argv
    // points into those strings, so it is filled only after the insert, which may move them, and
    // args lives until read_options returns.
    OptionsOutcome read(std::vector<std::string> args) {
        args.insert(args.begin(), "kibo");
        std::vector<const char*> argv;
        for (const auto& a : args) argv.push_back(a.c_str());
        // Starts from the defaults each time, so a value left by an earlier read in the same test
        // cannot pass for one of this read.
        o = Options{};
        return read_options(int(argv.size()), argv.data(), {"kibo", "0.1.0", &kibo::HOST_TEXTS}, env, o);
    }
    // An EXPECT and not an ASSERT, since ASSERT can only be used in a function returning void. The
    // text is returned even when the kind is wrong, so the caller's comparison shows what came
    // back.
    std::string fault(std::vector<std::string> args) {
        const OptionsOutcome r = read(std::move(args));
        EXPECT_EQ(OptionsOutcome::Fault, r.kind);
        return r.text;
    }
    // The start of a fault in the user's file: full path, line number, then a space before the
    // message. Options::where uses the same form with the option's name after it.
    std::string conf(int line) const { return home.file(".config/kibo/kibo.conf") + ":" + std::to_string(line) + ": "; }
    std::string system_conf(int line, const char* dir = "etc2") const {
        return home.file(std::string(dir) + "/kibo/kibo.conf") + ":" + std::to_string(line) + ": ";
    }
};

TEST_F(OptionsTest, TheFileSetsWhatTheCommandLineLeavesAndTheCommandLineWins) {
    config("dir = ~/Stories\nmute = true\nscale = 4\nprinter = pdf:~/Prints\npaper = a4\nkiosk = true\nfullscreen = false\n");
    ASSERT_EQ(OptionsOutcome::Run, read({}).kind);
    EXPECT_EQ(home.file("Stories"), o.dir);
    EXPECT_EQ("pdf:" + home.file("Prints"), o.printer);
    EXPECT_TRUE(o.window.mute);
    EXPECT_TRUE(o.window.kiosk);
    // The kiosk setting does not switch the fullscreen option on; each keeps the value it was
    // given.
    EXPECT_FALSE(o.window.fullscreen);
    EXPECT_EQ(4, o.window.scale);
    EXPECT_EQ(devices::printer::Paper::A4, o.paper);
    EXPECT_EQ(conf(1) + "dir", o.where("dir"));

    ASSERT_EQ(OptionsOutcome::Run,
              read({"--dir", "/tmp", "--mute=false", "--scale=2", "--printer", "none", "--paper", "letter", "--kiosk=false"})
                  .kind);
    EXPECT_EQ("/tmp", o.dir);
    EXPECT_EQ("none", o.printer);
    EXPECT_FALSE(o.window.mute);
    EXPECT_FALSE(o.window.kiosk);
    EXPECT_EQ(2, o.window.scale);
    EXPECT_EQ(devices::printer::Paper::Letter, o.paper);
    EXPECT_EQ("--dir", o.where("dir"));
    // A value the command line overrides is not even checked.
    config("scale = 0\n");
    EXPECT_EQ(OptionsOutcome::Run, read({"--scale", "5"}).kind);
}

TEST_F(OptionsTest, TheFilesValuesMeetTheSameChecksAndNameTheirLine) {
    struct Case {
        const char* text;
        std::string fault;
    };
    // The wording is that of the command line's faults, but the name has no dashes and the file
    // and line stand in front. The last case is a fault of the parser, not of a value, and is
    // reported in the same form.
    const Case cases[] = {
        {"# kibo\nscale = 17\n", conf(2) + "scale needs a number from 1 to 16"},
        {"paper = legal\n", conf(1) + "paper needs letter or a4"},
        {"mute = yes please\n", conf(1) + "mute needs true or false"},
        {"mute =\n", conf(1) + "mute needs a value"},
        {"colour = red\n", conf(1) + "unknown setting 'colour' (see --help)"},
        {"headless = true\n", conf(1) + "headless is for the command line only"},
        {"config = /etc/other.conf\n", conf(1) + "config is for the command line only"},
        {"help = true\n", conf(1) + "help is for the command line only"},
        {"dir = Stories\n", conf(1) + "dir needs a full path (/... or ~/...)"},
        {"printer = raw:out.prn\n", conf(1) + "printer needs a full path (/... or ~/...)"},
        {"mute = true\nkiosk\n", conf(2) + "not a 'name = value' line"},
    };
    for (const auto& c : cases) {
        config(c.text);
        EXPECT_EQ(c.fault, fault({})) << c.text;
    }
    // A relative path on the command line is the shell's business.
    config("");
    // The file is emptied first, because the last case's broken line would otherwise be the fault
    // reported. The same "Stories" was refused above when it came from the file.
    EXPECT_EQ(OptionsOutcome::Run, read({"--dir", "Stories"}).kind);
}

TEST_F(OptionsTest, WhichFileIsRead) {
    config("scale = 0\n");
    // Shows first that this file is a fault when read. The headless run that follows can then
    // succeed only if the file was left alone.
    EXPECT_EQ(conf(1) + "scale needs a number from 1 to 16", fault({}));
    // Headless runs read the user's file only when it is named.
    EXPECT_EQ(OptionsOutcome::Run, read({"--headless", "--script", "s"}).kind);
    EXPECT_EQ(conf(1) + "scale needs a number from 1 to 16",
              fault({"--headless", "--script", "s", "--config", home.file(".config/kibo/kibo.conf")}));
    // XDG_CONFIG_HOME, when set, is where the file is.
    config("scale = 16\n", "xdg/kibo/kibo.conf");
    const std::string xdg = home.file("xdg");
    env = UserEnvironment::from_values(home.path().c_str(), xdg.c_str(), nullptr, config_dirs.c_str());
    // The file under .config still holds "scale = 0", so this run succeeds only if the xdg file is
    // read in its place and not in addition. 16 is also the highest scale accepted.
    ASSERT_EQ(OptionsOutcome::Run, read({}).kind);
    EXPECT_EQ(16, o.window.scale);
    // No file is fine; a named one that is not there, or not a file, is not.
    env = UserEnvironment::from_values(home.file("nobody").c_str(), nullptr);
    EXPECT_EQ(OptionsOutcome::Run, read({}).kind);
    EXPECT_EQ("--config " + home.file("none") + ": cannot read it: no such file", fault({"--config", home.file("none")}));
    EXPECT_EQ("--config " + home.path() + ": a folder, not a settings file", fault({"--config", home.path()}));
    env = UserEnvironment::from_values(nullptr, nullptr);
    EXPECT_EQ(OptionsOutcome::Run, read({}).kind);
}

TEST_F(OptionsTest, TheComputersFileComesFirstAndTheUsersWins) {
    // The first settings folder has none; the second has the lab's settings.
    config("dir = /srv/lab\nkiosk = true\nscale = 2\npaper = a4\nprinter = cups:Lab\n", "etc2/kibo/kibo.conf");
    config("scale = 4\nkiosk = false\n# the family's own printer\nprinter = pdf:~/Prints\n");
    // The files are merged setting by setting: dir and paper are set only in the lab's file and
    // stay, while scale goes from 2 to 4 and kiosk from true to false.
    ASSERT_EQ(OptionsOutcome::Run, read({}).kind);
    EXPECT_EQ("/srv/lab", o.dir);
    EXPECT_EQ(devices::printer::Paper::A4, o.paper);
    EXPECT_FALSE(o.window.kiosk);
    EXPECT_EQ(4, o.window.scale);
    EXPECT_EQ("pdf:" + home.file("Prints"), o.printer);
    EXPECT_EQ(system_conf(1) + "dir", o.where("dir"));
    EXPECT_EQ(conf(1) + "scale", o.where("scale"));
    // The command line wins over both; --config replaces the user's file only.
    config("scale = 3\n", "named.conf");
    ASSERT_EQ(OptionsOutcome::Run, read({"--kiosk", "--config", home.file("named.conf")}).kind);
    EXPECT_TRUE(o.window.kiosk);
    EXPECT_EQ(3, o.window.scale);
    // The family's printer was in the file that --config replaced, so the lab's shows through
    // again.
    EXPECT_EQ("cups:Lab", o.printer);
    // A fault of the computer's file names it.
    config("mute = true\nscale = 0\n", "etc2/kibo/kibo.conf");
    // The user's file still sets scale to 4, yet the computer's 0 is a fault: being overridden by
    // the user's file does not spare a value its check, as being overridden on the command line
    // does.
    EXPECT_EQ(system_conf(2) + "scale needs a number from 1 to 16", fault({}));
    // A folder stands where the file should be. That is a fault, with no line number to give, and
    // the search does not move on to etc2.
    std::filesystem::create_directories(home.file("etc1/kibo/kibo.conf"));
    EXPECT_EQ(home.file("etc1/kibo/kibo.conf") + ": a folder, not a settings file", fault({}));
    // Only the most important one there is read.
    std::filesystem::remove(home.file("etc1/kibo/kibo.conf"));
    config("scale = 7\n", "etc1/kibo/kibo.conf");
    // etc2 still holds "scale = 0", so success here shows that it is not read once etc1 has a
    // file. The user's 4 hides etc1's 7 until the user's file is removed below.
    ASSERT_EQ(OptionsOutcome::Run, read({}).kind);
    EXPECT_EQ(4, o.window.scale);
    EXPECT_EQ("", o.dir);
    std::filesystem::remove(home.file(".config/kibo/kibo.conf"));
    ASSERT_EQ(OptionsOutcome::Run, read({}).kind);
    EXPECT_EQ(7, o.window.scale);
    // Headless runs read neither.
    config("scale = 0\n", "etc1/kibo/kibo.conf");
    // The user's file is gone by now, so only the computer's "scale = 0" could make this run fail.
    EXPECT_EQ(OptionsOutcome::Run, read({"--headless", "--script", "s"}).kind);
    // XDG_CONFIG_DIRS is a list of full paths, else /etc/xdg.
    EXPECT_EQ((std::vector<std::string>{"/etc/lab", "/opt/xdg"}),
              UserEnvironment::from_values("/h", nullptr, nullptr, "/etc/lab/:relative::/opt/xdg").config_dirs);
    // An empty list counts the same as one that is not set. In the list above, the empty and
    // relative entries are dropped and the order of the others is kept.
    EXPECT_EQ(std::vector<std::string>{"/etc/xdg"}, UserEnvironment::from_values("/h", nullptr, nullptr, "").config_dirs);
    EXPECT_EQ(std::vector<std::string>{"/etc/xdg/kibo/kibo.conf"},
              system_config_paths(UserEnvironment::from_values("/h", nullptr)));
}

TEST_F(OptionsTest, TheCommandLinesFaults) {
    // No settings file is written in this test, so each fault comes from the arguments alone. A
    // bare file name is refused like an unknown option. --headless and --script each need the
    // other, and 1573040 is one past the last tick accepted.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--colour"}, "unknown option --colour (see --help)"},
        {{"story.kbo"}, "unknown option story.kbo (see --help)"},
        {{"--dir"}, "--dir needs a value"},
        {{"--scale", "0"}, "--scale needs a number from 1 to 16"},
        {{"--scale", "two"}, "--scale needs a number from 1 to 16"},
        {{"--paper", "legal"}, "--paper needs letter or a4"},
        {{"--mute=loud"}, "--mute needs true or false"},
        {{"--headless"}, "--headless needs --script FILE"},
        {{"--script", "s"}, "--script goes with --headless"},
        {{"--start-ticks", "5"}, "--start-ticks goes with --headless"},
        {{"--headless", "--script", "s", "--start-ticks", "1573040"}, "--start-ticks needs a tick of the day (0 to 1573039)"},
    };
    for (const auto& [args, message] : cases) EXPECT_EQ(message, fault(args)) << args.front();
    // The last of an option given twice counts, as before.
    ASSERT_EQ(OptionsOutcome::Run, read({"--dir", "a", "--dir=b"}).kind);
    // In a settings file, by contrast, setting a name a second time is a fault.
    EXPECT_EQ("b", o.dir);
}

// A print's viewer would open over the kiosk, and a child could leave Kibo
// through it: the two are refused together, wherever each was given.
TEST_F(OptionsTest, TheKioskRefusesToOpenPrints) {
    // The sentence is the same wherever the two were set. For each one that came from a file, its
    // place is added in brackets; one given on the command line adds nothing.
    const std::string refused = "--open-prints cannot go with --kiosk: each print's viewer would open over the kiosk";
    EXPECT_EQ(refused, fault({"--kiosk", "--open-prints"}));
    config("# the classroom\nkiosk = true\n");
    EXPECT_EQ(refused + " (" + conf(2) + "kiosk)", fault({"--open-prints"}));
    config("open-prints = true\n");
    EXPECT_EQ(refused + " (" + conf(1) + "open-prints)", fault({"--kiosk"}));
    // Either one turned off on the command line lets the other be.
    EXPECT_EQ(OptionsOutcome::Run, read({"--kiosk", "--open-prints=false"}).kind);
    config("kiosk = true\nopen-prints = true\n");
    EXPECT_EQ(refused + " (" + conf(2) + "open-prints) (" + conf(1) + "kiosk)", fault({}));
    EXPECT_EQ(OptionsOutcome::Run, read({"--kiosk=false"}).kind);
}

TEST_F(OptionsTest, HelpAndVersionComeFromTheTable) {
    // Help and version end as Done, with the text handed back in the outcome for the caller to
    // print.
    const OptionsOutcome help = read({"--help"});
    ASSERT_EQ(OptionsOutcome::Done, help.kind);
    // Looks for each option by itself, so the layout and the descriptions can change without
    // breaking the test.
    for (const char* option : {"--dir DIR", "--printer PRINTER", "--paper letter|a4", "--open-prints", "--mute",
                               "--scale N", "--fullscreen", "--kiosk", "--config FILE", "--headless", "--script FILE",
                               "--start-ticks N", "-h,--help", "--version"})
        EXPECT_NE(std::string::npos, help.text.find(option)) << option;
    EXPECT_TRUE(help.text.find("usage: kibo") != std::string::npos);
    const OptionsOutcome version = read({"--version"});
    EXPECT_EQ(OptionsOutcome::Done, version.kind);
    EXPECT_EQ("kibo 0.1.0\n", version.text);
}

// A message names what it is given as it stands, but for control codes.
TEST(MessageLine, ControlCharactersAreEscapedAndTheRestKept) {
    // The text is a std::string because one case holds a zero byte, which would end a C string
    // early.
    struct Case {
        std::string text;
        std::string line;
    };
    // The third case gives its length, 6, so that the zero byte is kept: escape, [, 2, J, 7F and
    // 00. Newline, return and tab get their short forms and other control codes \x with two hex
    // digits. UTF-8 bytes pass unchanged, and so does a backslash, so the line cannot always be
    // turned back into the exact text.
    for (const Case& c : std::vector<Case>{{"/home/ana/Mis cuentos", "/home/ana/Mis cuentos"},
                                           {"a\nb\rc\td", "a\\nb\\rc\\td"},
                                           {std::string("\x1B[2J\x7F\0", 6), "\\x1B[2J\\x7F\\x00"},
                                           {"ni\xC3\xB1" "a \\ back", "ni\xC3\xB1" "a \\ back"}})
        EXPECT_EQ(c.line, one_line(c.text)) << c.text;
}

}  // namespace
}  // namespace app
