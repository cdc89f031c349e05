// SPDX-License-Identifier: GPL-3.0-or-later
// The script language: each command, the key names, comments, and faults
// reported with their line.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "fuzz/script_parser_target.h"
#include "host/headless/script.h"

namespace host::headless {
namespace {

// Parses a text that must hold exactly one command. The checks are EXPECT ones because gtest's
// ASSERT macros need a function returning void; after a failure the caller gets a default Command,
// so an empty list is never indexed.
Command only_command(const std::string& text) {
    const ParseResult r = parse_script(text);
    EXPECT_TRUE(r.ok) << r.error_line << ": " << r.error;
    EXPECT_EQ(1u, r.script.commands.size());
    return r.script.commands.empty() ? Command{} : r.script.commands[0];
}

TEST(ScriptTest, KeyNamesGiveTheirSetOneScanCodes) {
    struct Case {
        const char* name;
        KeyStroke stroke;
    };
    // A stroke is the scan code, whether it is an enhanced key, and the modifiers held with it.
    // The flag alone separates the arrows from the pad: Up and KP8 are both 0x48. Letters and
    // modifiers are tried in both cases.
    const Case cases[] = {
        {"a", {0x1E, false, 0}},          {"Z", {0x2C, false, 0}},          {"0", {0x0B, false, 0}},
        {"9", {0x0A, false, 0}},          {"Space", {0x39, false, 0}},      {"Enter", {0x1C, false, 0}},
        {"esc", {0x01, false, 0}},        {"Backspace", {0x0E, false, 0}},  {"Tab", {0x0F, false, 0}},
        {"Up", {0x48, true, 0}},          {"Down", {0x50, true, 0}},        {"Left", {0x4B, true, 0}},
        {"Right", {0x4D, true, 0}},       {"Ins", {0x52, true, 0}},         {"Del", {0x53, true, 0}},
        {"Home", {0x47, true, 0}},        {"End", {0x4F, true, 0}},         {"PgUp", {0x49, true, 0}},
        {"PgDn", {0x51, true, 0}},        {"F1", {0x3B, false, 0}},         {"F10", {0x44, false, 0}},
        {"F11", {0x57, false, 0}},        {"F12", {0x58, false, 0}},        {"NumLock", {0x45, false, 0}},
        {"KP0", {0x52, false, 0}},        {"KP1", {0x4F, false, 0}},        {"KP2", {0x50, false, 0}},
        {"KP3", {0x51, false, 0}},        {"KP4", {0x4B, false, 0}},        {"KP5", {0x4C, false, 0}},
        {"KP6", {0x4D, false, 0}},        {"KP7", {0x47, false, 0}},        {"KP8", {0x48, false, 0}},
        {"KP9", {0x49, false, 0}},        {"KPDot", {0x53, false, 0}},      {"KPEnter", {0x1C, true, 0}},
        {"Shift+a", {0x1E, false, MOD_SHIFT}}, {"Ctrl+Backspace", {0x0E, false, MOD_CTRL}},
        {"Alt+F4", {0x3E, false, MOD_ALT}},    {"Ctrl+Alt+Del", {0x53, true, MOD_CTRL | MOD_ALT}},
        {"shift+KP8", {0x48, false, MOD_SHIFT}},
    };
    for (const Case& c : cases) {
        const auto stroke = parse_key_name(c.name);
        ASSERT_TRUE(stroke.has_value()) << c.name;
        EXPECT_EQ(c.stroke, *stroke) << c.name;
    }
    // Modifiers come first and a key must follow them: "Shift+" has no key, and "Up+Shift" has
    // them the wrong way round.
    for (const char* bad : {"", "F13", "KP10", "Shift+", "Shift+Shift+", "Up+Shift", "aa"})
        EXPECT_FALSE(parse_key_name(bad).has_value()) << bad;
}

TEST(ScriptTest, EachCommandWithItsArguments) {
    Command key = only_command("key Up Up Enter");
    EXPECT_EQ(CommandKind::KEY, key.kind);
    // Fatal, because keys[2] is read next. One line may name several keys, and a key named twice
    // is kept twice.
    ASSERT_EQ(3u, key.keys.size());
    EXPECT_EQ((KeyStroke{0x1C, false, 0}), key.keys[2]);

    // The text runs to the end of the line, with its double blank and its '#', where the other
    // commands take '#' as the start of a comment.
    Command type = only_command("type Hello world  # not a comment");
    EXPECT_EQ(CommandKind::TYPE, type.kind);
    EXPECT_EQ(std::string("Hello world  # not a comment"), std::string(type.characters.begin(), type.characters.end()));

    // A modifier by itself is a key here, so a script can hold it down over several commands.
    EXPECT_EQ(CommandKind::PRESS, only_command("press Shift").kind);
    EXPECT_EQ(CommandKind::RELEASE, only_command("release KP8").kind);
    Command wait = only_command("wait 91");
    EXPECT_EQ(CommandKind::WAIT, wait.kind);
    EXPECT_EQ(91u, wait.ticks);
    // A blank inside the file name belongs to it; those before the comment do not.
    Command shot = only_command("screenshot out/menu 1.png   # the menu");
    EXPECT_EQ(CommandKind::SCREENSHOT, shot.kind);
    EXPECT_EQ("out/menu 1.png", shot.path);
    EXPECT_EQ(CommandKind::SCREEN, only_command("  screen").kind);
    EXPECT_EQ(CommandKind::SOUNDS, only_command("sounds # what played").kind);
    // The carriage return of a CRLF line end is not an argument, or "close" would be refused.
    EXPECT_EQ(CommandKind::CLOSE, only_command("close\r").kind);
}

TEST(ScriptTest, TypeTakesUtf8AsCodePage437AndKeepsItsBlanks) {
    // The first blank ends the word "type" and the second is typed. The blank before the carriage
    // return is typed too, and the return is dropped, which leaves six characters.
    const Command c = only_command("type  ñ é¿ \r");
    const std::vector<uint8_t> expected{' ', 0xA4, ' ', 0x82, 0xA8, ' '};
    EXPECT_EQ(expected, c.characters);
    // A capital with an accent that code page 437 lacks is typed as its letter.
    const std::vector<uint8_t> esta{'E', 'S', 'T', 'A', ' ', 0x90};
    // \xC3\x81 is Á, which falls back to 'A', while \xC3\x89 is É, which the code page has as 0x90
    // and which keeps its accent.
    EXPECT_EQ(esta, only_command("type EST\xC3\x81 \xC3\x89").characters);
    // Blanks alone are text too: the first one only ends the word.
    const std::pair<const char*, std::vector<uint8_t>> blanks[] = {
        {"type  ", {' '}}, {"type   \r", {' ', ' '}}, {"type\t ", {' '}}, {"  type  \n", {' '}}};
    // Three blanks give two typed ones, a tab can end the word just as well, and blanks before the
    // word do not count.
    for (const auto& [line, typed] : blanks) EXPECT_EQ(typed, only_command(line).characters) << line;
}

TEST(ScriptTest, CommentsAndBlankLinesAreSkippedAndLinesAreCounted) {
    const ParseResult r = parse_script("# a script\n\n   # indented comment\nkey a\n\t\nwait 3 # three ticks\nscreen");
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(3u, r.script.commands.size());
    EXPECT_EQ(4, r.script.commands[0].line);
    EXPECT_EQ(6, r.script.commands[1].line);
    EXPECT_EQ(3u, r.script.commands[1].ticks);
    EXPECT_EQ(7, r.script.commands[2].line);
}

TEST(ScriptTest, FaultsNameTheirLine) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    // The messages are compared whole. 99999999999 does not fit in 32 bits and is refused as no
    // number at all, while 11011281 is a valid number, one more than seven days of 1573040 ticks.
    // A lone \xC3 is a UTF-8 sequence cut short, whereas the euro sign is well formed and merely
    // has no character to become. The last command has 43 characters and is quoted with its first
    // 40, so a message stays short whatever the script holds.
    const Case cases[] = {
        {"key a\njump\n", 2, "unknown command 'jump'"},
        {"key\n", 1, "'key' needs a key name"},
        {"\n\nkey a Foo\n", 3, "unknown key 'Foo'"},
        {"press a b\n", 1, "'press' takes one key name"},
        {"release\n", 1, "'release' needs a key name"},
        {"wait\n", 1, "'wait' needs a number of ticks"},
        {"wait -3\n", 1, "'wait' needs a number of ticks"},
        {"wait 12x\n", 1, "'wait' needs a number of ticks"},
        {"wait 99999999999\n", 1, "'wait' needs a number of ticks"},
        {"wait 11011281\n", 1, "'wait' is longer than a week"},
        {"screen now\n", 1, "'screen' takes nothing after it"},
        {"screenshot\n", 1, "'screenshot' needs a file name"},
        {"type\n", 1, "'type' needs text"},
        {"type \r\n", 1, "'type' needs text"},
        {"key a\ntype \xC3\n", 2, "the text is not valid UTF-8"},
        {"type \xE2\x82\xAC\n", 1, "U+20AC has no code page 437 character"},
        {"0123456789012345678901234567890123456789ABC\n", 1,
         "unknown command '0123456789012345678901234567890123456789...'"},
    };
    for (const Case& c : cases) {
        const ParseResult r = parse_script(c.text);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_EQ(c.line, r.error_line) << c.text;
        EXPECT_EQ(c.message, r.error) << c.text;
        // A fault leaves no commands at all, not even the good ones before it: "key a" precedes
        // "jump" in the first case. A script is thus taken whole or not at all.
        EXPECT_TRUE(r.script.commands.empty());
    }
}

// The parser reads outside data: whatever bytes come, the checks of the fuzz
// target hold (tests/fuzz runs them under libFuzzer where clang has it).
TEST(ScriptTest, RandomBytesNeverBreakTheParser) {
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(2024);
    // Picked from one character at a time, not by words. The bytes of é are drawn separately too,
    // so whole and broken UTF-8 both turn up.
    const std::string alphabet = "key type press release wait screen sounds close screenshot Up a 1 # \n\t+\xC3\xA9\xFF";
    int accepted = 0;
    for (int round = 0; round < 5000; ++round) {
        std::string text;
        // From 0 to 79 characters; about one in four is any byte at all, zero included, and the
        // rest come from the alphabet.
        const int length = int(random() % 80);
        for (int i = 0; i < length; ++i)
            text += random() % 4 == 0 ? char(random() % 256) : alphabet[random() % alphabet.size()];
        // Null when all the checks hold, otherwise the text of the one that failed. The length
        // goes along because a zero byte may stand inside the text.
        const char* fault = kibo::fuzz::script_parser_fault(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        ASSERT_EQ(nullptr, fault) << fault << " for: " << text;
        accepted += parse_script(text).ok ? 1 : 0;
    }
    // Guards the test itself: if nearly every text were refused, little but the fault paths would
    // be tried. Empty texts come up in about one round of 80, some 62 in all, so they cannot reach
    // this number alone.
    EXPECT_GT(accepted, 100);  // the inputs reach past the first fault often enough
}

}  // namespace
}  // namespace host::headless
