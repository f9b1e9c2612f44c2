// The write-back for printers that are never queried, through the file: the printer's profiles that
// the window dropped are merged back, the window's lists stay as they were, and nothing is written
// without write access.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "catalogue_fixture.h"
#include "profiles/profile_store.h"

namespace {

const ProfileList kNone = emptyList();

class ProfileWriteBack : public ::testing::Test {
protected:
    TempHome home;
    const ProfileListItem k = makeItem(kInMenuPresentHidden, "K.ICC", kLocationDisk, 1, "K");
    const ProfileListItem l = makeItem(kInMenuPresentShown, "L.ICC", kLocationDisk, 2, "L");
    const ProfileListItem m = makeItem(kInMenuManualShown, "M.ICC", kLocationDisk, 3, "M");

    void SetUp() override {
        // All three kinds start with the same K, L and M, so differences between kinds later come
        // from what a test passes in. A failed write here keeps the test body from running.
        const ProfileList stored = makeList({k, l, m});
        ASSERT_EQ(QDPListWriteProfile_All(&stored, &stored, &stored), 0);
    }

    static ProfileListItem as(ProfileListItem item, std::int32_t inMenu) {
        item.iInMenu = inMenu;
        return item;
    }

    // Uses EXPECT because an ASSERT needs a function that returns void; after a failed read the
    // test goes on with whatever list came back.
    static ProfileList readKind(int kind) {
        ProfileList list = emptyList();
        EXPECT_EQ(QDPListReadProfile_Dict(&list, kind), 0);
        return list;
    }
};

}  // namespace

TEST_F(ProfileWriteBack, WhatTheWindowReadsAndWritesBackLosesNoPrinterProfile) {
    ProfileList window[kListKinds] = {emptyList(), emptyList(), emptyList()};
    for (int kind = 0; kind < kListKinds; ++kind) ASSERT_EQ(QDPListReadProfile_Dict_Pap(&window[kind], kind), 0);
    ASSERT_EQ(window[0].iNum, 2) << "K is hidden from the window, L becomes hand-managed";
    const ProfileList before = window[0];
    ASSERT_EQ(QDPListWriteProfile_All_Pap(&window[0], &window[1], &window[2], &kNone, &kNone, &kNone), 0);
    EXPECT_TRUE(sameProfileList(window[0], before)) << "the window's lists are not changed";
    // K comes back from the file and goes in front of the window's two entries, giving 3. L
    // matches its stored copy, so it is there once, with the window's state.
    for (int kind = 0; kind < kListKinds; ++kind) {
        const ProfileList list = readKind(kind);
        ASSERT_EQ(list.iNum, 3) << kind;
        EXPECT_STREQ(list.litem[0].FileName, "K.ICC");
        EXPECT_EQ(list.litem[0].iInMenu, kInMenuPresentHidden);
        EXPECT_STREQ(list.litem[1].FileName, "L.ICC");
        EXPECT_EQ(list.litem[1].iInMenu, kInMenuManualShown);
        EXPECT_STREQ(list.litem[2].FileName, "M.ICC");
    }
}

TEST_F(ProfileWriteBack, EditedAndDeletedEntriesDecideWhatComesBack) {
    // The window holds L alone. K, hidden from it, is merged back; M is hand-managed, so its
    // absence from the window counts as removal. That leaves 2 entries.
    const ProfileList edited = makeList({as(l, kInMenuManualShown)});
    ASSERT_EQ(QDPListWriteProfile_All_Pap(&edited, &edited, &edited, &kNone, &kNone, &kNone), 0);
    ProfileList rgb = readKind(kProfileListRGB);
    ASSERT_EQ(rgb.iNum, 2);
    EXPECT_STREQ(rgb.litem[0].FileName, "K.ICC");
    EXPECT_STREQ(rgb.litem[1].FileName, "L.ICC");
    EXPECT_EQ(rgb.litem[1].iInMenu, kInMenuManualShown);

    // This write starts from the K and L just stored. K is on the RGB deleted list only, so RGB
    // drops to 1 while SIM gets K back and stays at 2.
    const ProfileList deleted = makeList({k});
    ASSERT_EQ(QDPListWriteProfile_All_Pap(&edited, &edited, &edited, &deleted, &kNone, &kNone), 0);
    rgb = readKind(kProfileListRGB);
    ASSERT_EQ(rgb.iNum, 1);
    EXPECT_STREQ(rgb.litem[0].FileName, "L.ICC");
    EXPECT_EQ(readKind(kProfileListSIM).iNum, 2) << "deleted lists work per kind";
}

TEST_F(ProfileWriteBack, AnUnreadableStoredFileCountsAsEmpty) {
    home.writeCatalogue("damaged");
    // Had the K and L that SetUp stored still counted, the result would hold more than this one
    // edited entry.
    const ProfileList edited = makeList({as(m, kInMenuManualHidden)});
    ASSERT_EQ(QDPListWriteProfile_All_Pap(&edited, &kNone, &kNone, &kNone, &kNone, &kNone), 0);
    const ProfileList rgb = readKind(kProfileListRGB);
    ASSERT_EQ(rgb.iNum, 1);
    EXPECT_EQ(rgb.litem[0].iInMenu, kInMenuManualHidden);
}

TEST_F(ProfileWriteBack, WithoutWriteAccessNothingIsWritten) {
    const auto before = readText(home.catalogue());
    const ProfileList edited = makeList({as(l, kInMenuManualShown)});
    // The callback maps the expected -1 to 0 and any other result to 1, so 0 out here means the
    // write reported failure. Mode 0555 keeps read and search rights and takes away only writing.
    const int result = runUnprivileged(home.dir(), [&] {
        chmod(home.preferences().c_str(), 0555);
        return QDPListWriteProfile_All_Pap(&edited, &edited, &edited, &kNone, &kNone, &kNone) == -1 ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readText(home.catalogue()), before);
}
