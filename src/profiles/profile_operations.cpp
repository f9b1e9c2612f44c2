// Operations on lists in memory: the three tidy-up steps after a device walk, and the write-back for
// printers that are never queried, which merges the printer's profiles back in that the window dropped.
#include <algorithm>
#include <cstring>

#include "profiles/catalogue_keys.h"
#include "profiles/catalogue_writer.h"
#include "profiles/profile_store.h"

namespace {

// The list's count as a slot bound: iNum kept within 0 and the number of slots.
int slotsInUse(const ProfileList& list) { return std::clamp(list.iNum, 0, kProfileListSlots); }

bool hasFileName(const ProfileListItem& item) { return item.FileName[0] != '\0'; }

// True when one of the first iNum entries of `list` names the same file at the same location.
bool holdsSameProfile(const ProfileList& list, const ProfileListItem& item) {
    const int used = slotsInUse(list);
    return std::any_of(list.litem, list.litem + used, [&item](const ProfileListItem& other) {
        return other.iLocation == item.iLocation && std::strncmp(other.FileName, item.FileName, kProfileNameBytes) == 0;
    });
}

}  // namespace

// Keeps shown printer profiles without device index as 3 with index 501, erases other such entries.
void QDPListCleanProfile_Dict(ProfileList* list) {
    if (!list) return;
    for (auto& item : list->litem) {
        if (item.iIndexOnDevice != 0 || !hasFileName(item)) continue;
        if (item.iInMenu == kInMenuDeviceShown || item.iInMenu == kInMenuPresentShown) {
            item.iIndexOnDevice = 501;
            item.iInMenu = kInMenuDeviceShown;
        } else {
            zeroProfileItem(item);
            --list->iNum;
        }
    }
}

// Packs the entries in use at the front in their order, zeroing the slots they leave.
void QDPListPaddingProfile_Dict(ProfileList* list) {
    if (!list) return;
    int next = 0;  // first slot after the free one that may hold an entry in use
    for (int free = 0; free < kProfileListSlots; ++free) {
        if (list->litem[free].iInMenu != kInMenuEmpty) continue;
        next = std::max(next, free + 1);
        while (next < kProfileListSlots && list->litem[next].iInMenu == kInMenuEmpty) ++next;
        if (next == kProfileListSlots) return;
        list->litem[free] = list->litem[next];
        zeroProfileItem(list->litem[next]);
    }
}

// Turns shown printer profiles with a device index and a file name (3) into hand-managed ones (6).
void QDPListSalvage_Dict(ProfileList* list) {
    if (!list) return;
    for (auto& item : list->litem)
        if (item.iIndexOnDevice != 0 && hasFileName(item) && item.iInMenu == kInMenuDeviceShown)
            item.iInMenu = kInMenuManualShown;
}

// Merges the stored printer profiles the window neither holds nor deleted, then the window's entries.
void QDPListMapping_Pap(const ProfileList* edited, const ProfileList* stored, ProfileList* output,
                        const ProfileList* deleted) {
    if (!edited || !stored || !output || !deleted) return;
    int n = 0;
    const int storedUsed = slotsInUse(*stored);
    for (int j = 0; j < storedUsed && n < kProfileListSlots; ++j) {
        const ProfileListItem& item = stored->litem[j];
        const bool onPrinter = item.iInMenu == kInMenuPresentHidden || item.iInMenu == kInMenuPresentShown;
        if (onPrinter && !holdsSameProfile(*edited, item) && !holdsSameProfile(*deleted, item))
            output->litem[n++] = item;
    }
    const int editedUsed = slotsInUse(*edited);
    for (int j = 0; j < editedUsed && n < kProfileListSlots; ++j) output->litem[n++] = edited->litem[j];
    output->iNum = n;
}

// Runs the write-back merge of every kind over the stored lists (empty when unreadable).
int QDPListMappingProfile_All_Pap(const ProfileList* editedRgb, const ProfileList* editedSim,
                                  const ProfileList* editedDst, ProfileList* outRgb, ProfileList* outSim,
                                  ProfileList* outDst, const ProfileList* deletedRgb, const ProfileList* deletedSim,
                                  const ProfileList* deletedDst) {
    ProfileList stored[kListKinds];
    for (auto& s : stored) zeroProfileList(s);
    QDPListReadProfile_All(&stored[kProfileListRGB], &stored[kProfileListSIM], &stored[kProfileListDST]);
    QDPListMapping_Pap(editedRgb, &stored[kProfileListRGB], outRgb, deletedRgb);
    QDPListMapping_Pap(editedSim, &stored[kProfileListSIM], outSim, deletedSim);
    QDPListMapping_Pap(editedDst, &stored[kProfileListDST], outDst, deletedDst);
    return 0;
}

// Writes the window's lists with the stored printer profiles merged back in.
int QDPListWriteProfile_All_Pap(const ProfileList* editedRgb, const ProfileList* editedSim,
                                const ProfileList* editedDst, const ProfileList* deletedRgb,
                                const ProfileList* deletedSim, const ProfileList* deletedDst) {
    if (!editedRgb || !editedSim || !editedDst || !deletedRgb || !deletedSim || !deletedDst) return -1;
    ProfileList out[kListKinds];
    for (auto& o : out) zeroProfileList(o);
    if (!prepareCatalogueWrite()) return -1;
    QDPListMappingProfile_All_Pap(editedRgb, editedSim, editedDst, &out[kProfileListRGB], &out[kProfileListSIM],
                                  &out[kProfileListDST], deletedRgb, deletedSim, deletedDst);
    return writeCatalogueLists(out[kProfileListRGB], out[kProfileListSIM], out[kProfileListDST], true);
}
