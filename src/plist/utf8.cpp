// UTF-8 decoding after the table of well-formed byte sequences, encoding, and the checks built
// on them: well-formedness, boundary-safe prefixes and XML 1.0 characters.
#include "plist/utf8.h"

namespace plist {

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

// Payload bits of the lead byte, by the length of its sequence.
constexpr unsigned char kLeadBits[] = {0, 0, 0x1F, 0x0F, 0x07};

const LeadRule* ruleOf(unsigned char lead) {
    for (const auto& rule : kLeadRules)
        if (lead >= rule.first && lead <= rule.last) return &rule;
    return nullptr;
}

}  // namespace

char32_t decodeUtf8(std::string_view text, std::size_t& at) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + at;
    const std::size_t left = text.size() - at;
    if (*p < 0x80) {
        ++at;
        return *p;
    }
    const LeadRule* rule = ruleOf(*p);
    if (!rule || left < static_cast<std::size_t>(rule->length) || p[1] < rule->secondLow ||
        p[1] > rule->secondHigh) {
        ++at;
        return kNoCharacter;
    }
    char32_t cp = *p & kLeadBits[rule->length];
    for (int i = 1; i < rule->length; ++i) {
        if (!isContinuation(p[i])) {
            ++at;
            return kNoCharacter;
        }
        cp = cp << 6 | (p[i] & 0x3F);
    }
    at += static_cast<std::size_t>(rule->length);
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | cp >> 18);
        out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
        } else if (decodeUtf8(text, at) == kNoCharacter) {
            return false;
        }
    }
    return true;
}

std::size_t utf8PrefixLength(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text.size();
    std::size_t n = maxBytes;
    while (n > 0 && isContinuation(static_cast<unsigned char>(text[n]))) --n;
    return n;
}

std::size_t firstNonXmlCharacter(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        // Printable ASCII, the common case, needs no decoding.
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x20 && byte < 0x80) {
            ++at;
            continue;
        }
        const std::size_t start = at;
        const char32_t cp = decodeUtf8(text, at);
        if (cp == kNoCharacter || !isXmlCharacter(cp)) return start;
    }
    return std::string_view::npos;
}

}  // namespace plist
