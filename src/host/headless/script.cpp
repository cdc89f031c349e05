// SPDX-License-Identifier: GPL-3.0-or-later
// The script parser: one command a line, faults reported with the line.
#include "host/headless/script.h"

#include <cctype>
#include <charconv>
#include <initializer_list>
#include <optional>

#include "host/utf8.h"
#include "pc/code_page_437.h"

namespace host::headless {
namespace {

// Splits the script at newlines and gives each line to a short-lived LineParser, which appends one
// command to the shared ParseResult, records a fault there, or leaves it alone for a blank or
// comment line. The line's first word picks the handler, and a handler checks its arguments before
// it calls add, so a faulty line leaves no half-built command. A fault clears ok, which ends the
// loop in parse_script, so the first fault is the one reported. '\r' counts as a blank, so a CRLF
// line ending is trimmed away like trailing spaces.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

// Messages are put together by appending (GCC 12 warns wrongly about
// operator+ chains of literals and strings in optimised builds).
std::string joined(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view p : parts) out.append(p);
    return out;
}

// A word of the script as a message shows it: a long one (a file that is no
// script at all) cut short rather than echoed whole.
std::string shown(std::string_view word) {
    constexpr size_t MOST_SHOWN = 40;
    // Counted in bytes: a word of 40 is shown whole, one of 41 becomes its first 40 and three
    // dots.
    if (word.size() <= MOST_SHOWN) return std::string(word);
    return joined({word.substr(0, MOST_SHOWN), "..."});
}

// The words are views into `s`, not copies, so they must not outlive the script text.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && is_blank(s[i])) ++i;
        size_t j = i;
        while (j < s.size() && !is_blank(s[j])) ++j;
        // Trailing blanks bring both indexes to the end of `s`; without this test they would add
        // an empty word.
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

class LineParser {
public:
    LineParser(ParseResult& result, int line) : result_(result), line_(line) {}

    void parse(std::string_view raw) {
        // `line` loses only its leading blanks and `body` loses both ends: `type` needs the
        // trailing blanks, the other commands must not see them.
        std::string_view line = raw;
        while (!line.empty() && is_blank(line.front())) line.remove_prefix(1);
        const std::string_view body = trim(line);
        if (body.empty() || body.front() == '#') return;
        const size_t end_of_word = body.find_first_of(" \t");
        const std::string_view word = body.substr(0, end_of_word);
        // The text of `type` is the rest of the untrimmed line after the one
        // blank that ends the word: blanks alone are text too.
        if (word == "type") {
            // `line` and `body` start at the same character, so this finds the blank that ends the
            // word. Only that one is skipped: "type  hi " gives " hi ", with a space at each end.
            const size_t blank = line.find_first_of(" \t");
            return parse_type(blank == std::string_view::npos ? "" : line.substr(blank + 1));
        }
        // A bare word has no position to cut at, and substr with npos would throw.
        std::string_view rest = end_of_word == std::string_view::npos ? "" : body.substr(end_of_word);
        // The cut comes before the trim, so that the blanks in front of a comment go too: "wait 5
        // # pause" leaves "5".
        if (const size_t hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
        rest = trim(rest);
        if (word == "key") return parse_keys(CommandKind::KEY, rest, false);
        if (word == "press") return parse_keys(CommandKind::PRESS, rest, true);
        if (word == "release") return parse_keys(CommandKind::RELEASE, rest, true);
        if (word == "wait") return parse_wait(rest);
        if (word == "screenshot") return parse_screenshot(rest);
        if (word == "screen") return parse_bare(CommandKind::SCREEN, word, rest);
        if (word == "sounds") return parse_bare(CommandKind::SOUNDS, word, rest);
        if (word == "close") return parse_bare(CommandKind::CLOSE, word, rest);
        if (word == "hide") return parse_bare(CommandKind::HIDE, word, rest);
        fail(joined({"unknown command '", shown(word), "'"}));
    }

private:
    ParseResult& result_;
    int line_;

    void fail(std::string message) {
        result_.ok = false;
        result_.error_line = line_;
        result_.error = std::move(message);
    }
    // The reference points into the commands vector and holds only until the next add, so callers
    // fill in their field at once.
    Command& add(CommandKind kind) {
        Command& c = result_.script.commands.emplace_back();
        c.kind = kind;
        c.line = line_;
        return c;
    }

    void parse_keys(CommandKind kind, std::string_view rest, bool exactly_one) {
        const auto names = words(rest);
        if (names.empty()) return fail(joined({"'", command_word(kind), "' needs a key name"}));
        if (exactly_one && names.size() > 1) return fail(joined({"'", command_word(kind), "' takes one key name"}));
        // Strokes are gathered here first, so an unknown third name adds nothing, and `key` with
        // three good names adds one command with three strokes.
        std::vector<KeyStroke> keys;
        for (std::string_view name : names) {
            const auto stroke = parse_key_name(name);
            if (!stroke) return fail(joined({"unknown key '", shown(name), "'"}));
            keys.push_back(*stroke);
        }
        add(kind).keys = std::move(keys);
    }

    void parse_type(std::string_view text) {
        // The line reaches here untrimmed, so the '\r' of a CRLF ending is still on it. Just one
        // is taken off, and spaces before it stay part of the text.
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        if (text.empty()) return fail("'type' needs text");
        std::vector<uint8_t> codes;
        while (!text.empty()) {
            // take_utf8 shortens `text` by the character it reads, which is what brings this loop
            // to its end.
            const auto cp = host::take_utf8(text);
            if (!cp) return fail("the text is not valid UTF-8");
            const uint8_t code = pc::typed_to_cp437(*cp);
            if (code == 0) return fail("U+" + hex(*cp) + " has no code page 437 character");
            codes.push_back(code);
        }
        add(CommandKind::TYPE).characters = std::move(codes);
    }

    void parse_wait(std::string_view rest) {
        uint32_t ticks = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), ticks);
        // from_chars skips no blanks and takes no sign for an unsigned number. The end check turns
        // down "10x", and a value too large for 32 bits comes back as an error, so it gets this
        // message and not the one about a week.
        if (rest.empty() || error != std::errc() || end != rest.data() + rest.size())
            return fail("'wait' needs a number of ticks");
        if (ticks > MAX_WAIT_TICKS) return fail("'wait' is longer than a week");
        add(CommandKind::WAIT).ticks = ticks;
    }

    // The rest is one name, not split into words: "screenshot my shot.png" writes to "my
    // shot.png".
    void parse_screenshot(std::string_view rest) {
        if (rest.empty()) return fail("'screenshot' needs a file name");
        add(CommandKind::SCREENSHOT).path = std::string(rest);
    }

    void parse_bare(CommandKind kind, std::string_view word, std::string_view rest) {
        if (!rest.empty()) return fail(joined({"'", word, "' takes nothing after it"}));
        add(kind);
    }

    // Used just for the messages of parse_keys, whose third kind, KEY, falls to the default.
    static std::string_view command_word(CommandKind kind) {
        switch (kind) {
        case CommandKind::PRESS: return "press";
        case CommandKind::RELEASE: return "release";
        default: return "key";
        }
    }
    static std::string hex(uint32_t v) {
        // 32 bits make at most 8 hex digits, so the conversion cannot run out of room and its
        // error code can be ignored.
        char buffer[16];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, 16);
        (void)ec;
        std::string s(buffer, end);
        for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
        // At least four digits, as code points are usually written: E9 becomes 00E9, while 1F600
        // stays as it is. The size test keeps the unsigned subtraction from wrapping.
        return std::string(s.size() < 4 ? 4 - s.size() : 0, '0') + s;
    }
};

}  // namespace

// Empty text is a valid script with no commands. A newline at the very end starts no further line,
// since the loop stops once nothing is left.
ParseResult parse_script(std::string_view text) {
    ParseResult result;
    int line = 1;
    while (result.ok && !text.empty()) {
        const size_t end = text.find('\n');
        LineParser(result, line).parse(text.substr(0, end));
        // The last line may lack its newline; it has been parsed by now, and npos + 1 would wrap
        // to 0 and parse it again for ever.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
        ++line;
    }
    // The lines before the fault did add commands; dropping them keeps a caller from running half
    // a script.
    if (!result.ok) result.script.commands.clear();
    return result;
}

}  // namespace host::headless
