// Reading a whole regular file with POSIX calls, the descriptor owned for every path.
// Only regular files are read; anything else is an ordinary failure.
#include "toolkit/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace tk {

namespace {

struct CloseFd {
    void operator()(const int* fd) const {
        close(*fd);
        delete fd;
    }
};
using OwnedFd = std::unique_ptr<const int, CloseFd>;

}  // namespace

std::optional<std::string> readRegularFile(const std::string& path) {
    const int raw = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (raw < 0) return std::nullopt;
    const OwnedFd fd(new int(raw));
    struct stat st {};
    if (fstat(*fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(*fd, buffer, sizeof buffer);
        if (n == 0) return bytes;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace tk
