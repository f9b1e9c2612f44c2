// Operations on lists in memory: the count repair, the three tidy-up steps after a walk, and the
// write-back merge for printers that are never queried.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "catalogue_fixture.h"
#include "profiles/profile_store.h"

namespace {

// Compares raw bytes, so padding and whatever follows a name's terminator count too. Items must
// therefore be built from zeroed memory to compare equal.
bool sameItem(const ProfileListItem& a, const ProfileListItem& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool slotIsZero(const ProfileListItem& item) {
    ProfileListItem zero;
    zeroProfileItem(zero);
    return sameItem(item, zero);
}

// A file name that differs per index, for filling many slots.
std::string numberedName(int i) { return "P" + std::to_string(i) + ".ICC"; }

}  // namespace

TEST(ProfileCountRepair, CorrectsTheCountAndClearsTheTailFromTheTrueCount) {
    struct Case {
        int used;           // entries in use in slots 0 .. used-1
        std::int32_t iNum;  // count before the repair
        std::int32_t expect;
        const char* why;
    };
    constexpr Case kCases[] = {
        {5, 7, 5, "count too high"},
        {2, 0, 2, "count missing from the file"},
        {3, 3, 3, "count right: nothing changes"},
        {0, 12, 0, "no entry in use"},
        {4, -3, 4, "negative count"},
        {2, 900, 2, "count beyond the slots"},
    };
    for (const auto& c : kCases) {
        ProfileList list = emptyList();
        for (int i = 0; i < c.used; ++i) list.litem[i] = makeItem(kInMenuManualShown, numberedName(i).c_str());
        list.iNum = c.iNum;
        QDPlistCheckWithInMenu_Dict(&list);
        EXPECT_EQ(list.iNum, c.expect) << c.why;
        // Every slot from the true count on must be zero, whatever the old count said. ASSERT
        // stops at the first bad slot instead of reporting hundreds.
        for (int i = c.used; i < kProfileListSlots; ++i)
            ASSERT_TRUE(slotIsZero(list.litem[i])) << c.why << " slot " << i;
    }
}

TEST(ProfileCountRepair, LeftoversInFreeSlotsBeyondTheTrueCountAreCleared) {
    ProfileList list = makeList({makeItem(kInMenuManualShown, "A.ICC"), makeItem(kInMenuManualShown, "B.ICC")});
    // Slot 7 lies beyond both the true count 2 and the wrong count 5, so the repair has to clear
    // past the old count, not just slots 2 to 4.
    list.litem[7] = makeItem(kInMenuEmpty, "LEFT.ICC", kLocationCard, 9);  // free slot with leftovers
    list.iNum = 5;
    QDPlistCheckWithInMenu_Dict(&list);
    EXPECT_EQ(list.iNum, 2);
    EXPECT_TRUE(slotIsZero(list.litem[7]));
}

TEST(ProfileCountRepair, EntriesInUseBeyondTheCountAreErasedWhenTheCountDisagrees) {
    // The repair relies on packed lists: an entry behind a hole lies beyond the true count.
    ProfileList list = emptyList();
    // Two slots are in use, so the true count is 2, and slot 2 falls in the range to clear
    // although it holds B. A list with holes must be packed before the repair, or entries like
    // this one are lost.
    list.litem[0] = makeItem(kInMenuManualShown, "A.ICC");
    list.litem[2] = makeItem(kInMenuManualShown, "B.ICC");
    list.iNum = 3;
    QDPlistCheckWithInMenu_Dict(&list);
    EXPECT_EQ(list.iNum, 2);
    EXPECT_TRUE(slotIsZero(list.litem[2]));
}

TEST(ProfileTidyUp, CleanByStateAndDeviceIndex) {
    struct Case {
        std::int32_t inMenu;
        std::int32_t index;
        const char* fileName;
        bool erased;
        std::int32_t newInMenu;
        std::int32_t newIndex;
        const char* why;
    };
    // Only a zero index together with a file name makes the step act: states 3 and 4 end as 3 with
    // index 501, states 1, 2, 5 and 6 are erased.
    constexpr Case kCases[] = {
        {kInMenuPresentShown, 0, "A.ICC", false, kInMenuDeviceShown, 501,
         "shown printer profile without index kept as 3"},
        {kInMenuDeviceShown, 0, "A.ICC", false, kInMenuDeviceShown, 501, "state 3 without index gets 501"},
        {kInMenuManualShown, 0, "A.ICC", true, 0, 0, "state 6 without index is erased"},
        {kInMenuManualHidden, 0, "A.ICC", true, 0, 0, "state 5 without index is erased"},
        {kInMenuDeviceHidden, 0, "A.ICC", true, 0, 0, "state 1 without index is erased"},
        {kInMenuPresentHidden, 0, "A.ICC", true, 0, 0, "state 2 without index is erased"},
        {kInMenuManualShown, 0, "", false, kInMenuManualShown, 0, "no file name: untouched"},
        {kInMenuPresentShown, 0, "", false, kInMenuPresentShown, 0, "no file name, state 4: untouched"},
        {kInMenuManualShown, 503, "A.ICC", false, kInMenuManualShown, 503, "entry added by hand keeps its index"},
        {kInMenuPresentShown, 7, "A.ICC", false, kInMenuPresentShown, 7, "entry with index: untouched"},
    };
    for (const auto& c : kCases) {
        ProfileList list = makeList({makeItem(kInMenuManualShown, "FIRST.ICC", kLocationDisk, 3),
                                     makeItem(c.inMenu, c.fileName, kLocationCard, c.index, "Name")});
        // Set before the copy below, so the whole-item comparison also proves that a kept entry
        // keeps its iDriver.
        list.litem[1].iDriver = 3;
        const ProfileList before = list;
        QDPListCleanProfile_Dict(&list);
        EXPECT_TRUE(sameItem(list.litem[0], before.litem[0])) << c.why;
        if (c.erased) {
            EXPECT_TRUE(slotIsZero(list.litem[1])) << c.why;
            EXPECT_EQ(list.iNum, 1) << c.why;
            continue;
        }
        // Starting from the old item and changing two fields makes any other change a failure.
        ProfileListItem expected = before.litem[1];
        expected.iInMenu = c.newInMenu;
        expected.iIndexOnDevice = c.newIndex;
        EXPECT_TRUE(sameItem(list.litem[1], expected)) << c.why;
        EXPECT_EQ(list.iNum, 2) << c.why;
    }
}

// The order matters: salvage leaves state 4 alone, so it has work only after clean has made it
// state 3 with index 501. Run the other way round, the entry would stop at 3.
TEST(ProfileTidyUp, CleanThenSalvageTurnsAShownProfileWithoutIndexIntoHandManaged) {
    ProfileList list = makeList({makeItem(kInMenuPresentShown, "A.ICC")});
    QDPListCleanProfile_Dict(&list);
    EXPECT_EQ(list.litem[0].iIndexOnDevice, 501);
    EXPECT_EQ(list.litem[0].iInMenu, kInMenuDeviceShown);
    QDPListSalvage_Dict(&list);
    EXPECT_EQ(list.litem[0].iInMenu, kInMenuManualShown);
}

TEST(ProfileTidyUp, SalvageTable) {
    struct Case {
        std::int32_t inMenu;
        std::int32_t index;
        const char* fileName;
        std::int32_t expect;
        const char* why;
    };
    // Salvage needs three things at once: state 3, an index other than 0 and a file name. Rows two
    // and three each take one away; the last two change the state.
    constexpr Case kCases[] = {
        {kInMenuDeviceShown, 7, "A.ICC", kInMenuManualShown, "state 3 with index and name becomes 6"},
        {kInMenuDeviceShown, 7, "", kInMenuDeviceShown, "no file name: stays 3"},
        {kInMenuDeviceShown, 0, "A.ICC", kInMenuDeviceShown, "no index: stays 3"},
        {kInMenuPresentShown, 7, "A.ICC", kInMenuPresentShown, "state 4 is not touched"},
        {kInMenuDeviceHidden, 7, "A.ICC", kInMenuDeviceHidden, "state 1 is not touched"},
    };
    for (const auto& c : kCases) {
        ProfileList list = makeList({makeItem(c.inMenu, c.fileName, kLocationDisk, c.index)});
        QDPListSalvage_Dict(&list);
        EXPECT_EQ(list.litem[0].iInMenu, c.expect) << c.why;
    }
}

TEST(ProfileTidyUp, PaddingPacksEntriesInOrderAndZeroesTheVacatedSlots) {
    ProfileList list = emptyList();
    const ProfileListItem a = makeItem(kInMenuManualShown, "A.ICC", kLocationDisk, 4, "A");
    const ProfileListItem b = makeItem(kInMenuPresentHidden, "B.ICC", kLocationCard, 9, "B");
    list.litem[1] = a;
    list.litem[3] = b;
    // Changed in the list but not in b, which is const, so the expected item is rebuilt below. The
    // move has to carry the whole item, iDriver included.
    list.litem[3].iDriver = 3;
    list.iNum = 2;
    QDPListPaddingProfile_Dict(&list);
    EXPECT_TRUE(sameItem(list.litem[0], a));
    ProfileListItem movedB = b;
    movedB.iDriver = 3;
    EXPECT_TRUE(sameItem(list.litem[1], movedB));
    // A moves from slot 1 to 0 and B from 3 to 1, so slot 1 is overwritten and slot 3 must be
    // zeroed. The count stays 2, as no entry is lost.
    for (int i = 2; i < kProfileListSlots; ++i) ASSERT_TRUE(slotIsZero(list.litem[i])) << i;
    EXPECT_EQ(list.iNum, 2);
}

TEST(ProfileTidyUp, PaddingTreatsAFreeSlotWithLeftoversAsFreeAndKeepsOrderAcrossTheWholeList) {
    ProfileList list = emptyList();
    list.litem[0] = makeItem(kInMenuEmpty, "STALE.ICC", kLocationDisk, 5);  // free, whatever it holds
    // Entries sit in slots 10, 58 and so on up to 442, with LAST in 499: 11 in use, which matches
    // iNum because the stale slot 0 does not count. P0 must end up in slot 0 over the leftovers.
    for (int i = 0; i < 10; ++i) list.litem[10 + i * 48] = makeItem(kInMenuManualShown, numberedName(i).c_str());
    list.litem[499] = makeItem(kInMenuDeviceHidden, "LAST.ICC");
    list.iNum = 11;
    QDPListPaddingProfile_Dict(&list);
    for (int i = 0; i < 10; ++i) EXPECT_STREQ(list.litem[i].FileName, numberedName(i).c_str());
    EXPECT_STREQ(list.litem[10].FileName, "LAST.ICC");
    for (int i = 11; i < kProfileListSlots; ++i) ASSERT_TRUE(slotIsZero(list.litem[i])) << i;
}

class ProfileWriteBackMerge : public ::testing::Test {
protected:
    const ProfileListItem k = makeItem(kInMenuPresentHidden, "K.ICC", kLocationDisk, 1, "K");
    const ProfileListItem l = makeItem(kInMenuPresentShown, "L.ICC", kLocationDisk, 2, "L");
    const ProfileListItem m = makeItem(kInMenuManualShown, "M.ICC", kLocationDisk, 3, "M");
    // Has to stay below k, l and m: members are initialised in order of declaration, and this list
    // copies them.
    ProfileList stored = makeList({k, l, m});
    ProfileList output = emptyList();

    ProfileListItem edited(ProfileListItem item, std::int32_t inMenu) {
        item.iInMenu = inMenu;
        return item;
    }
};

TEST_F(ProfileWriteBackMerge, TakesHiddenAndShownPrinterProfilesTheWindowDoesNotHold) {
    // K is missing from the window and is a printer profile, so it is taken. Stored L gives way to
    // the window's L, and M is left out because it is hand-managed. The result is K, then the
    // window's L.
    const ProfileList window = makeList({edited(l, kInMenuManualShown)});
    const ProfileList deleted = emptyList();
    QDPListMapping_Pap(&window, &stored, &output, &deleted);
    ASSERT_EQ(output.iNum, 2);
    EXPECT_TRUE(sameItem(output.litem[0], k));
    EXPECT_TRUE(sameItem(output.litem[1], window.litem[0]));
    EXPECT_TRUE(slotIsZero(output.litem[2]));
}

TEST_F(ProfileWriteBackMerge, LeavesOutWhatTheUserDeleted) {
    const ProfileList window = makeList({edited(l, kInMenuManualShown)});
    const ProfileList deleted = makeList({k});
    QDPListMapping_Pap(&window, &stored, &output, &deleted);
    ASSERT_EQ(output.iNum, 1);
    EXPECT_TRUE(sameItem(output.litem[0], window.litem[0]));
}

TEST_F(ProfileWriteBackMerge, MatchesByFileNameAndLocationTogether) {
    ProfileListItem otherPlace = k;
    otherPlace.iLocation = kLocationCard;  // same name on the memory card is another profile
    // Stored K on disk has no match in the window, so it comes back beside the card entry: K, L
    // and the window's entry make 3.
    const ProfileList window = makeList({edited(otherPlace, kInMenuManualShown)});
    const ProfileList deleted = emptyList();
    QDPListMapping_Pap(&window, &stored, &output, &deleted);
    ASSERT_EQ(output.iNum, 3);
    EXPECT_TRUE(sameItem(output.litem[0], k));
    EXPECT_TRUE(sameItem(output.litem[1], l));
}

TEST_F(ProfileWriteBackMerge, OverflowKeepsStoredEntriesFirstAndCutsTheEditedOnes) {
    // N replaces M so that all three stored entries are printer profiles and absent from the
    // window. With the 499 edited ones that makes 502, more than fit.
    stored = makeList({k, l, makeItem(kInMenuPresentHidden, "N.ICC")});
    ProfileList window = emptyList();
    for (int i = 0; i < 499; ++i) window.litem[i] = makeItem(kInMenuManualShown, numberedName(i).c_str());
    window.iNum = 499;
    const ProfileList deleted = emptyList();
    QDPListMapping_Pap(&window, &stored, &output, &deleted);
    ASSERT_EQ(output.iNum, kProfileListSlots);
    EXPECT_STREQ(output.litem[0].FileName, "K.ICC");
    EXPECT_STREQ(output.litem[2].FileName, "N.ICC");
    EXPECT_STREQ(output.litem[3].FileName, numberedName(0).c_str());
    // Edited entry i lands in slot i + 3, so slot 499 holds number 496.
    EXPECT_STREQ(output.litem[499].FileName, numberedName(496).c_str());
}

TEST_F(ProfileWriteBackMerge, ACountOutsideTheSlotsNeverReadsBeyondTheList) {
    ProfileList window = makeList({edited(l, kInMenuManualShown)});
    // Just one slot is in use, but the count claims 100000, so free slots are taken along until
    // the output is full. The -5 below deletes nothing, so K still comes first.
    window.iNum = 100000;
    ProfileList deleted = emptyList();
    deleted.iNum = -5;
    QDPListMapping_Pap(&window, &stored, &output, &deleted);
    EXPECT_EQ(output.iNum, kProfileListSlots);
    EXPECT_TRUE(sameItem(output.litem[0], k));
}
