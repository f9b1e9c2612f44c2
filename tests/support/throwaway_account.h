// Throw-away accounts for tests of built programs: a fresh account with a home of its own,
// programs run as it through runuser with their output and exit status captured, removed afterwards.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// What a program run printed and how it ended.
struct RunResult {
    int exitCode = -1;  // the exit status, or 128 + signal number when a signal ended it
    std::string out;
    std::string err;
};

// Runs `program` with `args` as the user and group `id`, which need not be in the user database,
// with the clean environment of ThrowawayAccount::run; needs root.
RunResult runAsId(uid_t id, const std::string& program, const std::vector<std::string>& args);

class ThrowawayAccount {
public:
    // Creates the account "tq46t<random>" (no login shell) with a new home folder owned by it.
    // Null and a reason when the account cannot be created (for instance when not root).
    static std::unique_ptr<ThrowawayAccount> create(std::string* error);

    // Deletes the account, its group and its home folder.
    ~ThrowawayAccount();
    ThrowawayAccount(const ThrowawayAccount&) = delete;
    ThrowawayAccount& operator=(const ThrowawayAccount&) = delete;

    const std::string& name() const { return name_; }
    const std::string& home() const { return home_; }

    // A new folder `name` in the account's home, owned by the account; returns its path.
    std::string makeFolder(const std::string& name) const;
    // Writes `contents` to `path` (in a folder of the account) as a file owned by the account.
    void writeFile(const std::string& path, const std::string& contents, mode_t mode = 0600) const;

    // Runs `program` with `args` as this account with a clean environment (PATH, LANG, the
    // sanitizers' options and `environment`, entries "NAME=value") and waits for it to end.
    RunResult run(const std::string& program, const std::vector<std::string>& args,
                  const std::vector<std::string>& environment = {}) const;

    // Empty when the account can reach `path` (search every parent folder, read or run the file),
    // else a message saying what is out of reach and why.
    std::string reachProblem(const std::string& path) const;

private:
    ThrowawayAccount(std::string name, std::string home, uid_t uid, gid_t gid);

    std::string name_;
    std::string home_;
    uid_t uid_;
    gid_t gid_;
};

}  // namespace testsupport
