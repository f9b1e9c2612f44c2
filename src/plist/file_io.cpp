// Whole-file reads with a size bound, and atomic replacement of a file by new contents
// through a temporary file in the same folder.
#include "plist/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace plist {

namespace {

// Owner of a file descriptor: closes it when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes the descriptor now; false when the close reports an error (a late write failure).
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// A temporary file that is removed again unless it has been renamed into place.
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

// Folder part of `path` ("." for a bare name).
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Name pattern of the temporary file for `path`: a hidden name beside it, for mkostemp.
std::string temporaryPattern(const std::string& path) {
    const auto nameStart = path.rfind('/') + 1;  // 0 for a bare name
    return path.substr(0, nameStart) + "." + path.substr(nameStart) + ".XXXXXX";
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

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes a finished rename durable; a failure here changes nothing of the outcome.
void syncFolder(const std::string& folder) {
    const FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir) ::fsync(dir.get());
}

}  // namespace

std::optional<std::string> readFileBytes(const std::string& path, std::size_t maxBytes, int* error) {
    // Reports `code` through `error` and gives nullopt.
    auto refuse = [error](int code) -> std::optional<std::string> {
        if (error) *error = code;
        return std::nullopt;
    };
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file) return refuse(errno);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return refuse(errno);
    if (S_ISDIR(info.st_mode)) return refuse(EISDIR);
    if (S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) > maxBytes) return refuse(EFBIG);

    std::string bytes;
    if (S_ISREG(info.st_mode)) bytes.reserve(static_cast<std::size_t>(info.st_size));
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

bool replaceFileAtomically(const std::string& path, std::string_view bytes, mode_t newFileMode, bool flush) {
    struct stat existing {};
    const bool replacing = ::stat(path.c_str(), &existing) == 0;
    const mode_t mode = replacing ? existing.st_mode & 07777 : newFileMode & ~currentUmask() & 07777;

    std::string pattern = temporaryPattern(path);
    FileDescriptor file(::mkostemp(pattern.data(), O_CLOEXEC));  // O_CREAT | O_EXCL, unique name
    if (!file) return false;
    TemporaryFile temporary(pattern);

    if (!writeAll(file.get(), bytes)) return false;
    if (flush && ::fsync(file.get()) != 0) return false;
    if (::fchmod(file.get(), mode) != 0) return false;
    if (!file.close()) return false;
    if (::rename(temporary.path().c_str(), path.c_str()) != 0) return false;
    temporary.keep();
    if (flush) syncFolder(folderOf(path));
    return true;
}

}  // namespace plist
