// SPDX-License-Identifier: GPL-3.0-or-later
// Filling in a text of the language set (languages/host_texts.h): %1, %2...
// become the values given, in their order. For the hosts' own reasons (a
// small file refused) and for main()'s.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace host {

inline std::string fill(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string filled;
    for (size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        const size_t n = size_t(next - '1');
        if (text[i] == '%' && next >= '1' && next <= '9' && n < values.size()) {
            filled += *(values.begin() + n);
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

}  // namespace host
