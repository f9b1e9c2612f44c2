// Running a check without root's rights: tests of permission rules fork a child that becomes the
// unprivileged user 65534, since root bypasses every permission check.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace testsupport {

inline constexpr uid_t kUnprivilegedId = 65534;

// Runs `check` as the unprivileged user in a forked child, after giving `ownedDir` (recursively) to
// that user; returns the child's result, or -1. When the tests do not run as root, runs it directly.
inline int runUnprivileged(const std::string& ownedDir, const std::function<int()>& check) {
    if (geteuid() != 0) return check();
    std::error_code ignored;
    if (chown(ownedDir.c_str(), kUnprivilegedId, kUnprivilegedId) != 0) return -1;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ownedDir, ignored))
        if (lchown(entry.path().c_str(), kUnprivilegedId, kUnprivilegedId) != 0) return -1;
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(kUnprivilegedId) != 0 || setuid(kUnprivilegedId) != 0) _exit(120);
        _exit(check());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace testsupport
