// SPDX-License-Identifier: GPL-3.0-or-later
// DOS 8.3 names and search patterns in their 11-byte directory form.
#include "pc/dos/dos_names.h"

namespace pc::dos {
namespace {

// Blank, '.', '*' and '?' must stay out of this set: a blank in a field means padding, and the
// others have their own meaning in parsing.
constexpr std::string_view NAME_SIGNS = "!#$%&'()-@^_`{}~";
constexpr size_t NAME_CHARS = 8;
constexpr size_t EXTENSION_CHARS = 3;

char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// Tested before the syntax, so ".." gives Path and find_first reports a missing path, not a
// missing file.
bool reaches_outside(std::string_view name) {
    return name == "." || name == ".." || name.find_first_of("/\\:") != std::string_view::npos;
}

// Fills `out` (blank padded) from one part of a name or pattern; `width` is 8
// or 3. Returns false when the part does not fit or holds a character that is
// not allowed.
bool fill_part(std::string_view part, size_t width, bool wildcards, char* out) {
    size_t used = 0;
    bool starred = false;
    for (char c : part) {
        bool wild = wildcards && (c == '*' || c == '?');
        if (!wild && !is_name_char(c)) return false;
        // Stands after the character check, so "A*+" is still refused although the '+' would have
        // been ignored.
        if (starred) continue;  // DOS ignores what follows a '*' in its part
        if (c == '*' && wild) {
            while (used < width) out[used++] = '?';
            starred = true;
            continue;
        }
        // A ninth base character fails here, but "ABCDEFGH*" passes: its '*' finds no room left
        // and adds nothing.
        if (used == width) return false;
        out[used++] = upper(c);
    }
    return true;
}

ParsedName parse(std::string_view text, bool wildcards) {
    ParsedName result;
    if (reaches_outside(text)) {
        result.check = NameCheck::Path;
        return result;
    }
    // Parts that are not written stay blank, so the pattern "*" becomes eight '?' and three blanks
    // and matches only names without an extension.
    result.field.fill(' ');
    size_t dot = text.find('.');
    std::string_view base = text.substr(0, dot);
    // Without the test, npos + 1 would wrap to 0 and the whole name would be taken as its own
    // extension.
    std::string_view extension = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
    bool has_dot = dot != std::string_view::npos;
    // The early returns leave `check` at its default, NotDosName; ".TXT" and "A.B.C" end here.
    if (base.empty() || extension.find('.') != std::string_view::npos) return result;
    if (has_dot && extension.empty() && !wildcards) return result;
    if (!fill_part(base, NAME_CHARS, wildcards, result.field.data())) return result;
    if (!fill_part(extension, EXTENSION_CHARS, wildcards, result.field.data() + NAME_CHARS)) return result;
    result.check = NameCheck::Valid;
    return result;
}

}  // namespace

bool is_name_char(char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return c != '\0' && NAME_SIGNS.find(c) != std::string_view::npos;
}

ParsedName parse_name(std::string_view name) { return parse(name, false); }

ParsedName parse_pattern(std::string_view pattern) { return parse(pattern, true); }

bool field_matches(const NameField& pattern, const NameField& name) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '?' && pattern[i] != name[i]) return false;
    }
    return true;
}

std::string dotted_name(const NameField& field) {
    std::string out;
    for (size_t i = 0; i < NAME_CHARS && field[i] != ' '; ++i) out += field[i];
    // "README  TXT" gives "README.TXT", at most 12 characters in all.
    if (field[NAME_CHARS] != ' ') {
        out += '.';
        for (size_t i = NAME_CHARS; i < field.size() && field[i] != ' '; ++i) out += field[i];
    }
    return out;
}

}  // namespace pc::dos
