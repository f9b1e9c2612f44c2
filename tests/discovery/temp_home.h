// A temporary home for the catalogue while a discovery test runs, set through the store's seam;
// afterwards the store is left without any home, so no test reaches the real account's catalogue.
#pragma once

#include <filesystem>
#include <string>

#include "profiles/catalogue_path.h"
#include "support/temp_folder.h"

class DiscoveryHome {
public:
    explicit DiscoveryHome(bool withPreferences = true) {
        if (withPreferences) std::filesystem::create_directories(preferences());
        else std::filesystem::create_directories(dir());
        setHomeDirectoryForCatalogue(dir());
    }
    ~DiscoveryHome() { setHomeDirectoryForCatalogue(std::string()); }
    DiscoveryHome(const DiscoveryHome&) = delete;
    DiscoveryHome& operator=(const DiscoveryHome&) = delete;

    std::string dir() const { return folder_.path("home"); }
    std::string preferences() const { return dir() + "/Library/Preferences"; }
    std::string catalogue() const { return *cataloguePath(); }
    std::string backup() const { return *backupPath(); }

private:
    TempFolder folder_;
};
