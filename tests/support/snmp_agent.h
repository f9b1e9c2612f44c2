// Agents for tests of the walk: a private Debian snmpd on a loopback port serving a table, and
// child processes such as our scripted responders; all stopped when their owner goes.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// A program started by a test, stopped with SIGTERM (then SIGKILL) when the object goes. The
// child also receives SIGTERM should the test process die first.
class ChildProcess {
public:
    // Starts `argv` with its standard output on a pipe when `captureOutput` is set.
    static std::unique_ptr<ChildProcess> start(const std::vector<std::string>& argv, bool captureOutput);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // One line of the child's standard output (without its newline), waiting at most `seconds`.
    bool readLine(std::string* line, double seconds);
    // Sends SIGTERM and waits for the end; returns the rest of the output. Idempotent.
    std::string stop();
    bool running();

private:
    ChildProcess() = default;
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffered_;
};

// One cell of a table served by snmpd: numeric OID, an snmpd "override" type and the value.
struct AgentCell {
    std::string oid;
    std::string type;  // "integer" or "octet_str"
    std::string value;
};

class SnmpAgent {
public:
    struct Options {
        std::string address = "127.0.0.1";
        int port = 0;  // 0: a free port of the address
        std::string community = "public";
        std::vector<std::string> extraConfig;  // further snmpd.conf lines, e.g. pass_persist
    };

    // Starts snmpd serving `cells` and waits until it answers; null and a reason on failure.
    static std::unique_ptr<SnmpAgent> start(const std::vector<AgentCell>& cells, const Options& options,
                                            std::string* error);
    ~SnmpAgent();

    // "ADDRESS:PORT", the peer a walk names.
    std::string peer() const;
    int port() const { return port_; }
    void stop();

private:
    SnmpAgent() = default;
    std::string directory_;
    std::string address_;
    int port_ = 0;
    std::unique_ptr<ChildProcess> process_;
};

// A free UDP port on `address` (bound and released at once).
int freeUdpPort(const std::string& address);

// Runs `argv` to its end with standard output and error discarded; its exit status, or -1.
int runProgram(const std::vector<std::string>& argv);

}  // namespace testsupport
