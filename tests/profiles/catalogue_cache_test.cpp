// Reads of a catalogue that changes between them: every read gives what a fresh read of the file
// gives, however the file was changed (rewritten in place, replaced, touched) and however soon.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "catalogue_fixture.h"
#include "plist/xml_reader.h"
#include "plist/xml_writer.h"
#include "profiles/file_identity.h"
#include "profiles/profile_store.h"

namespace {

const ProfileList kNone = emptyList();

ProfileList listNamed(const char* fileName) { return makeList({makeItem(kInMenuManualShown, fileName)}); }

// The first file name of the RGB list as read now, or "(failed)".
std::string firstFileName() {
    ProfileList rgb = emptyList(), sim = emptyList(), dst = emptyList();
    if (QDPListReadProfile_All(&rgb, &sim, &dst) != 0) return "(failed)";
    return rgb.litem[0].FileName;
}

// Overwrites the catalogue's bytes in place (same inode, same size).
void rewriteInPlace(const std::string& path, const std::string& bytes) {
    const int fd = open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    close(fd);
}

timespec changeTime(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_ctim;
}

// Waits until the clock that stamps file changes has moved past the file's last change, so that
// the file counts as settled; gives up after a second.
void waitUntilSettled(const std::string& path) {
    const timespec changed = changeTime(path);
    for (int i = 0; i < 1000; ++i) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME_COARSE, &now);
        if (now.tv_sec > changed.tv_sec || (now.tv_sec == changed.tv_sec && now.tv_nsec > changed.tv_nsec)) return;
        const timespec pause{0, 1000000};
        nanosleep(&pause, nullptr);
    }
}

// Two catalogues of the same size that differ in one file name.
struct TwoVersions {
    std::string first, second;
};

TwoVersions twoVersions(const TempHome& home) {
    const ProfileList b = listNamed("BBBB.ICC");
    EXPECT_EQ(QDPListWriteProfile_All(&b, &kNone, &kNone), 0);
    TwoVersions v;
    v.second = *readText(home.catalogue());
    const ProfileList a = listNamed("AAAA.ICC");
    EXPECT_EQ(QDPListWriteProfile_All(&a, &kNone, &kNone), 0);
    v.first = *readText(home.catalogue());
    EXPECT_EQ(v.first.size(), v.second.size());
    return v;
}

}  // namespace

TEST(ProfileCatalogueRereads, RewriteInPlaceWithTheSameSize) {
    TempHome home;
    const TwoVersions v = twoVersions(home);
    for (bool settled : {false, true}) {
        rewriteInPlace(home.catalogue(), v.first);
        if (settled) waitUntilSettled(home.catalogue());
        EXPECT_EQ(firstFileName(), "AAAA.ICC") << "settled " << settled;
        EXPECT_EQ(firstFileName(), "AAAA.ICC") << "settled " << settled;
        rewriteInPlace(home.catalogue(), v.second);
        EXPECT_EQ(firstFileName(), "BBBB.ICC") << "at once after the rewrite, settled " << settled;
    }
}

TEST(ProfileCatalogueRereads, RewriteInPlaceWithTheOldModificationTimeRestored) {
    TempHome home;
    const TwoVersions v = twoVersions(home);
    waitUntilSettled(home.catalogue());
    EXPECT_EQ(firstFileName(), "AAAA.ICC");
    struct stat before {};
    ASSERT_EQ(stat(home.catalogue().c_str(), &before), 0);
    rewriteInPlace(home.catalogue(), v.second);
    const timespec times[2] = {before.st_atim, before.st_mtim};  // a tool that keeps the old time
    ASSERT_EQ(utimensat(AT_FDCWD, home.catalogue().c_str(), times, 0), 0);
    EXPECT_EQ(firstFileName(), "BBBB.ICC");
}

TEST(ProfileCatalogueRereads, ReplaceByRenameWithTheSameSize) {
    TempHome home;
    const TwoVersions v = twoVersions(home);
    waitUntilSettled(home.catalogue());
    EXPECT_EQ(firstFileName(), "AAAA.ICC");
    const std::string other = home.preferences() + "/other.plist";
    writeText(other, v.second);
    ASSERT_EQ(std::rename(other.c_str(), home.catalogue().c_str()), 0);
    EXPECT_EQ(firstFileName(), "BBBB.ICC");
    waitUntilSettled(home.catalogue());
    EXPECT_EQ(firstFileName(), "BBBB.ICC");
}

TEST(ProfileCatalogueRereads, TouchedRemovedAndRestoredFiles) {
    TempHome home;
    const TwoVersions v = twoVersions(home);
    waitUntilSettled(home.catalogue());
    EXPECT_EQ(firstFileName(), "AAAA.ICC");
    ASSERT_EQ(utimensat(AT_FDCWD, home.catalogue().c_str(), nullptr, 0), 0);
    EXPECT_EQ(firstFileName(), "AAAA.ICC") << "touched, content unchanged";
    ASSERT_EQ(unlink(home.catalogue().c_str()), 0);
    EXPECT_EQ(firstFileName(), "(failed)") << "a removed file is not served from memory";
    writeText(home.catalogue(), v.second);
    EXPECT_EQ(firstFileName(), "BBBB.ICC");
    writeText(home.catalogue(), "damaged");
    EXPECT_EQ(firstFileName(), "(failed)");
    writeText(home.catalogue(), v.first);
    EXPECT_EQ(firstFileName(), "AAAA.ICC");
}

TEST(ProfileCatalogueRereads, AnotherHomeIsAnotherCatalogue) {
    TempHome first;
    const ProfileList a = listNamed("AAAA.ICC");
    ASSERT_EQ(QDPListWriteProfile_All(&a, &kNone, &kNone), 0);
    waitUntilSettled(first.catalogue());
    EXPECT_EQ(firstFileName(), "AAAA.ICC");
    TempHome second;
    EXPECT_EQ(firstFileName(), "(failed)");
    second.writeCatalogue(*readText(first.catalogue()));
    EXPECT_EQ(firstFileName(), "AAAA.ICC");
}

// The slot of awkwardNames that holds control characters.
constexpr int kControlNameSlot = 6;

// Lists whose names test the writer's escapes and white space, in every list kind.
ProfileList awkwardNames(int kind) {
    constexpr const char* kNames[] = {
        "A&B<C>D.ICC", " ", "\t\r\n", " lead and trail ", "]]>&amp;", "Überdruck äöü €", "\x01\x1f ctl",
        "\"quoted\" 'single'", "ĀĀĀĀĀĀĀĀĀĀĀĀĀĀĀ",
    };
    ProfileList list = emptyList();
    for (const char* name : kNames) {
        ProfileListItem item = makeItem(1 + list.iNum % 6, name, kLocationCard, -list.iNum - kind, name);
        item.iProfileClass = INT32_MIN + list.iNum;
        list.litem[list.iNum++] = item;
    }
    return list;
}

TEST(ProfileCatalogueRereads, TheTreeAWriteLeavesForTheNextReadIsTheParseOfTheFile) {
    TempHome home;
    const ProfileList lists[kListKinds] = {awkwardNames(0), awkwardNames(1), awkwardNames(2)};
    ASSERT_EQ(QDPListWriteProfile_All(&lists[0], &lists[1], &lists[2]), 0);

    // The tree the writer builds, serialised and parsed again, is that same tree.
    auto root = plist::Dictionary::create();
    for (int kind = 0; kind < kListKinds; ++kind) {
        plist::DictionaryRef classDict;
        CreatePropsDictionary(kind, &lists[kind], &classDict, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        root->set(kind == 0 ? "RGB" : kind == 1 ? "SIM" : "DST", plist::Value(classDict));
    }
    root->set("PlistVersion", plist::Value(1));
    const std::string bytes = *readText(home.catalogue());
    EXPECT_EQ(plist::writeXml(plist::Value(root)), bytes);
    const auto parsed = plist::parseXml(bytes);
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(*parsed == plist::Value(root));

    // The read right after the write equals a fresh read of the same bytes elsewhere.
    ProfileList afterWrite[kListKinds] = {emptyList(), emptyList(), emptyList()};
    ASSERT_EQ(QDPListReadProfile_All(&afterWrite[0], &afterWrite[1], &afterWrite[2]), 0);
    TempHome elsewhere;
    elsewhere.writeCatalogue(bytes);
    ProfileList fresh[kListKinds] = {emptyList(), emptyList(), emptyList()};
    ASSERT_EQ(QDPListReadProfile_All(&fresh[0], &fresh[1], &fresh[2]), 0);
    // The names of control characters are left out of the file (no XML reader would take them)
    // and read back empty, there and in the tree the write leaves.
    ProfileList expected[kListKinds] = {lists[0], lists[1], lists[2]};
    for (auto& list : expected) {
        std::memset(list.litem[kControlNameSlot].FileName, 0, kProfileNameBytes);
        std::memset(list.litem[kControlNameSlot].ProfileName, 0, kProfileNameBytes);
    }
    for (int kind = 0; kind < kListKinds; ++kind) {
        EXPECT_TRUE(sameProfileList(afterWrite[kind], fresh[kind])) << kind;
        EXPECT_TRUE(sameProfileList(afterWrite[kind], expected[kind])) << kind;
    }
}

TEST(ProfileCatalogueRereads, AFileChangedRightAfterTheStoreWroteItIsReadAnew) {
    TempHome home;
    const TwoVersions v = twoVersions(home);  // the store has just written the first version
    rewriteInPlace(home.catalogue(), v.second);
    EXPECT_EQ(firstFileName(), "BBBB.ICC") << "rewritten in place within the write's clock tick";
    const ProfileList a = listNamed("AAAA.ICC");
    ASSERT_EQ(QDPListWriteProfile_All(&a, &kNone, &kNone), 0);
    const std::string other = home.preferences() + "/other.plist";
    writeText(other, v.second);
    ASSERT_EQ(std::rename(other.c_str(), home.catalogue().c_str()), 0);
    EXPECT_EQ(firstFileName(), "BBBB.ICC") << "replaced by rename right after the write";
}

TEST(ProfileCatalogueRereads, OnlyAChangeBeforeTheClockReadingVouchesForTheContent) {
    // A file changed in the clock tick of the read may change again within that tick without any
    // field of its identity changing, so only an earlier change lets the identity stand for the bytes.
    struct Case {
        timespec changed, modified, clock;
        bool settled;
        const char* why;
    };
    const Case cases[] = {
        {{100, 5}, {100, 5}, {100, 6}, true, "changed one nanosecond before"},
        {{100, 5}, {100, 5}, {100, 5}, false, "changed in the same tick"},
        {{100, 5}, {90, 0}, {100, 5}, false, "older modification, change in the same tick"},
        {{99, 999999999}, {99, 0}, {100, 0}, true, "changed in the previous second"},
        {{100, 0}, {200, 0}, {150, 0}, false, "modification time in the future"},
    };
    for (const auto& c : cases) {
        FileIdentity identity;
        identity.changed = c.changed;
        identity.modified = c.modified;
        EXPECT_EQ(isSettledBefore(identity, c.clock), c.settled) << c.why;
    }
}
