// How unit tests reach the catalogue store: a test binary starts with no home, and a temporary home
// is the store's home while it lasts and leaves no home behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "profiles/catalogue_path.h"
#include "support/catalogue_home.h"

// Only the paths are asked for: a store that had a home here would be the running account's.
TEST(UnitTestStart, TheCatalogueStoreHasNoHome) {
    EXPECT_EQ(cataloguePath(), std::nullopt);
    EXPECT_EQ(backupPath(), std::nullopt);
}

TEST(CatalogueHomeFixture, IsTheStoresHomeWhileItLastsAndLeavesNoHome) {
    std::string dir;
    {
        CatalogueHome home(CatalogueHome::Folders::WithPreferences);
        dir = home.dir();
        EXPECT_EQ(cataloguePath(), home.catalogue());
        EXPECT_EQ(backupPath(), home.backup());
        EXPECT_TRUE(std::filesystem::is_directory(home.preferences()));
        home.writeCatalogue("bytes");
    }
    EXPECT_EQ(cataloguePath(), std::nullopt) << "no home afterwards, never the running account's";
    EXPECT_FALSE(std::filesystem::exists(dir));
}
