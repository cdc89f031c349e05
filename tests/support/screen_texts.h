// SPDX-License-Identifier: GPL-3.0-or-later
// The language set's texts as the screen reader gives them back: code page
// 437 codes as UTF-8, and the rows of a screen counted in cells, not bytes.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "state/types.h"
#include "support/run_kibo.h"

namespace kibo::testing {

// A text's characters as the screen shows them (UTF-8), and as its codes.
std::string shown(PString text);
std::string text_codes(PString text);
// Big letters as the screen reader gives them back: each character in the
// first of its two cells, so "CAT" reads "C A T ".
std::string as_big(const std::string& utf8);
// What `screen` shows in the cells where `text` would stand from `at`.
std::string under(const ScreenText& screen, PString text, CellPos at);
// Whether `screen` shows `text` from `at`, and if not what it shows there.
::testing::AssertionResult shows(const ScreenText& screen, PString text, CellPos at);

// A menu choice under the marker: '???' over its dash and the cells either
// side, then its word.
std::string marked(PString label);
// The code page 437 codes of a screen's UTF-8 text (0 for a character that
// code page 437 lacks).
std::string codes_of(const std::string& utf8);
// `count` cells of a UTF-8 row from `column` on; fewer at the row's end.
std::string cells(const std::string& row, int column, int count);

}  // namespace kibo::testing
