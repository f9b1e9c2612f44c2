// The catalogue's state as the discovery sees it: missing, readable, or present but unreadable,
// always agreeing with what the reader of all three lists does.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "catalogue_fixture.h"
#include "support/hang_guard.h"
#include "profiles/catalogue_state.h"
#include "profiles/profile_store.h"

TEST(ProfileCatalogueState, AgreesWithTheReaderOfAllLists) {
    TempHome home;
    EXPECT_EQ(catalogueState(), CatalogueState::Missing) << "no folder";
    std::filesystem::create_directories(home.preferences());
    EXPECT_EQ(catalogueState(), CatalogueState::Missing) << "no file";

    struct Case {
        const char* fixture;  // null: write the bytes below
        const char* bytes;
        CatalogueState expect;
        const char* why;
    };
    // Two of these files need care: a wrong stored count is still Readable because reading repairs
    // it, while one missing list makes the whole catalogue Unreadable.
    constexpr Case kCases[] = {
        {"pap_states.plist", nullptr, CatalogueState::Readable, "three lists"},
        {"count_too_high.plist", nullptr, CatalogueState::Readable, "count repaired on reading"},
        {"rgb_only.plist", nullptr, CatalogueState::Unreadable, "a list missing"},
        {"no_profile_name.plist", nullptr, CatalogueState::Unreadable, "a sub-dictionary missing"},
        {nullptr, "", CatalogueState::Unreadable, "empty"},
        {nullptr, "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>", CatalogueState::Unreadable, "truncated"},
        {nullptr, "bplist00", CatalogueState::Unreadable, "binary"},
    };
    for (const auto& c : kCases) {
        if (c.fixture)
            home.installFixture(c.fixture);
        else
            home.writeCatalogue(c.bytes);
        EXPECT_EQ(catalogueState(), c.expect) << c.why;
        ProfileList rgb = emptyList(), sim = emptyList(), dst = emptyList();
        // Compares two truth values, so the reader must succeed exactly when the state is
        // Readable.
        EXPECT_EQ(QDPListReadProfile_All(&rgb, &sim, &dst) == 0, c.expect == CatalogueState::Readable) << c.why;
    }

    // The file has to go first, since a directory cannot be created where a file of that name
    // exists.
    std::filesystem::remove(home.catalogue());
    std::filesystem::create_directory(home.catalogue());
    EXPECT_EQ(catalogueState(), CatalogueState::Unreadable) << "a folder in the file's place";
}

TEST(ProfileCatalogueState, ANamedPipeInTheFilesPlaceIsUnreadableAtOnce) {
    TempHome home;
    std::filesystem::create_directories(home.preferences());
    ASSERT_TRUE(testsupport::makeNamedPipe(home.catalogue()));
    // Opening a pipe for reading normally waits for a writer, and none comes here, so the guard
    // must be in place before the first call that looks at the path.
    const testsupport::HangGuard guard;
    EXPECT_EQ(catalogueState(), CatalogueState::Unreadable);
    ProfileList rgb = emptyList(), sim = emptyList(), dst = emptyList();
    EXPECT_EQ(QDPListReadProfile_All(&rgb, &sim, &dst), -1);
    EXPECT_EQ(QDPListReadProfile_Dict(&rgb, kProfileListRGB), -1);
    EXPECT_EQ(QDPListExistProfile(), 0) << "a pipe is no catalogue";
    QDPListSwapProfile(2);
    // An absent backup would give nullopt, which does not equal "", so this also checks that the
    // backup file was created.
    EXPECT_EQ(readText(home.backup()), "") << "the backup of a catalogue that cannot be read is empty";
}

TEST(ProfileCatalogueState, AFileThatCannotBeOpenedIsUnreadable) {
    TempHome home;
    home.installFixture("pap_states.plist");
    // Mode 0 takes every permission away but leaves the file in its folder, so it can be seen and
    // not opened.
    ASSERT_EQ(chmod(home.catalogue().c_str(), 0), 0);
    // Root could open the file in spite of its mode, so the check runs as another user and reports
    // success as 0.
    const int result =
        runUnprivileged(home.dir(), [] { return catalogueState() == CatalogueState::Unreadable ? 0 : 1; });
    EXPECT_EQ(result, 0);
}
