// UTF-8 text, one character at a time: decoding and encoding, well-formedness, boundary-safe
// prefixes, and the characters that an XML 1.0 document may hold.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plist {

// What decodeUtf8 gives for bytes that are no well-formed character.
inline constexpr char32_t kNoCharacter = 0xFFFFFFFF;

// Decodes the character at `text[at]` and moves `at` behind it. Bytes that are no well-formed
// character (a bad lead or continuation byte, an overlong form, a surrogate, a value above
// U+10FFFF, a sequence cut off) give kNoCharacter and move `at` on by one byte only.
char32_t decodeUtf8(std::string_view text, std::size_t& at);

// Appends the UTF-8 form of the Unicode scalar value `cp`.
void appendUtf8(std::string& out, char32_t cp);

// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or values above U+10FFFF).
bool isValidUtf8(std::string_view text);

// Length of the longest prefix of `text` of at most `maxBytes` bytes that ends on a character boundary.
std::size_t utf8PrefixLength(std::string_view text, std::size_t maxBytes);

// True for the characters XML 1.0 allows in a document: tab, line feed, carriage return and
// U+0020 to U+10FFFF, less the surrogates, U+FFFE and U+FFFF.
constexpr bool isXmlCharacter(char32_t cp) {
    if (cp < 0x20) return cp == '\t' || cp == '\n' || cp == '\r';
    if (cp < 0xD800) return true;
    if (cp < 0xE000) return false;
    return cp <= 0x10FFFF && cp != 0xFFFE && cp != 0xFFFF;
}

// The offset of the first byte of `text` that does not start a well-formed character XML 1.0
// allows, or std::string_view::npos when every character may stand in an XML document.
std::size_t firstNonXmlCharacter(std::string_view text);

}  // namespace plist
