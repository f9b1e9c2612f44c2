// Profile list records: one catalogue entry, a list of 500 entries with a count, the list kinds
// and the values of the in-menu state and the location. Flat records, zeroed and copied whole.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

inline constexpr int kProfileListSlots = 500;
inline constexpr int kProfileNameBytes = 32;  // a name holds at most 31 bytes and its NUL

struct ProfileListItem {
    std::int32_t iIndexOnDevice;
    std::int32_t iInMenu;
    std::int32_t iProfileClass;
    char FileName[kProfileNameBytes];
    char ProfileName[kProfileNameBytes];
    std::int32_t iLocation;
    std::int32_t iDriver;
};

struct ProfileList {
    ProfileListItem litem[kProfileListSlots];
    std::int32_t iNum;
};

static_assert(std::is_trivially_copyable_v<ProfileList> && std::is_standard_layout_v<ProfileList>);

// Fills a list (or entry) with zero bytes.
inline void zeroProfileList(ProfileList& list) { std::memset(&list, 0, sizeof list); }
inline void zeroProfileItem(ProfileListItem& item) { std::memset(&item, 0, sizeof item); }
// Byte-for-byte comparison of two whole records.
inline bool sameProfileList(const ProfileList& a, const ProfileList& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The text of a fixed name field: its bytes up to the NUL, all 32 when it holds none.
inline std::string_view nameFieldText(const char (&field)[kProfileNameBytes]) {
    return {field, strnlen(field, kProfileNameBytes)};
}

// List kinds: which of the three lists a function works on.
enum : int {
    kProfileListRGB = 0,
    kProfileListSIM = 1,
    kProfileListDST = 2,
};
inline constexpr int kListKinds = 3;

// iInMenu: the entry's state. 3, 4 and 6 are offered in the profile menus.
enum : std::int32_t {
    kInMenuEmpty = 0,
    kInMenuDeviceHidden = 1,
    kInMenuPresentHidden = 2,
    kInMenuDeviceShown = 3,
    kInMenuPresentShown = 4,
    kInMenuManualHidden = 5,
    kInMenuManualShown = 6,
};

// iLocation: where the profile file lies on the printer.
enum : std::int32_t {
    kLocationDisk = 4,
    kLocationCard = 5,
};

// True for the printer's disk and memory card, the locations with a directory on the printer.
inline constexpr bool isDiskOrCard(std::int32_t location) {
    return location == kLocationDisk || location == kLocationCard;
}

inline constexpr bool isShownInMenu(std::int32_t inMenu) {
    return inMenu == kInMenuDeviceShown || inMenu == kInMenuPresentShown || inMenu == kInMenuManualShown;
}
