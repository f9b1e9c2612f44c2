// UTF-8 well-formedness after the table of well-formed byte sequences, and boundary-safe prefixes
// of names that must fit a 32-byte field.
#include "profiles/utf8_text.h"

#include <cstdint>

namespace {

constexpr bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Allowed range of the second byte of a sequence, by its lead byte; later bytes are 80..BF.
struct LeadRule {
    unsigned char first, last;  // lead bytes covered
    int length;                 // bytes in the sequence
    unsigned char secondLow, secondHigh;
};
constexpr LeadRule kLeadRules[] = {
    {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF},  // no overlong three-byte forms
    {0xE1, 0xEC, 3, 0x80, 0xBF}, {0xED, 0xED, 3, 0x80, 0x9F},  // no surrogates
    {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},  // no overlong four-byte forms
    {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},  // nothing above U+10FFFF
};

}  // namespace

bool isValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const LeadRule* rule = nullptr;
        for (const auto& r : kLeadRules)
            if (*p >= r.first && *p <= r.last) rule = &r;
        if (!rule || end - p < rule->length) return false;
        if (p[1] < rule->secondLow || p[1] > rule->secondHigh) return false;
        for (int i = 2; i < rule->length; ++i)
            if (!isContinuation(p[i])) return false;
        p += rule->length;
    }
    return true;
}

std::size_t utf8PrefixLength(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text.size();
    std::size_t n = maxBytes;
    while (n > 0 && isContinuation(static_cast<unsigned char>(text[n]))) --n;
    return n;
}
