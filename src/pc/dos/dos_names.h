// SPDX-License-Identifier: GPL-3.0-or-later
// DOS 8.3 names: which strings are names of files in the DOS directory, their
// 11-byte directory form, and how search patterns with '*' and '?' match it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pc::dos {

// A name as a DOS directory entry holds it: 8 name bytes and 3 extension
// bytes, upper case, padded with blanks. Patterns use the same form with '?'.
using NameField = std::array<char, 11>;

enum class NameCheck : uint8_t {
    Valid,
    NotDosName,  // empty, too long, a character DOS does not take, a leading '.'
    Path,        // a drive, a directory separator, "." or "..": reaches outside the folder
};

struct ParsedName {
    NameCheck check = NameCheck::NotDosName;
    NameField field{};
};

// A character DOS takes in a file name (kept to ASCII): letters, digits and
// ! # $ % & ' ( ) - @ ^ _ ` { } ~.
bool is_name_char(char c);

// A file name: 1-8 name characters, then optionally '.' and 1-3 extension
// characters. Letters of either case; the field holds them in upper case.
ParsedName parse_name(std::string_view name);

// A search pattern: like a name, with '?' for any one character and '*' for
// the rest of its part; characters after a '*' in the same part are ignored,
// and an empty extension after '.' stands for "no extension".
ParsedName parse_pattern(std::string_view pattern);

// DOS matching of a pattern field against a name field: '?' matches any byte,
// the blank padding included, so "CA?" matches "CA" as DOS does.
bool field_matches(const NameField& pattern, const NameField& name);

// "NAME.EXT", or "NAME" when there is no extension.
std::string dotted_name(const NameField& field);

}  // namespace pc::dos
