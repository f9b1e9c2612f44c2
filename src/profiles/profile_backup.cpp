// The catalogue's backup file beside it: taking, dropping and restoring the backup, deleting either
// file, and whether a writable catalogue exists.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "plist/file_io.h"
#include "plist/unique_fd.h"
#include "profiles/catalogue_path.h"
#include "profiles/catalogue_writer.h"
#include "profiles/profile_store.h"

namespace {

constexpr mode_t kBackupFileMode = 0664;
constexpr std::size_t kCopyChunkBytes = 65535;

enum SwapMode : int { kSwapRestore = 0, kSwapDrop = 1, kSwapTake = 2 };
enum RemoveWhich : int { kRemoveBackup = 2, kRemoveCatalogue = 3 };

// Writes all of `size` bytes; false when a write fails or writes nothing.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Copies the rest of `from` into `to` in chunks, until the end, a read error or a failed write.
void copyFile(int from, int to) {
    std::vector<char> chunk(kCopyChunkBytes);
    for (;;) {
        const ssize_t n = read(from, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || !writeAll(to, chunk.data(), static_cast<std::size_t>(n))) return;
    }
}

// Replaces the backup by a copy of the catalogue; an empty backup when the catalogue cannot be opened.
void takeBackup(const std::string& catalogue, const std::string& backup) {
    unlink(backup.c_str());
    const plist::UniqueFd from = plist::openRegularFile(catalogue);
    const plist::UniqueFd to(open(backup.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, kBackupFileMode));
    if (from && to) copyFile(from.get(), to.get());
}

}  // namespace

// Takes (2), drops (1) or restores (0) the backup, when the catalogue may be written.
void QDPListSwapProfile(int mode) {
    const bool mayWrite = mode == kSwapTake ? prepareCatalogueWrite() : QDPListIsAdminProfile() == 1;
    if (!mayWrite) return;
    const auto catalogue = cataloguePath();
    const auto backup = backupPath();
    if (!catalogue || !backup) return;
    switch (mode) {
        case kSwapTake:
            takeBackup(*catalogue, *backup);
            break;
        case kSwapDrop:
            unlink(backup->c_str());
            break;
        case kSwapRestore:
            unlink(catalogue->c_str());
            std::rename(backup->c_str(), catalogue->c_str());
            break;
        default:
            break;
    }
}

// Deletes the backup (2) or the catalogue (3); 1 when a file was deleted.
int QDPListRemove(int which) {
    if (QDPListIsAdminProfile() == 0) return 0;
    const auto path = which == kRemoveBackup      ? backupPath()
                      : which == kRemoveCatalogue ? cataloguePath()
                                                  : std::nullopt;
    return path && unlink(path->c_str()) == 0 ? 1 : 0;
}

// 1 when the catalogue exists and may be written.
int QDPListExistProfile() {
    if (QDPListIsAdminProfile() == 0) return 0;
    const auto path = cataloguePath();
    if (!path) return 0;
    const plist::UniqueFd fd = plist::openRegularFile(*path);
    return fd ? 1 : 0;
}
