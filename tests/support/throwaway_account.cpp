// Creation, use and removal of throw-away accounts: useradd, runuser and userdel, retried while
// another test holds the account database's lock.
#include "support/throwaway_account.h"

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <thread>
#include <utility>

// Every program here goes through one fork-and-exec function, which hands back both outputs and
// the exit code. The account commands add retries on top of it, while programs under test are
// wrapped in a tool that switches the user and get a small environment built for them. An account
// object stands for both a database entry and a home folder: creation makes the folder first and
// then the entry, and the destructor removes both. Root's rights are needed throughout, as files
// are made by the test process and then handed over with chown.
extern char** environ;

namespace testsupport {

namespace {

// Environment variables passed through to the program: sanitizer options, so that sanitizer
// builds keep their settings (suppressions, halting) across the account switch.
constexpr const char* kPassedVariables[] = {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"};
// 50 attempts with pauses of 100 ms ride out a lock held for about 5 seconds.
constexpr int kAccountDatabaseAttempts = 50;
constexpr auto kAccountDatabaseRetryDelay = std::chrono::milliseconds(100);

// Runs `argv` (as the current account) with `envp`, feeding nothing and collecting both outputs.
RunResult runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& envp) {
    int outPipe[2] = {-1, -1}, errPipe[2] = {-1, -1};
    // Closes what is still open of both pipes; every path out of this function runs it.
    auto closeAll = [&] {
        for (int* fd : {&outPipe[0], &outPipe[1], &errPipe[0], &errPipe[1]})
            if (*fd >= 0) close(std::exchange(*fd, -1));
    };
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) {
        // The message is built before closeAll(), since close may change errno.
        const std::string reason = std::string("pipe: ") + std::strerror(errno);
        closeAll();
        throw std::runtime_error(reason);
    }
    std::vector<char*> args, env;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (auto& e : envp) env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);

    pid_t pid = fork();
    if (pid < 0) {
        const std::string reason = std::string("fork: ") + std::strerror(errno);
        closeAll();
        throw std::runtime_error(reason);
    }
    if (pid == 0) {
        int null = open("/dev/null", O_RDONLY);
        dup2(null, STDIN_FILENO);
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        execve(args[0], args.data(), env.data());
        _exit(127);
    }
    // The parent must give up its write ends, or the reads below would never see the end of the
    // output. Setting them to -1 keeps closeAll() from closing them twice.
    close(std::exchange(outPipe[1], -1));
    close(std::exchange(errPipe[1], -1));

    RunResult result;
    // Both pipes are polled together: reading one to its end first could block for ever while the
    // program waits for room in the other.
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // A hang-up counts as readable too, because only a read that returns 0 shows that the
            // pipe is drained.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                // poll skips negative descriptors, so the finished pipe drops out while the other
                // goes on. The real descriptor is still in outPipe or errPipe for closeAll().
                fds[i].fd = -1;
                --open;
            }
        }
    }
    closeAll();
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

// PATH, LANG and the sanitizers' options, then `environment`.
std::vector<std::string> cleanEnvironment(const std::vector<std::string>& environment) {
    std::vector<std::string> envp = {"PATH=/usr/local/bin:/usr/bin:/bin", "LANG=C.UTF-8"};
    for (const char* variable : kPassedVariables)
        if (const char* value = std::getenv(variable)) envp.push_back(std::string(variable) + "=" + value);
    envp.insert(envp.end(), environment.begin(), environment.end());
    return envp;
}

// Runs an account-database command, retrying while another process holds the database's lock.
RunResult runAccountCommand(const std::vector<std::string>& argv) {
    RunResult result;
    for (int attempt = 0; attempt < kAccountDatabaseAttempts; ++attempt) {
        result = runProgram(argv, {"PATH=/usr/sbin:/usr/bin:/sbin:/bin"});
        // Only an error text containing "lock" is worth another try; other failures return at
        // once. The command gets no LANG, so its messages are not translated and the word can be
        // matched.
        if (result.exitCode == 0 || result.err.find("lock") == std::string::npos) break;
        std::this_thread::sleep_for(kAccountDatabaseRetryDelay);
    }
    return result;
}

// Ten hexadecimal digits give 16^10 names, about 10^12, so tests running side by side hardly
// collide. With the prefix a name has 15 characters, within useradd's limit of 32.
std::string randomAccountName() {
    std::random_device device;
    std::uniform_int_distribution<unsigned> digit(0, 15);
    std::string name = "tq46t";
    for (int i = 0; i < 10; ++i) name += "0123456789abcdef"[digit(device)];
    return name;
}

}  // namespace

ThrowawayAccount::ThrowawayAccount(std::string name, std::string home, uid_t uid, gid_t gid)
    : name_(std::move(name)), home_(std::move(home)), uid_(uid), gid_(gid) {}

std::unique_ptr<ThrowawayAccount> ThrowawayAccount::create(std::string* error) {
    if (geteuid() != 0) {
        *error = "not running as root";
        return nullptr;
    }
    char pattern[] = "/tmp/tq46t-home-XXXXXX";
    if (!mkdtemp(pattern)) {
        *error = std::string("mkdtemp: ") + std::strerror(errno);
        return nullptr;
    }
    std::string home = pattern;
    std::string name = randomAccountName();
    // mkdtemp has already made the home, so -M tells useradd not to create one.
    RunResult added = runAccountCommand({"/usr/sbin/useradd", "-M", "-d", home, "-s", "/usr/sbin/nologin", name});
    passwd* entry = added.exitCode == 0 ? getpwnam(name.c_str()) : nullptr;
    if (!entry) {
        *error = "useradd " + name + " failed: " + added.err;
        std::filesystem::remove_all(home);
        return nullptr;
    }
    // From here on the object owns the account and the folder, so the failure return below removes
    // both through the destructor. The ids are copied because getpwnam's entry lies in static
    // storage.
    std::unique_ptr<ThrowawayAccount> account(new ThrowawayAccount(name, home, entry->pw_uid, entry->pw_gid));
    if (chown(home.c_str(), account->uid_, account->gid_) != 0 || chmod(home.c_str(), 0700) != 0) {
        *error = "cannot hand " + home + " to " + name + ": " + std::strerror(errno);
        return nullptr;
    }
    return account;
}

ThrowawayAccount::~ThrowawayAccount() {
    runAccountCommand({"/usr/sbin/userdel", name_});
    std::error_code ignored;
    // userdel runs without -r and leaves the home alone, so it is removed here.
    std::filesystem::remove_all(home_, ignored);
}

std::string ThrowawayAccount::makeFolder(const std::string& name) const {
    std::string path = home_ + "/" + name;
    std::filesystem::create_directories(path);
    if (chown(path.c_str(), uid_, gid_) != 0)
        throw std::runtime_error("chown " + path + ": " + std::strerror(errno));
    return path;
}

void ThrowawayAccount::writeFile(const std::string& path, const std::string& contents, mode_t mode) const {
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << contents;
        if (!file) throw std::runtime_error("cannot write " + path);
    }
    // The mode is set after the owner because chown can clear set-user-ID and set-group-ID bits.
    // An explicit chmod also makes the mode independent of the umask.
    if (chown(path.c_str(), uid_, gid_) != 0 || chmod(path.c_str(), mode) != 0)
        throw std::runtime_error("cannot hand " + path + " to " + name_ + ": " + std::strerror(errno));
}

// setpriv takes plain numbers, so no account is looked up, and --clear-groups drops the
// supplementary groups of root. The "--" keeps the program's own arguments from being read as
// setpriv's options.
RunResult runAsId(uid_t id, const std::string& program, const std::vector<std::string>& args) {
    const std::string ids = std::to_string(id);
    std::vector<std::string> argv = {"/usr/bin/setpriv", "--reuid=" + ids, "--regid=" + ids, "--clear-groups", "--",
                                     program};
    argv.insert(argv.end(), args.begin(), args.end());
    return runProgram(argv, cleanEnvironment({}));
}

// cleanEnvironment() sets no HOME; the one the program sees comes from runuser, which takes it
// from the account's entry.
RunResult ThrowawayAccount::run(const std::string& program, const std::vector<std::string>& args,
                                const std::vector<std::string>& environment) const {
    std::vector<std::string> argv = {"/usr/sbin/runuser", "-u", name_, "--", program};
    argv.insert(argv.end(), args.begin(), args.end());
    return runProgram(argv, cleanEnvironment(environment));
}

// Lets the account itself try each step with test, so the kernel's answer counts and not a reading
// of mode bits. For "/bin/sh" it checks "/bin", then "/", then the file.
std::string ThrowawayAccount::reachProblem(const std::string& path) const {
    std::filesystem::path target = std::filesystem::absolute(path);
    for (auto folder = target.parent_path();; folder = folder.parent_path()) {
        if (run("/usr/bin/test", {"-x", folder.string()}).exitCode != 0)
            return "account " + name_ + " cannot search " + folder.string() + " on the way to " + path +
                   ": every parent folder of the build tree must be searchable by others";
        // The parent of the root is the root itself, so the loop has to stop here, after the root
        // has been checked.
        if (folder == folder.root_path()) break;
    }
    const char* test = std::filesystem::is_directory(target) ? "-x" : "-r";
    if (run("/usr/bin/test", {test, target.string()}).exitCode != 0)
        return "account " + name_ + " cannot " + (test[1] == 'x' ? "enter " : "read ") + path;
    return {};
}

}  // namespace testsupport
