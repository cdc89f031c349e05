// SPDX-License-Identifier: GPL-3.0-or-later
// The printer's fuzz target run over a few thousand random streams, made of
// pieces of the commands it knows and bytes of any kind, so that every test
// run exercises it (the libFuzzer program under tests/fuzz runs it for longer).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "fuzz/printer_stream_target.h"

namespace devices::printer::fuzz {
namespace {

std::vector<uint8_t> random_stream(std::mt19937& rng) {
    static const std::vector<std::string> PIECES = {
        "\x1B", "\x1B" "D", "\x1B" "K", "\x1B" "L", "\x1B" "*", "\x1B" "^", "\x1B" "(", "\x1B" "&", "\x1B" "C",
        "\x1B" "B", "\x1B" "b", "\x1B" "3", "\x1B" "A", "\x1B" "J", "\x1B" "$", "\x1B" "\\", "\x1B" "?", "\x1B" "@",
        "\x1B" "E", "\x1B" "!", "\t", "\r", "\n", "\x0C", "\x08", std::string(1, '\0'), "\xFF", "A", "   ",
        "The cat.", "\x90\x01", "\x02\x00",
    };
    std::uniform_int_distribution<size_t> piece(0, PIECES.size() - 1);
    std::uniform_int_distribution<int> kind(0, 2), byte(0, 255);
    const size_t length = std::uniform_int_distribution<size_t>(0, 600)(rng);
    std::vector<uint8_t> stream;
    while (stream.size() < length) {
        if (kind(rng) == 0) {
            stream.push_back(uint8_t(byte(rng)));
        } else {
            const std::string& p = PIECES[piece(rng)];
            stream.insert(stream.end(), p.begin(), p.end());
        }
    }
    return stream;
}

TEST(PrinterFuzz, RandomStreamsStayOnThePaper) {
    std::mt19937 rng(1984);
    for (int i = 0; i < 500; ++i) {
        const std::vector<uint8_t> stream = random_stream(rng);
        const std::string fault = check_printer_stream(stream.data(), stream.size());
        ASSERT_EQ("", fault) << "stream " << i << " of " << stream.size() << " bytes";
    }
}

}  // namespace
}  // namespace devices::printer::fuzz
