// Catalogue and backup paths: the home directory of the real user id from the user database (never
// from the environment), or the home set through the test seam.
#include "profiles/catalogue_path.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kPreferencesFolder = "Library/Preferences/";
constexpr std::string_view kCatalogueSuffix = ".printers.TQ46-2PS.profile.plist";
constexpr std::string_view kBackupSuffix = ".printers.TQ46-2PS.profile.prev.plist";
constexpr std::string_view kFoldersToMake[] = {"Library", "Library/Preferences"};
constexpr mode_t kFolderMode = 0700;

// The home set by the test seam; empty optional when the user database is used.
std::optional<std::string>& homeOverride() {
    static std::optional<std::string> home;
    return home;
}

// Home directory of the real user, or nullopt when the account has none.
std::optional<std::string> homeDirectory() {
    if (const auto& home = homeOverride()) {
        if (home->empty()) return std::nullopt;
        return *home;
    }
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    while (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE)
        buffer.resize(buffer.size() * 2);
    if (!found || !found->pw_dir || !*found->pw_dir) return std::nullopt;
    return std::string(found->pw_dir);
}

// "home/Library/Preferences/<prefix><suffix>", the catalogue's naming pattern.
std::optional<std::string> preferencesFile(std::string_view suffix) {
    auto home = homeDirectory();
    if (!home) return std::nullopt;
    std::string path = std::move(*home);
    path += '/';
    path += kPreferencesFolder;
    path += TQ46_MAKER_PREFIX;
    path += suffix;
    return path;
}

}  // namespace

std::optional<std::string> cataloguePath() { return preferencesFile(kCatalogueSuffix); }

std::optional<std::string> backupPath() { return preferencesFile(kBackupSuffix); }

bool makeCatalogueFolder() {
    const auto home = homeDirectory();
    if (!home) return false;
    for (std::string_view folder : kFoldersToMake) {
        const std::string path = *home + '/' + std::string(folder);
        if (mkdir(path.c_str(), kFolderMode) != 0 && errno != EEXIST) return false;
    }
    struct stat info {};
    const std::string folder = *home + '/' + std::string(kPreferencesFolder);
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void setHomeDirectoryForCatalogue(std::optional<std::string> home) { homeOverride() = std::move(home); }
