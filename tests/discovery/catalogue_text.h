// The stored catalogue as text for tests: stored lists from compact entry descriptions, and the
// three lists read back, one line per entry in use, so that expected catalogues read as tables.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "profiles/profile_list.h"
#include "profiles/profile_store.h"

// An entry of a stored list.
struct StoredEntry {
    std::int32_t state;
    const char* fileName;
    std::int32_t location = kLocationDisk;
    std::int32_t index = 1;
    const char* profileName = "";
};

inline ProfileList listOf(const std::vector<StoredEntry>& entries) {
    ProfileList list;
    zeroProfileList(list);
    for (const StoredEntry& e : entries) {
        ProfileListItem& item = list.litem[list.iNum++];
        item.iInMenu = e.state;
        item.iIndexOnDevice = e.index;
        item.iLocation = e.location;
        item.iProfileClass = 2;
        std::strncpy(item.FileName, e.fileName, kProfileNameBytes - 1);
        std::strncpy(item.ProfileName, e.profileName, kProfileNameBytes - 1);
    }
    return list;
}

// Writes the three lists as the catalogue; true on success.
inline bool storeCatalogue(const std::vector<StoredEntry>& rgb, const std::vector<StoredEntry>& sim,
                           const std::vector<StoredEntry>& dst) {
    const ProfileList r = listOf(rgb), s = listOf(sim), d = listOf(dst);
    return QDPListWriteProfile_All(&r, &s, &d) == 0;
}

// "RGB FILE@LOCATION #INDEX state S 'NAME'" per entry in use, list by list; "unreadable" when the
// catalogue does not read.
inline std::string catalogueText() {
    auto lists = std::make_unique<ProfileList[]>(kListKinds);
    if (QDPListReadProfile_All(&lists[0], &lists[1], &lists[2]) != 0) return "unreadable";
    static constexpr const char* kNames[] = {"RGB", "SIM", "DST"};
    std::string text;
    for (int kind = 0; kind < kListKinds; ++kind) {
        for (int i = 0; i < lists[kind].iNum; ++i) {
            const ProfileListItem& e = lists[kind].litem[i];
            text += std::string(kNames[kind]) + " " + e.FileName + "@" + std::to_string(e.iLocation) + " #" +
                    std::to_string(e.iIndexOnDevice) + " state " + std::to_string(e.iInMenu) + " '" +
                    e.ProfileName + "'\n";
        }
    }
    return text;
}
