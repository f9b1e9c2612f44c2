// Owner of an open file descriptor: closes it exactly once, when it goes out of scope or when
// asked, unless ownership has been handed on.
#pragma once

#include <unistd.h>

namespace plist {

class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = other.release();
        }
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { reset(); }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

    // Gives up ownership: the caller, or the library it hands the descriptor to, closes it.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

    // Closes the descriptor now; false when the close reports an error (a late write failure).
    bool close() { return ::close(release()) == 0; }

private:
    void reset() {
        if (fd_ >= 0) ::close(release());
    }

    int fd_;
};

}  // namespace plist
