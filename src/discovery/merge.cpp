// The merge of device rows into the catalogue: reads the three lists, resets them for the walk's
// outcome, purges bad file names, matches the spool's rows, tidies up and writes the file.
#include "discovery/merge.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "discovery/catalogue_guard.h"
#include "discovery/file_name_rule.h"
#include "discovery/spool.h"
#include "profiles/profile_store.h"

namespace {

// Number of slots a loop over the entries in use may visit, whatever the count says.
int usedSlots(const ProfileList& list) { return std::clamp(list.iNum, 0, kProfileListSlots); }

bool sameIdentity(const ProfileListItem& a, const ProfileListItem& b) {
    return std::memcmp(a.FileName, b.FileName, sizeof a.FileName) == 0 && a.iLocation == b.iLocation;
}

// Zeroes every entry whose file name is set and breaks the rule; true when any was zeroed. Only
// an entry in use lowers the count: a free slot's leftover name was never counted.
bool purgeInvalidFileNames(ProfileList& list) {
    bool purged = false;
    for (ProfileListItem& entry : list.litem) {
        if (entry.FileName[0] == '\0' || bJudgement8point3Format(entry.FileName)) continue;
        if (entry.iInMenu != kInMenuEmpty) --list.iNum;
        zeroProfileItem(entry);
        purged = true;
    }
    return purged;
}

}  // namespace

void vDeleteMIBprofilesTemporary(bool walkFailed, ProfileList* list) {
    for (ProfileListItem& entry : list->litem) {
        switch (entry.iInMenu) {
        case kInMenuDeviceHidden:
        case kInMenuPresentHidden: entry.iInMenu = walkFailed ? kInMenuEmpty : kInMenuDeviceHidden; break;
        case kInMenuPresentShown: entry.iInMenu = walkFailed ? kInMenuManualShown : kInMenuDeviceShown; break;
        default: break;
        }
    }
}

void vRestructDetail(int spoolIndex, ProfileList* list) {
    if (spoolIndex < 0 || spoolIndex >= kProfileListSlots || list == nullptr) return;
    const ProfileListItem& row = PlistForSpool.litem[spoolIndex];
    for (int i = 0; i < usedSlots(*list); ++i) {
        ProfileListItem& entry = list->litem[i];
        if (!sameIdentity(entry, row)) continue;
        switch (entry.iInMenu) {
        case kInMenuDeviceHidden:
        case kInMenuManualHidden: entry.iInMenu = kInMenuPresentHidden; break;
        case kInMenuDeviceShown:
        case kInMenuManualShown: entry.iInMenu = kInMenuPresentShown; break;
        default: break;
        }
        return;
    }
    for (ProfileListItem& slot : list->litem) {
        if (slot.iInMenu != kInMenuEmpty) continue;
        slot = row;
        slot.iInMenu = kInMenuPresentHidden;
        ++list->iNum;
        return;
    }
}

int vRestructPlistSpool2Current(int result) {
    auto lists = std::make_unique<ProfileList[]>(kListKinds);
    ProfileList& rgb = lists[kProfileListRGB];
    ProfileList& sim = lists[kProfileListSIM];
    ProfileList& dst = lists[kProfileListDST];

    // 1. The stored lists; an unreadable file is kept aside, never written over.
    if (QDPListReadProfile_All(&rgb, &sim, &dst) != 0 && !setAsideUnreadableCatalogue()) return -1;

    // 2. Reset for the walk's outcome, 3. purge names that break the file-name rule.
    bool purged = false;
    for (int kind = 0; kind < kListKinds; ++kind) {
        vDeleteMIBprofilesTemporary(result != 0, &lists[kind]);
        purged = purgeInvalidFileNames(lists[kind]) || purged;
    }
    if (purged)
        for (int kind = 0; kind < kListKinds; ++kind) QDPListPaddingProfile_Dict(&lists[kind]);

    // 4. The printer's rows.
    for (int k = 0; k < usedSlots(PlistForSpool); ++k) {
        const ProfileListItem& row = PlistForSpool.litem[k];
        if (!isDiskOrCard(row.iLocation) || !bJudgement8point3Format(row.FileName)) continue;
        if (row.iProfileClass == 1 || row.iProfileClass == 2) {
            vRestructDetail(k, &rgb);
        } else if (row.iProfileClass == 3) {
            vRestructDetail(k, &sim);
            vRestructDetail(k, &dst);
        }
    }

    // 5. Tidy-up, 6. write.
    for (int kind = 0; kind < kListKinds; ++kind) {
        QDPListCleanProfile_Dict(&lists[kind]);
        QDPListPaddingProfile_Dict(&lists[kind]);
        QDPListSalvage_Dict(&lists[kind]);
    }
    return QDPListWriteProfile_All(&rgb, &sim, &dst);
}
