// Identity of a file on disk as the read cache keys it: device, inode, size and the modification and
// change times in nanoseconds, with the rule that tells when such an identity is safe to trust.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <optional>
#include <string>

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
};

bool operator==(const FileIdentity& a, const FileIdentity& b);

// The identity of the file at `path`; nullopt with the errno in `error` when it cannot be examined.
std::optional<FileIdentity> fileIdentity(const std::string& path, int* error = nullptr);

// The coarse clock that file timestamps are taken from.
timespec fileClockNow();

// True when a write after `clockBefore` would necessarily change the identity: the file's last change
// lies strictly before that clock reading. Otherwise a rewrite within the same clock tick could keep
// every field of the identity, so the identity says nothing about the content.
bool isSettledBefore(const FileIdentity& identity, const timespec& clockBefore);
