// Where the profile catalogue and its backup live: the real user's home directory, from the user
// database, with "Library/Preferences/" and the maker's prefix; and a seam that moves the home for tests.
#pragma once

#include <optional>
#include <string>

// Full path of the catalogue file, or nullopt when the home directory cannot be determined.
std::optional<std::string> cataloguePath();
// Full path of the backup file beside the catalogue, or nullopt without a home directory.
std::optional<std::string> backupPath();

// Makes the catalogue's folders ("Library" and "Library/Preferences" under the home) exist, creating
// the missing ones with mode 0700. The home directory itself is never created. True when the folder
// of the catalogue exists afterwards.
bool makeCatalogueFolder();

// Test seam: while a home is set, both paths are built from it instead of the user database, so tests
// and benchmarks work on a temporary folder. nullopt goes back to the user database. An empty string
// stands for an account without a home: every path is then nullopt.
void setHomeDirectoryForCatalogue(std::optional<std::string> home);
