// SPDX-License-Identifier: GPL-3.0-or-later
// What the web host asks of its page (page/kibo-page.js): the one place
// where the C++ side reaches the browser. Each call is a function of the
// page's `kibo` object; those that wait suspend the program (ASYNCIFY) and
// give the browser its turn until the page wakes it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/picture/rect.h"

namespace host::web::page {

// Milliseconds on the page's clock (performance.now), never going back.
double now_ms();
// Milliseconds since midnight on the computer's own clock, in its time zone.
double ms_since_midnight();

// The paper setting the page was opened with (its address, or the one kept).
bool paper_is_a4();

// Suspends the program until the page wakes it (input came in) or, unless
// `timeout_ms` is negative, until that many milliseconds have passed.
void sleep(double timeout_ms);

// The picture has changed: draw it at the next animation frame (the page
// then calls kibo_frame, which hands it over with put_picture).
void picture_changed();
// RGBA pixels, `width` by `height`, of which the canvas takes those in
// `changed`; and the border colour as 0xRRGGBB.
void put_picture(const uint8_t* rgba, int width, int height, uint32_t border_rgb, const picture::Rect& changed);

// The speaker's square wave from `at_ms` on (page clock): 0 is silence.
void tone(double hz, double at_ms);

// A printed sheet's ink, one byte a pixel (0 paper, 255 the ink's colour,
// 0xRRGGBB), and the end of its job after `sheets` of them.
void sheet(const uint8_t* ink, int width, int height, int dpi, bool a4, uint32_t ink_rgb);
void job_done(int sheets);

// The program has ended with `exit_code`.
void ended(int exit_code);

// The page's IndexedDB, store by store, as the page read it before the
// program started: how many files, and each one's name and bytes.
int stored_count(const std::string& store);
std::string stored_name(const std::string& store, int index);
std::vector<uint8_t> stored_bytes(const std::string& store, int index);
// Stores a file, or removes one, and returns once IndexedDB has done it
// (the program waits meanwhile): 0, ENOSPC when the browser's quota is
// full, EIO when the store failed otherwise.
int store_put(const std::string& store, const std::string& name, const std::vector<uint8_t>& bytes);
int store_remove(const std::string& store, const std::string& name);

}  // namespace host::web::page
