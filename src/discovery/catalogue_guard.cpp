// The walk's guard of an unreadable catalogue: when to spare the backup, and the set-aside name,
// "<catalogue>.unreadable-YYYYMMDD-HHMMSS" with "-2", "-3" ... when that name is taken.
#include "discovery/catalogue_guard.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <optional>
#include <string>

#include "profiles/catalogue_path.h"
#include "profiles/catalogue_state.h"
#include "profiles/profile_store.h"

namespace {

inline constexpr int kSetAsideAttempts = 100;
inline constexpr int kTakeBackup = 2;

// Any failure of stat counts as absent, so a path that cannot be reached reads the same as one
// that does not exist.
bool exists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

// "YYYYMMDD-HHMMSS" of the local time now.
std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

void takeWalkBackup() {
    const std::optional<std::string> backup = backupPath();
    // With no backup on disk there is nothing to lose, so the swap call runs even for an
    // unreadable catalogue.
    if (backup && exists(*backup) && catalogueState() == CatalogueState::Unreadable) return;
    QDPListSwapProfile(kTakeBackup);
}

bool setAsideUnreadableCatalogue() {
    if (catalogueState() != CatalogueState::Unreadable) return true;
    const std::optional<std::string> catalogue = cataloguePath();
    if (!catalogue) return false;
    // The time is read once, so every attempt shares one base: attempt 1 uses it bare, attempt 2
    // adds "-2", attempt 100 adds "-100".
    const std::string base = *catalogue + ".unreadable-" + timeStamp();
    for (int attempt = 1; attempt <= kSetAsideAttempts; ++attempt) {
        const std::string aside = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        // RENAME_NOREPLACE makes the test for a taken name and the rename one atomic step.
        if (::renameat2(AT_FDCWD, catalogue->c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return true;
        // Only a taken name is worth another suffix; any other error ends the search, and the
        // merge then returns -1 without writing.
        if (errno != EEXIST) return false;
    }
    return false;
}
