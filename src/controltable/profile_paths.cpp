// Stored profiles for the profile menus and the print settings: menu class to list kind, the
// ranking of shown profiles, device paths on the printer, and the nibble-digit form of a path.
#include "controltable/profile_paths.h"

#include <algorithm>

#include "controltable/pde_control_item.h"

namespace {

// Directory on the printer of each location.
struct LocationDirectory {
    std::int32_t location;
    const char* directory;
};
constexpr LocationDirectory kLocationDirectories[] = {
    {kLocationDisk, "/ata1a/data/USfiles/Profiles/"},
    {kLocationCard, "/ataCf1a/data/USfiles/Profiles/"},
};

constexpr std::size_t kMaxNibbleDigits = 1023;
constexpr char kNibbleZero = 0x30;  // "0"; the sixteen nibbles are "0" to "?"

// The value 0 to 15 of a nibble digit "0" to "?", or nullopt for any other character.
std::optional<int> nibbleOf(char digit) {
    const int value = static_cast<unsigned char>(digit) - kNibbleZero;
    if (value < 0 || value > 15) return std::nullopt;
    return value;
}

}  // namespace

int profileListKindOfMenu(std::int16_t profileMenu) {
    switch (profileMenu) {
        case kProfileMenuRGBSource: return kProfileListRGB;
        case kProfileMenuDestination: return kProfileListDST;
        case kProfileMenuSimulation: return kProfileListSIM;
        default: return -1;
    }
}

void forEachShownProfile(const ProfileList& list, const std::function<bool(const ProfileListItem&, int)>& visit) {
    const int count = std::min(list.iNum, kProfileListSlots);
    int rank = 0;
    for (int slot = 0; slot < count; ++slot) {
        if (!isShownInMenu(list.litem[slot].iInMenu)) continue;
        if (!visit(list.litem[slot], ++rank)) return;
    }
}

const ProfileListItem* shownProfileAt(const ProfileList& list, int position) {
    const ProfileListItem* found = nullptr;
    forEachShownProfile(list, [&](const ProfileListItem& profile, int rank) {
        if (rank == position) found = &profile;
        return found == nullptr;
    });
    return found;
}

int rankOfDevicePath(const ProfileList& list, std::string_view path) {
    if (path.empty()) return 0;  // what is stored when no profile had the chosen position
    int found = 0;
    forEachShownProfile(list, [&](const ProfileListItem& profile, int rank) {
        if (devicePathOf(profile) == path) found = rank;
        return found == 0;
    });
    return found;
}

std::string devicePathOf(const ProfileListItem& profile) {
    std::string path;
    for (const auto& dir : kLocationDirectories)
        if (dir.location == profile.iLocation) path = dir.directory;
    path += nameFieldText(profile.FileName);
    return path;
}

std::string encodeNibbleDigits(std::string_view bytes) {
    std::string digits;
    digits.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        digits += static_cast<char>(kNibbleZero + (b >> 4));
        digits += static_cast<char>(kNibbleZero + (b & 15));
    }
    return digits;
}

std::optional<std::string> decodeNibbleDigits(std::string_view digits) {
    if (digits.size() % 2 != 0 || digits.size() > kMaxNibbleDigits) return std::nullopt;
    std::string bytes;
    bytes.reserve(digits.size() / 2);
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const auto high = nibbleOf(digits[i]);
        const auto low = nibbleOf(digits[i + 1]);
        if (!high || !low) return std::nullopt;
        bytes += static_cast<char>((*high << 4) | *low);
    }
    return bytes;
}
