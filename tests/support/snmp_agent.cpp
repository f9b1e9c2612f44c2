// Test agents: child processes with a death signal, a private snmpd (config, start, the readiness
// poll with snmpgetnext, stop) and the port finder. Everything runs on loopback only.
#include "support/snmp_agent.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace testsupport {
namespace {

// With the poll's timeout of 0.05 seconds and no retries, 200 attempts spend at most about 10
// seconds waiting for replies, besides the time the tool takes to start.
inline constexpr int kReadyAttempts = 200;
inline constexpr int kStartAttempts = 5;
inline constexpr int kStopWaitMilliseconds = 2000;

// The result points into the strings of `argv`, so that vector must outlive it and stay unchanged.
// The null at the end tells execv where the arguments stop.
std::vector<char*> pointers(std::vector<std::string>& argv) {
    std::vector<char*> result;
    for (std::string& arg : argv) result.push_back(arg.data());
    result.push_back(nullptr);
    return result;
}

}  // namespace

// Forks, runs the program and waits for it. A failed fork and a death by signal both give -1,
// while a program that cannot be executed gives 127.
int runProgram(const std::vector<std::string>& argv) {
    std::vector<std::string> copy = argv;
    std::vector<char*> args = pointers(copy);
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 1);
        dup2(null, 2);
        // execv does not search PATH, so the first argument must be the program's full path.
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A failed exec is not seen here: the caller gets an object whose child ends at once with 127, and
// learns of it from running() or readLine().
std::unique_ptr<ChildProcess> ChildProcess::start(const std::vector<std::string>& argv, bool captureOutput) {
    std::vector<std::string> copy = argv;
    std::vector<char*> args = pointers(copy);
    int pipeFds[2] = {-1, -1};
    // Close-on-exec keeps both pipe ends out of programs started later, where a stray write end
    // would hold back the end of output. The copy dup2 makes on descriptor 1 lacks the flag and
    // survives the exec.
    if (captureOutput && pipe2(pipeFds, O_CLOEXEC) != 0) return nullptr;
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) return nullptr;
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The test process may die after the fork but before prctl, and then no death signal would
        // come. A changed parent id shows this, so its own id was taken before the fork.
        if (getppid() != parent) _exit(1);
        if (captureOutput) dup2(pipeFds[1], 1);
        execv(args[0], args.data());
        _exit(127);
    }
    auto child = std::unique_ptr<ChildProcess>(new ChildProcess);
    child->pid_ = pid;
    if (captureOutput) {
        // While the parent held this write end, reading would never meet the end of the output.
        close(pipeFds[1]);
        child->out_ = pipeFds[0];
    }
    return child;
}

ChildProcess::~ChildProcess() { stop(); }

// Serves lines from the buffer and reads more only when it holds no newline. After a chunk "a\nb"
// the call gives "a" and "b" stays for the next call or stop(). A timeout, the end of the output
// or a child without a pipe gives false, and a partial line is kept.
bool ChildProcess::readLine(std::string* line, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        if (const std::size_t end = buffered_.find('\n'); end != std::string::npos) {
            *line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return true;
        }
        // The time left is worked out anew on each pass, so output that trickles in without a
        // newline cannot stretch the wait.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (out_ < 0 || left.count() <= 0) return false;
        pollfd ready{out_, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
        char chunk[4096];
        const ssize_t n = read(out_, chunk, sizeof chunk);
        if (n <= 0) return false;
        buffered_.append(chunk, static_cast<std::size_t>(n));
    }
}

bool ChildProcess::running() {
    if (pid_ < 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        // The child has been reaped and its number may be reused, so forgetting it keeps stop()
        // from signalling a stranger.
        pid_ = -1;
        return false;
    }
    return true;
}

std::string ChildProcess::stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        bool ended = false;
        // Checks every 5 ms, 400 times in all, before SIGKILL is sent.
        for (int waited = 0; waited < kStopWaitMilliseconds && !ended; waited += 5) {
            ended = waitpid(pid_, &status, WNOHANG) == pid_;
            if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (!ended) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        pid_ = -1;
    }
    std::string rest = std::move(buffered_);
    buffered_.clear();
    if (out_ >= 0) {
        char chunk[4096];
        ssize_t n;
        while ((n = read(out_, chunk, sizeof chunk)) > 0) rest.append(chunk, static_cast<std::size_t>(n));
        close(out_);
        out_ = -1;
    }
    return rest;
}

// Binding with port 0 lets the kernel choose, and getsockname tells which port it was; 0 means
// failure. Another process can take the port after the close, so SnmpAgent::start tries again with
// a new one.
int freeUdpPort(const std::string& address) {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return 0;
    sockaddr_in where{};
    where.sin_family = AF_INET;
    inet_pton(AF_INET, address.c_str(), &where.sin_addr);
    socklen_t length = sizeof where;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&where), &length) == 0)
        port = ntohs(where.sin_port);
    close(fd);
    return port;
}

std::unique_ptr<SnmpAgent> SnmpAgent::start(const std::vector<AgentCell>& cells, const Options& options,
                                            std::string* error) {
    auto agent = std::unique_ptr<SnmpAgent>(new SnmpAgent);
    char pattern[] = "/tmp/tq46-snmpd-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        *error = "no temporary folder for snmpd";
        return nullptr;
    }
    agent->directory_ = pattern;
    agent->address_ = options.address;

    for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
        agent->port_ = options.port != 0 ? options.port : freeUdpPort(options.address);
        const std::string config = agent->directory_ + "/snmpd.conf";
        {
            // The end of this block closes the file, so the configuration is complete before snmpd
            // reads it.
            std::ofstream out(config);
            out << "[snmp] persistentDir " << agent->directory_ << "/persist\n"
                << "[snmp] mibs :\n"
                << "agentaddress udp:" << agent->peer() << "\n"
                << "rocommunity " << options.community << " 127.0.0.0/8\n";
            for (const std::string& line : options.extraConfig) out << line << "\n";
            for (const AgentCell& cell : cells)
                out << "override " << cell.oid << " " << cell.type << " \"" << cell.value << "\"\n";
        }
        // With -f snmpd stays in the foreground, so the child's process id is the daemon's own and
        // running() and stop() act on it.
        agent->process_ = ChildProcess::start({"/usr/sbin/snmpd", "-f", "-Ln", "-C", "-c", config, "-p",
                                               agent->directory_ + "/snmpd.pid"},
                                              false);
        if (!agent->process_) break;
        for (int poll = 0; poll < kReadyAttempts && agent->process_->running(); ++poll) {
            // The tool keeps its persistent file in the agent's folder, not under /var/lib/snmp.
            if (runProgram({"/usr/bin/env", "SNMP_PERSISTENT_DIR=" + agent->directory_ + "/persist",
                            "/usr/bin/snmpgetnext", "-v1", "-t", "0.05", "-r", "0", "-c", options.community,
                            agent->peer(), "1.3"}) == 0)
                return agent;
        }
        agent->process_.reset();
        // A port fixed by the caller would be the same next time, so only starts on a free port
        // are repeated.
        if (options.port != 0) break;
    }
    *error = "snmpd did not start on " + agent->peer();
    return nullptr;
}

SnmpAgent::~SnmpAgent() {
    // snmpd must have ended before its folder is removed, as it keeps its persistent files there.
    // Failed starts are cleaned up here too, when start() drops the agent.
    stop();
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
}

std::string SnmpAgent::peer() const { return address_ + ":" + std::to_string(port_); }

void SnmpAgent::stop() { process_.reset(); }

}  // namespace testsupport
