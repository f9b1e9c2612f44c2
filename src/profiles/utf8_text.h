// UTF-8 checks for profile names: whether bytes are well-formed UTF-8, and the longest prefix of a
// text within a byte limit that does not split a character.
#pragma once

#include <cstddef>
#include <string_view>

// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or values above U+10FFFF).
bool isValidUtf8(std::string_view text);

// Length of the longest prefix of `text` of at most `maxBytes` bytes that ends on a character boundary.
std::size_t utf8PrefixLength(std::string_view text, std::size_t maxBytes);
