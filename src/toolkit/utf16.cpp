// Conversions between UTF-8 and UTF-16, replacing malformed sequences by U+FFFD.
// Each malformed byte of UTF-8, or lone surrogate of UTF-16, yields one replacement.
#include "toolkit/utf16.h"

#include "plist/utf8.h"

namespace tk {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The character at `at` of `s`, moving `at` behind it; U+FFFD for one malformed byte.
char32_t nextCharacter(std::string_view s, std::size_t& at) {
    const char32_t cp = plist::decodeUtf8(s, at);
    return cp == plist::kNoCharacter ? kReplacement : cp;
}

}  // namespace

std::u16string toUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t cp = nextCharacter(utf8, at);
        if (cp < 0x10000) {
            out += static_cast<char16_t>(cp);
        } else {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string toUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t at = 0; at < utf16.size(); ++at) {
        const char16_t unit = utf16[at];
        char32_t cp = unit;
        if (unit >= 0xD800 && unit <= 0xDBFF && at + 1 < utf16.size() && utf16[at + 1] >= 0xDC00 &&
            utf16[at + 1] <= 0xDFFF) {
            cp = 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{utf16[at + 1]} - 0xDC00);
            ++at;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            cp = kReplacement;  // a lone surrogate
        }
        plist::appendUtf8(out, cp);
    }
    return out;
}

}  // namespace tk
