// Test support for the catalogue store: fixture catalogues, files, lists, and helpers that run a
// check as another user or a Python script.
#include "catalogue_fixture.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

// The fixture is read in full before anything is written, so a missing one throws and leaves the
// catalogue as it was.
void TempHome::installFixture(const std::string& name) const {
    const auto bytes = readText(fixturePath(name));
    if (!bytes) throw std::runtime_error("missing fixture " + name);
    writeCatalogue(*bytes);
}

bool fileExists(const std::string& path) {
    struct stat info {};
    // lstat does not follow links, so a dangling symbolic link counts as existing.
    return lstat(path.c_str(), &info) == 0;
}

std::optional<std::string> readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    // For an empty file this sets only the failure flag of `out`; str() still gives "", so empty
    // and unopenable files stay distinct.
    out << in.rdbuf();
    return out.str();
}

void writeText(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

mode_t fileMode(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return 0;
    // The mask drops the file type bits: 0100644 becomes 0644.
    return info.st_mode & 07777;
}

std::string fixturePath(const std::string& name) { return std::string(TQ46_TEST_FIXTURES) + "/" + name; }

ProfileListItem makeItem(std::int32_t inMenu, const char* fileName, std::int32_t location, std::int32_t indexOnDevice,
                         const char* profileName) {
    ProfileListItem item;
    zeroProfileItem(item);
    item.iInMenu = inMenu;
    item.iLocation = location;
    item.iIndexOnDevice = indexOnDevice;
    item.iProfileClass = 2;
    // strncpy stops one byte short of the field, so the last byte keeps the zero from
    // zeroProfileItem.
    std::strncpy(item.FileName, fileName, kProfileNameBytes - 1);
    std::strncpy(item.ProfileName, profileName, kProfileNameBytes - 1);
    return item;
}

ProfileList makeList(std::initializer_list<ProfileListItem> items) {
    ProfileList list = emptyList();
    // iNum is both the next slot and the final count; callers must pass no more items than the
    // list has slots.
    for (const auto& item : items) list.litem[list.iNum++] = item;
    return list;
}

ProfileList emptyList() {
    ProfileList list;
    zeroProfileList(list);
    return list;
}

bool nameFieldIsClean(const char (&field)[kProfileNameBytes]) {
    const std::size_t n = strnlen(field, kProfileNameBytes);
    // strnlen returns the field size when it finds no NUL.
    if (n == kProfileNameBytes) return false;
    for (std::size_t i = n; i < kProfileNameBytes; ++i)
        if (field[i] != '\0') return false;
    return true;
}

int runPython(const std::string& script, const std::vector<std::string>& args, std::string* output) {
    // Single quotes keep spaces and `$` literal for the shell, so an argument must not hold a
    // single quote itself.
    std::string command = "/usr/bin/python3 '" + fixturePath(script) + "'";
    for (const auto& arg : args) command += " '" + arg + "'";
    command += " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char chunk[4096];
    std::size_t n = 0;
    // The pipe is drained even without `output`, or a talkative script would block on a full pipe.
    while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0)
        if (output) output->append(chunk, n);
    const int status = pclose(pipe);
    // Exit statuses run from 0 to 255, so -1 is free to mean that the command did not start or did
    // not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
