// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 437, the PC's character set, against Unicode: what the hosts
// translate typed text into (one translation for every host), and what a
// screen or a print of the PC's codes shows.
#pragma once

#include <cstdint>

namespace pc {

// Unicode to code page 437; returns 0 for a character code page 437 lacks.
// Codes 00h-1Fh and 7Fh map to the symbols the display draws for them (00h as
// a blank); from Unicode, the ASCII control codes stay themselves.
uint8_t unicode_to_cp437(uint32_t codepoint);
uint32_t cp437_to_unicode(uint8_t code);

// A character typed on the host's keyboard, as the PC gets it: its own code
// page 437 character, else for a letter with marks that the set lacks (Á,
// Õ, Ş) the letter without them (A, O, S), which is what the child meant;
// 0 for anything else the set lacks. Every host's text input goes through it.
uint8_t typed_to_cp437(uint32_t codepoint);

}  // namespace pc
