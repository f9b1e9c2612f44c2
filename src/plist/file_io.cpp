// Whole-file reads of regular files that never wait on a pipe or device, and atomic replacement
// of a file through an unnamed temporary in the same folder (a named one where there is none).
#include "plist/file_io.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <fstream>

namespace plist {

namespace {

// Attempts at a free name for the moment an unnamed temporary is linked in.
constexpr int kLinkAttempts = 100;

// A named temporary file that is removed again unless it has been renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!kept_) ::unlink(path_.c_str());
    }
    const std::string& path() const { return path_; }
    void keep() { kept_ = true; }

private:
    std::string path_;
    bool kept_ = false;
};

// Name pattern of a temporary file for `path`: a hidden name beside it ending in six X.
std::string temporaryPattern(const std::string& path) {
    const auto nameStart = path.rfind('/') + 1;  // 0 for a bare name
    return path.substr(0, nameStart) + "." + path.substr(nameStart) + ".XXXXXX";
}

// `pattern` with its six trailing X replaced by random letters and digits; nullopt when the
// system gives no random bytes.
std::optional<std::string> randomName(std::string pattern) {
    constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char noise[6] = {};
    if (::getrandom(noise, sizeof noise, 0) != static_cast<ssize_t>(sizeof noise)) return std::nullopt;
    const std::size_t start = pattern.size() - sizeof noise;
    for (std::size_t i = 0; i < sizeof noise; ++i) pattern[start + i] = kDigits[noise[i] % (sizeof kDigits - 1)];
    return pattern;
}

// The process's file-mode creation mask, read without changing it where the system tells it.
mode_t currentUmask() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    }
    // Older kernels: set and restore it (the panel runs on one thread, so nothing sees the change).
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// The mode of the file that replaces `path`: the permission bits of the file found there (through
// a link too), less the write permission for group and others that the umask withholds, so a link
// to a file writable by everyone does not make the new file so; a new file's `newFileMode` less the umask.
mode_t replacementMode(const std::string& path, mode_t newFileMode) {
    const mode_t mask = currentUmask();
    struct stat existing {};
    if (::stat(path.c_str(), &existing) != 0) return newFileMode & ~mask & 0777;
    return existing.st_mode & 0777 & ~(mask & 022);
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Writes `bytes` into the temporary `fd`, syncs them when asked and gives the file `mode`.
bool fill(int fd, std::string_view bytes, mode_t mode, bool flush) {
    return writeAll(fd, bytes) && (!flush || ::fsync(fd) == 0) && ::fchmod(fd, mode) == 0;
}

// Whether a failed O_TMPFILE open says the system makes no unnamed files in that folder, rather
// than that the folder takes no new file at all.
bool lacksUnnamedFiles(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

// Gives the unnamed file `fd` a free hidden name beside `path` and stores it in `name`. nullopt
// when the system cannot link unnamed files (no /proc), else whether the link was made.
std::optional<bool> linkUnnamedFile(int fd, const std::string& path, std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const std::string pattern = temporaryPattern(path);
    for (int attempt = 0; attempt < kLinkAttempts; ++attempt) {
        const auto candidate = randomName(pattern);
        if (!candidate) return false;
        name = *candidate;
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
        if (errno == EEXIST) continue;
        if (errno == ENOENT && ::access("/proc/self/fd", F_OK) != 0) return std::nullopt;
        return false;
    }
    return false;
}

// Replaces `path` through an unnamed file in its folder that gets a name only for the instant
// before the rename; nullopt when the system cannot make or link unnamed files there.
std::optional<bool> replaceThroughUnnamedFile(const std::string& path, std::string_view bytes, mode_t mode,
                                              bool flush) {
    UniqueFd file(::open(folderOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (!file) return lacksUnnamedFiles(errno) ? std::nullopt : std::optional<bool>(false);
    if (!fill(file.get(), bytes, mode, flush)) return false;
    std::string name;
    const auto linked = linkUnnamedFile(file.get(), path, name);
    if (!linked || !*linked) return linked;
    TemporaryFile temporary(name);
    if (!file.close()) return false;
    if (::rename(name.c_str(), path.c_str()) != 0) return false;
    temporary.keep();
    return true;
}

// Replaces `path` through a hidden named temporary beside it, for file systems without unnamed files.
bool replaceThroughNamedFile(const std::string& path, std::string_view bytes, mode_t mode, bool flush) {
    std::string pattern = temporaryPattern(path);
    UniqueFd file(::mkostemp(pattern.data(), O_CLOEXEC));  // O_CREAT | O_EXCL, unique name
    if (!file) return false;
    TemporaryFile temporary(pattern);
    if (!fill(file.get(), bytes, mode, flush) || !file.close()) return false;
    if (::rename(temporary.path().c_str(), path.c_str()) != 0) return false;
    temporary.keep();
    return true;
}

// Makes a finished rename durable; a failure here changes nothing of the outcome.
void syncFolder(const std::string& folder) {
    const UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir) ::fsync(dir.get());
}

}  // namespace

UniqueFd openRegularFile(const std::string& path, int* error) {
    // Reports `code` through `error` and gives an empty owner.
    auto refuse = [error](int code) {
        if (error) *error = code;
        return UniqueFd();
    };
    UniqueFd file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file) return refuse(errno);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return refuse(errno);
    if (S_ISDIR(info.st_mode)) return refuse(EISDIR);
    if (!S_ISREG(info.st_mode)) return refuse(EINVAL);
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return refuse(errno);
    if (error) *error = 0;
    return file;
}

std::optional<std::string> readFileBytes(const std::string& path, std::size_t maxBytes, int* error) {
    // Reports `code` through `error` and gives nullopt.
    auto refuse = [error](int code) -> std::optional<std::string> {
        if (error) *error = code;
        return std::nullopt;
    };
    int openError = 0;
    const UniqueFd file = openRegularFile(path, &openError);
    if (!file) return refuse(openError);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return refuse(errno);
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return refuse(EFBIG);

    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    // Reads to the end, one byte past the bound at most, so that a file that grew is refused too.
    char chunk[65536];
    for (;;) {
        const std::size_t room = maxBytes - bytes.size() + 1;
        const ssize_t n = ::read(file.get(), chunk, std::min(sizeof chunk, room));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return refuse(errno);
        if (n == 0) break;
        bytes.append(chunk, static_cast<std::size_t>(n));
        if (bytes.size() > maxBytes) return refuse(EFBIG);
    }
    if (error) *error = 0;
    return bytes;
}

std::string fileErrorText(int error) { return error == EINVAL ? "not a regular file" : std::strerror(error); }

bool replaceFileAtomically(const std::string& path, std::string_view bytes, mode_t newFileMode, bool flush) {
    const mode_t mode = replacementMode(path, newFileMode);
    auto replaced = replaceThroughUnnamedFile(path, bytes, mode, flush);
    if (!replaced) replaced = replaceThroughNamedFile(path, bytes, mode, flush);
    if (*replaced && flush) syncFolder(folderOf(path));
    return *replaced;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace plist
