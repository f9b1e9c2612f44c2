// Test support for the catalogue store: the temporary home with the fixture files at hand, file
// helpers, list builders, and running a check as an unprivileged user.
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
#include "support/catalogue_home.h"
#include "support/unprivileged.h"

using testsupport::runUnprivileged;

// The catalogue's temporary home, empty at first, which can also take a catalogue from the fixtures.
class TempHome : public CatalogueHome {
public:
    // Writes a fixture file of tests/profiles/fixtures as the catalogue.
    void installFixture(const std::string& name) const;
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
