// ASCII checks for the keys and keywords the control-table operations turn into strings: a text
// with a byte of 0x80 or above cannot be read as ASCII.
#pragma once

#include <algorithm>
#include <string_view>

inline bool isAsciiText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
