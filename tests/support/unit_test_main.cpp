// The main of every unit test: the catalogue store starts with no home, so a test that sets none
// of its own never reaches the catalogue of the account running it; then GoogleTest runs the tests.
#include <gtest/gtest.h>

#include <string>

#include "profiles/catalogue_path.h"

int main(int argc, char** argv) {
    setHomeDirectoryForCatalogue(std::string());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
