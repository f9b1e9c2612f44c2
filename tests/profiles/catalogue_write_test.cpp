// Writing the catalogue: the file's shape, what a round trip keeps and drops, file modes, the first
// write on a fresh account, the write of one list, and the write probe with its permission cases.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "catalogue_fixture.h"
#include "plist/xml_reader.h"
#include "profiles/catalogue_path.h"
#include "profiles/catalogue_state.h"
#include "profiles/profile_store.h"

namespace fs = std::filesystem;

namespace {

// Sets the process umask for the life of the object.
class ScopedUmask {
public:
    // umask returns the mask it replaces, so one call both sets the new one and yields the value
    // to restore. The mask belongs to the whole process, not to this scope alone.
    explicit ScopedUmask(mode_t mask) : old_(umask(mask)) {}
    ~ScopedUmask() { umask(old_); }
    // A copy would restore the old mask a second time, perhaps after other code had changed it.
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t old_;
};

std::size_t entriesIn(const std::string& dir) {
    std::size_t n = 0;
    // Hidden files are listed too, so a temporary file whose name starts with a dot is counted.
    // Folders below are not entered.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++n;
    return n;
}

// Stands for a list without entries wherever a test cares about another one.
const ProfileList kNone = emptyList();

}  // namespace

TEST(ProfileCatalogueWrite, WritesEverySlotOfEveryListWithTheCountAndVersion) {
    TempHome home;
    const ProfileList rgb = makeList({makeItem(kInMenuManualShown, "A.ICC"), makeItem(kInMenuPresentHidden, "B.ICC")});
    ASSERT_EQ(QDPListWriteProfile_All(&rgb, &kNone, &kNone), 0);
    // The file is parsed directly and not through the store's readers, which repair the count and
    // pack the entries and so could hide a fault in what was written.
    const auto root = plist::parseXml(*readText(home.catalogue()));
    ASSERT_TRUE(root && root->dictionary());
    EXPECT_EQ(root->dictionary()->size(), 4u) << "RGB, SIM, DST and PlistVersion";
    EXPECT_EQ(root->dictionary()->find("PlistVersion")->integer(), 1);
    for (const char* kind : {"RGB", "SIM", "DST"}) {
        const auto& classDict = root->dictionary()->find(kind)->dictionary();
        ASSERT_TRUE(classDict) << kind;
        EXPECT_EQ(classDict->size(), 7u) << kind << ": iNum and six sub-dictionaries, nothing for iDriver";
        // RGB counts 2 because an entry in state kInMenuPresentHidden is in use as well; hidden is
        // not the same as empty.
        EXPECT_EQ(classDict->find("iNum")->integer(), std::string(kind) == "RGB" ? 2 : 0);
        for (const char* field : {"IndexOnDevice", "InMenu", "ProfileClass", "Location", "FileName", "ProfileName"}) {
            const auto& sub = classDict->find(field)->dictionary();
            ASSERT_TRUE(sub) << kind << " " << field;
            EXPECT_EQ(sub->size(), 500u) << kind << " " << field;
            // Keys carry a four-digit number padded with zeros and stand in slot order, so 500
            // slots run from 0000 to 0499.
            EXPECT_EQ(sub->entries().front().first, std::string(field) + "0000");
            EXPECT_EQ(sub->entries().back().first, std::string(field) + "0499");
        }
    }
    EXPECT_EQ(catalogueState(), CatalogueState::Readable);
}

TEST(ProfileCatalogueWrite, ARoundTripKeepsEveryStoredFieldAndDropsTheAvailability) {
    TempHome home;
    ProfileList lists[kListKinds] = {emptyList(), emptyList(), emptyList()};
    for (int kind = 0; kind < kListKinds; ++kind) {
        for (int i = 0; i < kProfileListSlots; ++i) {
            const std::string name = "K" + std::to_string(kind) + "_" + std::to_string(i) + ".ICC";
            // The state 1 + i % 6 runs through 1 to 6 and is never 0, so no slot counts as empty
            // and packing moves nothing. Kind and slot number are part of the names, so an entry
            // that lands in the wrong place shows up.
            lists[kind].litem[i] = makeItem(1 + i % 6, name.c_str(), i % 2 ? kLocationCard : kLocationDisk, -i,
                                            ("Profil Nr. " + std::to_string(i) + " ä").c_str());
            // Replaces the class set by makeItem with values from the very bottom of the 32-bit
            // range, different in each slot.
            lists[kind].litem[i].iProfileClass = INT32_MIN + i;
            lists[kind].litem[i].iDriver = 3;
        }
        // Every slot is in use, so the count equals the capacity and there is no empty slot to end
        // the list.
        lists[kind].iNum = kProfileListSlots;
    }
    ASSERT_EQ(QDPListWriteProfile_All(&lists[0], &lists[1], &lists[2]), 0);
    ProfileList read[kListKinds] = {emptyList(), emptyList(), emptyList()};
    ASSERT_EQ(QDPListReadProfile_All(&read[0], &read[1], &read[2]), 0);
    for (int kind = 0; kind < kListKinds; ++kind) {
        ProfileList expected = lists[kind];
        // The writer does not store iDriver, so the 3 set above is expected to come back as 0; all
        // other fields must match.
        for (auto& item : expected.litem) item.iDriver = 0;
        EXPECT_TRUE(sameProfileList(read[kind], expected)) << kind;
    }
}

TEST(ProfileCatalogueWrite, ANameThatIsNoUtf8IsLeftOutAndTheRestOfTheEntryKept) {
    TempHome home;
    ProfileList rgb = makeList({makeItem(kInMenuManualShown, "GOOD.ICC", kLocationCard, 7, "x")});
    // The 12 bytes are 11 of text and the closing NUL. FF and FE appear nowhere in valid UTF-8.
    std::memcpy(rgb.litem[0].ProfileName, "Bad \xff\xfe name", 12);
    // C3 announces a two-byte character, but "(" cannot be its second byte.
    std::memcpy(rgb.litem[0].FileName, "\xc3(.ICC", 6);
    ASSERT_EQ(QDPListWriteProfile_All(&rgb, &kNone, &kNone), 0);
    const auto root = plist::parseXml(*readText(home.catalogue()));
    ASSERT_TRUE(root);
    const auto& rgbDict = *root->dictionary()->find("RGB")->dictionary();
    // The key is missing altogether, not present with an empty value, while the unused slot 1
    // still has its own.
    EXPECT_FALSE(rgbDict.find("ProfileName")->dictionary()->contains("ProfileName0000"));
    EXPECT_FALSE(rgbDict.find("FileName")->dictionary()->contains("FileName0000"));
    EXPECT_TRUE(rgbDict.find("ProfileName")->dictionary()->contains("ProfileName0001"));
    EXPECT_EQ(rgbDict.find("InMenu")->dictionary()->find("InMenu0000")->integer(), kInMenuManualShown);
    ProfileList read = emptyList();
    ASSERT_EQ(QDPListReadProfile_Dict(&read, kProfileListRGB), 0);
    // The entry stays in use without any name, because only its in-menu state decides that.
    EXPECT_EQ(read.iNum, 1);
    EXPECT_STREQ(read.litem[0].ProfileName, "");
    EXPECT_STREQ(read.litem[0].FileName, "");
    EXPECT_EQ(read.litem[0].iIndexOnDevice, 7);
    EXPECT_EQ(read.litem[0].iLocation, kLocationCard);
}

TEST(ProfileCatalogueWrite, ANameNoXmlMayHoldIsLeftOutAsOneThatIsNoUtf8) {
    // All of these are valid UTF-8, so a check of the encoding alone would pass them and the XML
    // file would then be one that no parser accepts.
    const struct {
        const char* name;
        const char* why;
    } cases[] = {
        {"A\x01\x1b" "B", "control characters a printer sent"},
        {"Tab\x0b", "a vertical tab"},
        {"\xEF\xBF\xBF", "U+FFFF"},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty home, so nothing written by the one before can satisfy
        // its checks.
        TempHome home;
        ProfileList rgb = makeList({makeItem(kInMenuDeviceShown, "SRGB.ICC", kLocationDisk, 3, c.name),
                                    makeItem(kInMenuDeviceShown, "CMYK.ICC", kLocationDisk, 4, "Kept")});
        ASSERT_EQ(QDPListWriteProfile_All(&rgb, &kNone, &kNone), 0) << c.why << ": the write does not fail";
        const auto root = plist::parseXml(*readText(home.catalogue()));
        // The file must still parse as a whole; one bad name must not cost the user the entire
        // catalogue.
        ASSERT_TRUE(root) << c.why;
        const auto& names = *root->dictionary()->find("RGB")->dictionary()->find("ProfileName")->dictionary();
        EXPECT_FALSE(names.contains("ProfileName0000")) << c.why;
        ProfileList read = emptyList();
        ASSERT_EQ(QDPListReadProfile_Dict(&read, kProfileListRGB), 0) << c.why;
        EXPECT_STREQ(read.litem[0].ProfileName, "") << c.why;
        EXPECT_STREQ(read.litem[0].FileName, "SRGB.ICC") << c.why;
        // The neighbouring entry keeps its name, so what is lost is one value and not the
        // sub-dictionary.
        EXPECT_STREQ(read.litem[1].ProfileName, "Kept") << c.why;
    }
}

TEST(ProfileCatalogueWrite, ANewFileGetsItsModeLessTheUmaskAndAReplacedFileKeepsItsMode) {
    TempHome home;
    const ProfileList rgb = makeList({makeItem(kInMenuManualShown, "A.ICC")});
    {
        ScopedUmask mask(002);
        ASSERT_EQ(QDPListWriteProfile_All(&rgb, &kNone, &kNone), 0);
        // A new file starts from 0666, and taking away the umask 002 leaves 0664.
        EXPECT_EQ(fileMode(home.catalogue()), 0664u);
    }
    // The second umask can only show on a new file, since replacing an existing one keeps that
    // file's mode.
    fs::remove(home.catalogue());
    {
        ScopedUmask mask(022);
        ASSERT_EQ(QDPListWriteProfile_All(&rgb, &kNone, &kNone), 0);
        // 0666 without the bits of 022 is 0644.
        EXPECT_EQ(fileMode(home.catalogue()), 0644u);
    }
    // 0600 is a mode that neither umask above would give, so finding it after the write proves
    // that it was carried over.
    ASSERT_EQ(chmod(home.catalogue().c_str(), 0600), 0);
    ASSERT_EQ(QDPListWriteProfile_All(&rgb, &kNone, &kNone), 0);
    EXPECT_EQ(fileMode(home.catalogue()), 0600u);
    // The catalogue itself is the single entry.
    EXPECT_EQ(entriesIn(home.preferences()), 1u) << "no temporary file is left beside the catalogue";
}

TEST(ProfileCatalogueWrite, TheFirstWriteOnAFreshAccountCreatesPrivateFolders) {
    TempHome home;
    // Makes sure that the write below really has to create both folders.
    ASSERT_FALSE(fileExists(home.dir() + "/Library"));
    const ProfileList rgb = makeList({makeItem(kInMenuManualShown, "A.ICC")});
    ASSERT_EQ(QDPListWriteProfile_All(&rgb, &kNone, &kNone), 0);
    // Folders made with 0777 under the common umask 022 would end up as 0755 and be open to other
    // users, so the mode has to be narrower from the start.
    EXPECT_EQ(fileMode(home.dir() + "/Library"), 0700u);
    EXPECT_EQ(fileMode(home.preferences()), 0700u);
    ProfileList read = emptyList();
    ASSERT_EQ(QDPListReadProfile_Dict(&read, kProfileListRGB), 0);
    EXPECT_STREQ(read.litem[0].FileName, "A.ICC");
}

TEST(ProfileCatalogueWrite, WritingOneListKeepsTheOthersAndCreatesAMissingFile) {
    TempHome home;
    const ProfileList sim = makeList({makeItem(kInMenuManualShown, "SIM.ICC")});
    // The output lists start with junk so that the checks below can tell an output that was filled
    // from one that was left alone.
    ProfileList outRgb = makeList({makeItem(kInMenuManualShown, "JUNK.ICC")});
    ProfileList outSim = emptyList(), outDst = makeList({makeItem(kInMenuManualShown, "JUNK.ICC")});
    ASSERT_EQ(QDPListWriteProfile_Dict(&sim, kProfileListSIM, &outRgb, &outSim, &outDst), 0);
    // There was no file yet, so the two lists that were not passed count as empty and are handed
    // back that way.
    EXPECT_TRUE(sameProfileList(outRgb, emptyList()));
    EXPECT_TRUE(sameProfileList(outSim, sim));
    EXPECT_TRUE(sameProfileList(outDst, emptyList()));
    ProfileList rgb = emptyList(), readSim = emptyList(), dst = emptyList();
    ASSERT_EQ(QDPListReadProfile_All(&rgb, &readSim, &dst), 0);
    EXPECT_TRUE(sameProfileList(readSim, sim));
    EXPECT_EQ(rgb.iNum, 0);

    const ProfileList newRgb = makeList({makeItem(kInMenuPresentHidden, "RGB.ICC")});
    // All three outputs may be null when the caller does not want the lists back.
    ASSERT_EQ(QDPListWriteProfile_Dict(&newRgb, kProfileListRGB, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(QDPListReadProfile_All(&rgb, &readSim, &dst), 0);
    EXPECT_TRUE(sameProfileList(rgb, newRgb));
    // SIM comes from the first write, so writing RGB must have read the old file and carried that
    // list over.
    EXPECT_TRUE(sameProfileList(readSim, sim));

    const auto before = readText(home.catalogue());
    // 3 is one past the last kind; the call must fail before it changes a single byte of the file.
    EXPECT_EQ(QDPListWriteProfile_Dict(&newRgb, 3, nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(readText(home.catalogue()), before);
}

TEST(ProfileWriteProbe, LeavesNoFileAndNoFolderBehind) {
    TempHome home;
    // Has to come before the folders are created below. Without them the answer is no, although a
    // real write would create them.
    EXPECT_EQ(QDPListIsAdminProfile(), 0) << "no folder yet: the probe creates none";
    EXPECT_FALSE(fileExists(home.dir() + "/Library"));
    fs::create_directories(home.preferences());
    EXPECT_EQ(QDPListIsAdminProfile(), 1);
    // Whatever the probe puts into the folder to get its answer must be gone again.
    EXPECT_EQ(entriesIn(home.preferences()), 0u);
    EXPECT_EQ(QDPListExistProfile(), 0) << "the probe's own file does not count as a catalogue";
    // This text is no property list: the probe must leave the content alone, and the check for an
    // existing catalogue goes by the file and not by what is in it.
    home.writeCatalogue("kept as it is");
    EXPECT_EQ(QDPListIsAdminProfile(), 1);
    EXPECT_EQ(readText(home.catalogue()), "kept as it is");
    EXPECT_EQ(QDPListExistProfile(), 1);
}

TEST(ProfileWriteProbe, WithoutAHomeEveryOperationFails) {
    TempHome home;
    // An empty string stands for a user without a home, unlike std::nullopt, which selects the
    // home from the user database.
    setHomeDirectoryForCatalogue(std::string());
    EXPECT_FALSE(cataloguePath());
    EXPECT_FALSE(backupPath());
    ProfileList a = emptyList(), b = emptyList(), c = emptyList();
    EXPECT_EQ(QDPListReadProfile_All(&a, &b, &c), -1);
    EXPECT_EQ(QDPListReadProfile_Dict(&a, 0), -1);
    EXPECT_EQ(QDPListWriteProfile_All(&a, &b, &c), -1);
    EXPECT_EQ(QDPListWriteProfile_Dict(&a, 0, nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(QDPListWriteProfile_All_Pap(&a, &b, &c, &a, &b, &c), -1);
    EXPECT_EQ(QDPListIsAdminProfile(), 0);
    EXPECT_EQ(QDPListExistProfile(), 0);
    // Nothing can be removed, so the result is 0 here too.
    EXPECT_EQ(QDPListRemove(3), 0);
    QDPListSwapProfile(2);
    // Without a path there is nothing that could be damaged, so the state is Missing and not
    // Unreadable.
    EXPECT_EQ(catalogueState(), CatalogueState::Missing);
    // None of the calls may fall back to some other folder, so the temporary home must still be
    // empty.
    EXPECT_EQ(entriesIn(home.dir()), 0u);
}

TEST(ProfileCataloguePath, BuiltFromTheRealUsersHomeInTheUserDatabase) {
    // From here to the reset below, the paths lead to the real home of whoever runs the tests, so
    // nothing in between may read or write a catalogue.
    setHomeDirectoryForCatalogue(std::nullopt);
    const auto path = cataloguePath();
    const auto backup = backupPath();
    // Done before any assertion: a failing ASSERT returns at once and would leave the real home in
    // force for the tests that follow.
    setHomeDirectoryForCatalogue(std::string());
    // getuid gives the real user, not the effective one, so a raised effective user does not
    // change the expected folder.
    const passwd* user = getpwuid(getuid());
    ASSERT_TRUE(user && path && backup);
    const std::string folder = std::string(user->pw_dir) + "/Library/Preferences/";
    EXPECT_EQ(*path, folder + TQ46_MAKER_PREFIX ".printers.TQ46-2PS.profile.plist");
    EXPECT_EQ(*backup, folder + TQ46_MAKER_PREFIX ".printers.TQ46-2PS.profile.prev.plist");
}

// Permission cases: run as an unprivileged user, since root passes every permission check.
TEST(ProfileWriteProbe, AWritableFileInAReadOnlyFolderIsNotWritable) {
    TempHome home;
    const ProfileList rgb = makeList({makeItem(kInMenuManualShown, "A.ICC")});
    ASSERT_EQ(QDPListWriteProfile_All(&rgb, &kNone, &kNone), 0);
    const auto before = readText(home.catalogue());
    // The file itself is open to everyone, so any refusal below must come from the folder.
    ASSERT_EQ(chmod(home.catalogue().c_str(), 0666), 0);
    // 0555 still lets a user enter and list the folder but not create, rename or delete in it, and
    // replacing the catalogue needs that.
    ASSERT_EQ(chmod(home.preferences().c_str(), 0555), 0);
    // Each step returns its own number, so a result other than 0 tells which one failed.
    const int result = runUnprivileged(home.dir(), [&] {
        if (QDPListIsAdminProfile() != 0) return 1;
        if (QDPListWriteProfile_All(&rgb, &kNone, &kNone) != -1) return 2;
        if (QDPListWriteProfile_All_Pap(&rgb, &kNone, &kNone, &kNone, &kNone, &kNone) != -1) return 3;
        QDPListSwapProfile(2);
        if (fileExists(home.backup())) return 4;
        // Removal reports 0 and the catalogue is still in its folder, yet it does not count as
        // existing, because that check also asks whether it can be written.
        if (QDPListRemove(3) != 0 || QDPListExistProfile() != 0) return 5;
        ProfileList a = emptyList(), b = emptyList(), c = emptyList();
        if (QDPListReadProfile_All(&a, &b, &c) != 0 || a.iNum != 1) return 6;  // still fills the menus
        return 0;
    });
    EXPECT_EQ(result, 0);
    // Compared after all the refused writes, so even a partial change to the bytes would be
    // noticed.
    EXPECT_EQ(readText(home.catalogue()), before);
}

TEST(ProfileWriteProbe, AReadOnlyFileOrAClosedHomeIsNotWritableAndNothingIsCreated) {
    TempHome home;
    const ProfileList rgb = makeList({makeItem(kInMenuManualShown, "A.ICC")});
    ASSERT_EQ(QDPListWriteProfile_All(&rgb, &kNone, &kNone), 0);
    // The opposite of the test above: here the file refuses writing.
    ASSERT_EQ(chmod(home.catalogue().c_str(), 0444), 0);
    TempHome closed;
    // In a home that refuses new entries the Library folder cannot be created, so the first write
    // must fail.
    ASSERT_EQ(chmod(closed.dir().c_str(), 0555), 0);
    const std::string firstHome = home.dir(), closedHome = closed.dir();
    const int result = runUnprivileged(firstHome, [&] {
        // Two homes are alive, so each half of the check names the one it works on.
        setHomeDirectoryForCatalogue(firstHome);
        if (QDPListIsAdminProfile() != 0) return 1;
        if (QDPListWriteProfile_All(&rgb, &kNone, &kNone) != -1) return 2;
        ProfileList a = emptyList();
        // Losing write access must not cost read access: the list still has to load.
        if (QDPListReadProfile_Dict(&a, kProfileListRGB) != 0) return 3;
        setHomeDirectoryForCatalogue(closedHome);
        if (QDPListWriteProfile_All(&rgb, &kNone, &kNone) != -1) return 4;
        return 0;
    });
    EXPECT_EQ(result, 0);
    // The failed write must not leave even an empty Library folder behind.
    EXPECT_EQ(entriesIn(closed.dir()), 0u);
    // The refused write must not have loosened the mode to get its way.
    EXPECT_EQ(fileMode(home.catalogue()), 0444u);
}
