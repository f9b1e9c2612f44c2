// File identities for the catalogue's read cache: stat fields compared whole, and the settled-file
// rule against the coarse clock that stamps file changes.
#include "profiles/file_identity.h"

#include <sys/stat.h>

#include <cerrno>

namespace {
bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }
bool earlier(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}
}  // namespace

bool operator==(const FileIdentity& a, const FileIdentity& b) {
    return a.device == b.device && a.inode == b.inode && a.size == b.size && sameTime(a.modified, b.modified) &&
           sameTime(a.changed, b.changed);
}

std::optional<FileIdentity> fileIdentity(const std::string& path, int* error) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        if (error) *error = errno;
        return std::nullopt;
    }
    return FileIdentity{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

timespec fileClockNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now;
}

bool isSettledBefore(const FileIdentity& identity, const timespec& clockBefore) {
    return earlier(identity.changed, clockBefore) && earlier(identity.modified, clockBefore);
}
