// SPDX-License-Identifier: GPL-3.0-or-later
// What the platform's tests share: the fake host, printing key codes, and
// handing queued input over or taking the key buffer's content without a wait.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <vector>

#include "pc/bios/keyboard_buffer.h"
#include "pc/machine.h"
#include "support/fake_host.h"

namespace pc {

inline void PrintTo(const KeyCode& k, std::ostream* os) {
    char text[24];
    std::snprintf(text, sizeof text, "%02Xh/%02Xh", k.character, k.scan);
    *os << text;
}

}  // namespace pc

namespace pc::testing {

using support::FakeHost;

// Hands the keyboard's queued bytes to the interrupt handler, as a waiting
// point does, without waiting.
inline void deliver(Machine& m) { pump(m, WaitReason::KeyTest, 0); }

// Everything in the BIOS key buffer, oldest first, emptying it.
inline std::vector<KeyCode> drain(Machine& m) {
    std::vector<KeyCode> keys;
    KeyCode k;
    while (bios::key_buffer::take(m, k)) keys.push_back(k);
    return keys;
}

}  // namespace pc::testing
