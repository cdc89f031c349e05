// SPDX-License-Identifier: GPL-3.0-or-later
// Asking libpaper, then the locale, for the computer's paper.
#include "system_paper.h"

#include <langinfo.h>
#include <locale.h>
#include <paper.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace app {
namespace {

using devices::printer::Paper;

constexpr double MM_PER_INCH = 25.4;
constexpr double LETTER_WIDTH_PT = 8.5 * devices::printer::POINTS_PER_INCH;

std::optional<Paper> libpaper_paper() {
    paperinit();
    // systempapername() is null when neither PAPERSIZE nor a papersize file
    // names one; libpaper's own default then is no choice of the computer's.
    const std::unique_ptr<char, decltype(&std::free)> name(systempapername(), &std::free);
    std::optional<Paper> paper;
    if (name) {
        if (const struct paper* known = paperinfo(name.get())) paper = nearest_paper(paperpswidth(known));
    }
    paperdone();
    return paper;
}

// The locale LC_PAPER is taken from, as the C library chooses it.
std::string paper_locale_name() {
    for (const char* variable : {"LC_ALL", "LC_PAPER", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') return value;
    }
    return {};
}

std::optional<Paper> locale_paper() {
    const std::string name = paper_locale_name();
    if (name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.")) return std::nullopt;
    const locale_t locale = newlocale(LC_PAPER_MASK, name.c_str(), locale_t{});
    if (locale == locale_t{}) return std::nullopt;  // not installed
    // The C library hands LC_PAPER's numbers back as a word that shares the
    // pointer's first bytes, as `locale` itself reads them.
    const char* item = nl_langinfo_l(_NL_PAPER_WIDTH, locale);
    unsigned int width_mm = 0;
    std::memcpy(&width_mm, &item, sizeof width_mm);
    freelocale(locale);
    if (width_mm == 0) return std::nullopt;
    return nearest_paper(double(width_mm) / MM_PER_INCH * devices::printer::POINTS_PER_INCH);
}

}  // namespace

Paper nearest_paper(double width_pt) {
    return std::abs(width_pt - LETTER_WIDTH_PT) <= std::abs(width_pt - devices::printer::A4_WIDTH_PT) ? Paper::Letter
                                                                                                     : Paper::A4;
}

std::optional<Paper> system_paper() {
    if (auto paper = libpaper_paper()) return paper;
    return locale_paper();
}

}  // namespace app
