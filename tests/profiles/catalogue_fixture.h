// Test support for the catalogue store: a temporary home set through the store's seam, file helpers,
// list builders, and running a check as an unprivileged user.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profiles/profile_list.h"
#include "support/unprivileged.h"

using testsupport::runUnprivileged;

// A fresh temporary folder used as the home directory of the catalogue while the object lives. On
// destruction the folder is removed and the store is left without any home, so no later test can
// reach the real account's catalogue.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::string& dir() const { return dir_; }
    std::string preferences() const { return dir_ + "/Library/Preferences"; }
    std::string catalogue() const;
    std::string backup() const;

    // Writes `bytes` as the catalogue file, creating its folders.
    void writeCatalogue(std::string_view bytes) const;
    // Writes a fixture file of tests/profiles/fixtures as the catalogue.
    void installFixture(const std::string& name) const;

private:
    std::string dir_;
};

bool fileExists(const std::string& path);
std::optional<std::string> readText(const std::string& path);
void writeText(const std::string& path, std::string_view bytes);
mode_t fileMode(const std::string& path);
std::string fixturePath(const std::string& name);

// An entry in use with the given fields; the names are copied with their zero tail.
ProfileListItem makeItem(std::int32_t inMenu, const char* fileName, std::int32_t location = kLocationDisk,
                         std::int32_t indexOnDevice = 0, const char* profileName = "");
// A list holding `items` in slots 0 onwards with iNum their number.
ProfileList makeList(std::initializer_list<ProfileListItem> items);
// A zeroed list, as callers hand them to the readers.
ProfileList emptyList();

// True when a name field holds a NUL and only zero bytes after it.
bool nameFieldIsClean(const char (&field)[kProfileNameBytes]);

// Runs /usr/bin/python3 with the script of the fixtures folder and arguments; returns its exit status
// and fills `output` with what it printed (standard output and error).
int runPython(const std::string& script, const std::vector<std::string>& args, std::string* output);
