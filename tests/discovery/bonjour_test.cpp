// Bonjour resolution with avahi, in network namespaces of the test's own (root only): a service
// published by a real avahi-daemon on loopback, an unknown one, and no daemon at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "support/snmp_agent.h"
#include "support/temp_folder.h"

namespace {

struct NamespaceRun {
    int exitCode;
    std::string out;
    double seconds;
};

// Runs the fixture script in a new network and mount namespace.
NamespaceRun runInNamespace(const std::string& mode, const std::vector<std::string>& names) {
    TempFolder folder;
    std::string command = "exec unshare -n -m --propagation private /bin/sh '" TQ46_TEST_FIXTURES
                          "/bonjour_namespace.sh' " + mode + " '" RESOLVE_PROBE "'";
    for (const std::string& name : names) command += " '" + name + "'";
    command += " >'" + folder.path("out") + "' 2>&1";
    const auto start = std::chrono::steady_clock::now();
    const int code = testsupport::runProgram({"/bin/sh", "-c", command});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {code, TempFolder::read(folder.path("out")), seconds};
}

TEST(Bonjour, ResolvesAServicePublishedByAvahi) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root: runs avahi-daemon in a network namespace of its own";
    const NamespaceRun run = runInNamespace("published", {"TQ46 Colour", "No Such Printer"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out, "TQ46 Colour -> 127.0.0.1\nNo Such Printer -> none\n")
        << "the published service resolves to its loopback address; an unknown one ends with our timer";
}

TEST(Bonjour, WithoutADaemonResolutionFailsQuietly) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root: hides the system's avahi socket in a mount namespace";
    const NamespaceRun run = runInNamespace("absent", {"TQ46 Colour"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "TQ46 Colour -> none\n") << "nothing on standard output or error but the probe's line";
    EXPECT_LT(run.seconds, 0.9) << "no daemon: no wait for the timer";
}

}  // namespace
