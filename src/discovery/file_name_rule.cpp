// The file-name rule: the lengths of base name and extension, and the allowed characters
// (ASCII letters and digits and the punctuation below; no byte from 0x80 up).
#include "discovery/file_name_rule.h"

#include <string_view>

namespace {

inline constexpr std::size_t kBaseNameMax = 27;
inline constexpr std::size_t kExtensionMax = 3;
inline constexpr std::string_view kAllowedPunctuation = "!#$%&'()-.^_`{}~";

}  // namespace

bool FileNameFilter(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return kAllowedPunctuation.find(c) != std::string_view::npos;
}

bool bJudgement8point3Format(const char* name) {
    if (name == nullptr || *name == '\0') return false;
    const std::string_view text(name);
    if (const std::size_t dot = text.find('.'); dot != std::string_view::npos) {
        if (dot < 1 || dot > kBaseNameMax || text.size() - dot - 1 > kExtensionMax) return false;
    } else if (text.size() > kBaseNameMax) {
        return false;
    }
    for (char c : text)
        if (!FileNameFilter(c)) return false;
    return true;
}
