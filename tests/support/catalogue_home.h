// A temporary home for the profile catalogue while a test runs, set through the store's seam; when
// it ends the store is left with no home at all, so no test reaches the running account's catalogue.
#pragma once

#include <string>
#include <string_view>

#include "support/temp_folder.h"

class CatalogueHome {
public:
    enum class Folders { HomeOnly, WithPreferences };

    // A new empty home, or one that already holds the catalogue's folder "Library/Preferences".
    explicit CatalogueHome(Folders folders = Folders::HomeOnly);
    // Sets "no home" and removes the folder with everything in it.
    ~CatalogueHome();
    CatalogueHome(const CatalogueHome&) = delete;
    CatalogueHome& operator=(const CatalogueHome&) = delete;

    const std::string& dir() const { return folder_.root(); }
    std::string preferences() const { return dir() + "/Library/Preferences"; }
    // Where the catalogue and its backup lie in this home, spelt out apart from the store's own rule.
    std::string catalogue() const;
    std::string backup() const;

    // Writes `bytes` as the catalogue file, creating its folders.
    void writeCatalogue(std::string_view bytes) const;

private:
    TempFolder folder_;
};
