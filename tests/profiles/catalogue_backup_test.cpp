// The backup file beside the catalogue: taking, dropping and restoring it, deleting either file,
// and whether a catalogue exists.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "catalogue_fixture.h"
#include "profiles/profile_store.h"

namespace {
// Drives the backup functions by their numeric modes and checks both files after each step. A swap
// with 2 copies the catalogue to the backup, 0 puts the backup in the catalogue's place and 1
// drops the backup. Removal takes 2 for the backup and 3 for the catalogue, and returns 1 only
// when it deleted something. Each test works in a TempHome of its own. This empty list fills the
// two kinds that the last test does not need.
const ProfileList kNone = emptyList();
}

TEST(ProfileCatalogueBackup, TakingTheBackupCopiesTheCatalogueByteForByte) {
    TempHome home;
    std::string bytes;
    for (int i = 0; bytes.size() < 200000; ++i) bytes += "line " + std::to_string(i) + " \xc3\xa4\n";  // several chunks
    home.writeCatalogue(bytes);
    // An existing backup must be replaced, not appended to.
    writeText(home.backup(), "an older backup, longer than nothing");
    QDPListSwapProfile(2);
    EXPECT_EQ(readText(home.backup()), bytes);
    EXPECT_EQ(readText(home.catalogue()), bytes);
}

TEST(ProfileCatalogueBackup, WithoutACatalogueTheBackupIsEmpty) {
    TempHome home;
    QDPListSwapProfile(2);  // a fresh account: the folders are created first
    EXPECT_EQ(readText(home.backup()), "");
    EXPECT_FALSE(fileExists(home.catalogue()));
    // A stale backup is emptied as well; left in place, a later restore would bring back a
    // catalogue unrelated to the current state.
    writeText(home.backup(), "old");
    QDPListSwapProfile(2);
    EXPECT_EQ(readText(home.backup()), "");
}

TEST(ProfileCatalogueBackup, ANewBackupGetsReadAndWriteForOwnerAndGroup) {
    TempHome home;
    home.writeCatalogue("x");
    // With this mask a file requested with 0666 ends as 0664. The common mask 022 would remove the
    // group's write bit and hide the difference. The old mask is put back right after the call, as
    // it applies to the whole process.
    const mode_t old = umask(002);
    QDPListSwapProfile(2);
    umask(old);
    EXPECT_EQ(fileMode(home.backup()), 0664u);
}

TEST(ProfileCatalogueBackup, DropAndRestore) {
    TempHome home;
    home.writeCatalogue("current");
    writeText(home.backup(), "previous");
    QDPListSwapProfile(0);
    EXPECT_EQ(readText(home.catalogue()), "previous");
    EXPECT_FALSE(fileExists(home.backup()));

    QDPListSwapProfile(0);  // no backup: the catalogue goes and nothing takes its place
    EXPECT_FALSE(fileExists(home.catalogue()));

    home.writeCatalogue("current");
    writeText(home.backup(), "previous");
    QDPListSwapProfile(1);
    EXPECT_FALSE(fileExists(home.backup()));
    EXPECT_EQ(readText(home.catalogue()), "current");

    writeText(home.backup(), "previous");
    // Unknown modes, on either side of the valid range, must change neither file.
    for (int mode : {-1, 3, 99}) QDPListSwapProfile(mode);
    EXPECT_EQ(readText(home.backup()), "previous");
    EXPECT_EQ(readText(home.catalogue()), "current");
}

TEST(ProfileCatalogueBackup, RemoveDeletesTheNamedFileOnly) {
    TempHome home;
    home.writeCatalogue("current");
    writeText(home.backup(), "previous");
    struct Case {
        int which;
        int expect;
        bool catalogueAfter, backupAfter;
        const char* why;
    };
    // The rows run in order on the same home and build on each other: the second removal of the
    // backup returns 0 only because the row before deleted it.
    constexpr Case kCases[] = {
        {0, 0, true, true, "unknown value"},   {4, 0, true, true, "unknown value"},
        {2, 1, true, false, "the backup"},     {2, 0, true, false, "the backup again: nothing to delete"},
        {3, 1, false, false, "the catalogue"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(QDPListRemove(c.which), c.expect) << c.why;
        EXPECT_EQ(fileExists(home.catalogue()), c.catalogueAfter) << c.why;
        EXPECT_EQ(fileExists(home.backup()), c.backupAfter) << c.why;
    }
    EXPECT_EQ(QDPListRemove(3), 0) << "the probe's own file is not a catalogue to delete";
    EXPECT_FALSE(fileExists(home.catalogue()));
}

TEST(ProfileCatalogueBackup, ExistsOnlyForACatalogueThatWasThere) {
    TempHome home;
    EXPECT_EQ(QDPListExistProfile(), 0);
    const ProfileList rgb = makeList({makeItem(kInMenuManualShown, "A.ICC")});
    ASSERT_EQ(QDPListWriteProfile_All(&rgb, &kNone, &kNone), 0);
    EXPECT_EQ(QDPListExistProfile(), 1);
    // Asked twice, since the question itself must not alter the answer.
    EXPECT_EQ(QDPListExistProfile(), 1);
}
