// Conversions between UTF-8 (the toolkit's strings) and UTF-16 (the units of text ranges).
// Malformed input becomes U+FFFD instead of being dropped or trusted.
#pragma once

#include <string>
#include <string_view>

namespace tk {

std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);

}  // namespace tk
