// SPDX-License-Identifier: GPL-3.0-or-later
// Grouping strikes into runs of text, and their text in UTF-8.
#include "devices/printer/text_runs.h"

#include "pc/code_page_437.h"

namespace devices::printer {
namespace {

// Strikes are split wherever the next one is not exactly CHARACTER_PITCH_X to the right at the
// same y, and each run is kept without its outer blanks. text_runs() drives this through
// continues_with() and trimmed(), while append_utf8() works apart from runs, encoding one code at
// a time.
constexpr uint8_t BLANK = 0x20;

}  // namespace

bool TextRun::continues_with(const CharacterStrike& next) const {
    if (strikes.empty()) return true;
    const CharacterStrike& last = strikes.back();
    return next.y == last.y && next.x == last.x + CHARACTER_PITCH_X;
}

std::span<const CharacterStrike> TextRun::unpadded() const {
    size_t first = 0;
    size_t end = strikes.size();
    while (first < end && strikes[first].code == BLANK) ++first;
    while (end > first && strikes[end - 1].code == BLANK) --end;
    // A view into strikes, valid only until they change; trimmed() copies it.
    return std::span(strikes).subspan(first, end - first);
}

TextRun TextRun::trimmed() const {
    const auto kept = unpadded();
    return TextRun{std::vector<CharacterStrike>(kept.begin(), kept.end())};
}

std::string TextRun::codes() const {
    std::string text;
    for (const CharacterStrike& s : strikes) text += char(s.code);
    return text;
}

std::vector<TextRun> text_runs(std::span<const CharacterStrike> strikes) {
    std::vector<TextRun> runs;
    TextRun run;
    const auto finish = [&] {
        TextRun t = run.trimmed();
        if (!t.empty()) runs.push_back(std::move(t));
        run.strikes.clear();
    };
    for (const CharacterStrike& s : strikes) {
        // The open run must be closed before s is added, or s would join the wrong run.
        if (!run.continues_with(s)) finish();
        run.strikes.push_back(s);
    }
    // No later strike closes the last run. With no input this adds nothing.
    finish();
    return runs;
}

void append_utf8(std::string& out, uint8_t code) {
    const uint32_t c = code == BLANK ? BLANK : pc::cp437_to_unicode(code);
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        // Three bytes from 0x800 up: U+2588 gives E2 96 88.
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace devices::printer
