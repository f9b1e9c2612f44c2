// Interop of the property-list reader and writer with Python's plistlib as a real peer:
// both sides build the same reference structure; each reads what the other wrote.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <limits>

#include "plist/xml_reader.h"
#include "plist/xml_writer.h"
#include "plist_test_support.h"
#include "support/temp_folder.h"

// POSIX leaves the declaration of this variable to the program; it hands the child the environment
// of the test.
extern char** environ;

namespace plist {
namespace {

using test::array;
using test::bytes;
using test::dict;

constexpr const char* kPython = "/usr/bin/python3";
// The macro must expand to a string literal, because the path is joined by the compiler.
constexpr const char* kPeer = TQ46_TEST_FIXTURES "/plistlib_peer.py";

// The -1 remains when the pipe or the spawn fails and is also set when the peer dies by a signal,
// so comparing with 0 covers all of these.
struct PeerRun {
    int exitCode = -1;
    std::string output;
};

// Runs the plistlib peer with `args` (isolated from the user's Python setup) and collects its output.
PeerRun runPeer(std::vector<std::string> args) {
    std::vector<std::string> argv = {kPython, "-I", "-B", kPeer};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    // The pointers refer into the strings of argv, so argv must not be changed between here and
    // the spawn. The list must end in a null pointer.
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in the order they are added: the write end is first copied to
    // standard output, and only then are both original descriptors closed.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, kPython, &actions, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    PeerRun run;
    char chunk[4096];
    // The parent has closed its own write end by now; otherwise read() would never report the end
    // of the output. Reading comes before waitpid() because a peer with more output than the pipe
    // holds would block while the parent waited for it to exit.
    for (ssize_t n; (n = ::read(pipeFds[0], chunk, sizeof chunk)) > 0;) run.output.append(chunk, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    // After a failed spawn there is no child to wait for, and the loop above ended at once as no
    // write end was open.
    if (spawned != 0) return run;
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Seconds from the reference date of the dates in the peer's reference.
constexpr double kDateSeconds[] = {0, 730907107, -978307200, -31622401, 3129235200};

// The peer's reference structure, built here.
Value reference() {
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<std::uint8_t> all(256);
    // Each byte value from 0 to 255 occurs once, so zero bytes and bytes above 127 also pass
    // through base64.
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::uint8_t>(i);
    std::vector<std::pair<std::string, Value>> fileNames;
    for (int i = 0; i < 20; ++i) {
        char key[16], name[16];
        // Both names have 12 characters, as in FileName0019 and PROF0019.ICC, and fit the 16-byte
        // buffers with their terminator.
        std::snprintf(key, sizeof key, "FileName%04d", i);
        std::snprintf(name, sizeof name, "PROF%04d.ICC", i);
        fileNames.emplace_back(key, Value(name));
    }
    std::vector<Value> dates;
    // The dates lie on both sides of the reference date, 2001-01-01. For example, -31622401 is the
    // 366 days of the year 2000 and one second more, which gives 1999-12-31T23:59:59.
    for (double s : kDateSeconds) dates.emplace_back(Date{s});
    // This must stay equal to what the peer builds. The entries favour values that are easily
    // damaged: text that already looks escaped, outer spaces, the limits of 64-bit integers, the
    // smallest positive double, infinities and empty containers.
    return dict({
        {"ascii", Value("plain text")},
        {"nonAscii", Value("Farbe \xC3\xA4\xC3\xB6\xC3\xBC \xC3\x9F \xE2\x82\xAC \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8E\xA8")},
        {"escapes", Value("a & b < c > d \" ' ]]> &amp;")},
        {"empty", Value("")},
        {"spaces", Value("  leading and trailing  ")},
        {"lines", Value("one\ntwo\n\tthree")},
        {"integers", array({Value(0), Value(1), Value(-1), Value(INT32_MAX), Value(INT32_MIN),
                            Value(std::int64_t{INT64_MAX}), Value(std::int64_t{INT64_MIN})})},
        {"reals", array({Value(0.0), Value(0.5), Value(-2.25), Value(0.1), Value(1.0 / 3), Value(1e300),
                         Value(5e-324), Value(-1.5e-10), Value(inf), Value(-inf)})},
        {"booleans", array({Value(true), Value(false)})},
        {"dates", array(dates)},
        {"data", bytes(all)},
        {"emptyData", bytes({})},
        {"emptyArray", array({})},
        {"emptyDict", dict({})},
        {"nested",
         dict({{"level1",
                dict({{"level2", dict({{"level3", array({dict({{"deep", Value("yes")}}), array({}), dict({}),
                                                          array({array({Value(1)})})})}})}})}})},
        {"FileName", dict(fileNames)},
        {"\xC3\xA4 key & <key>", Value("non-ASCII key with escapes")},
    });
}

TEST(PlistlibInterop, ReadsWhatPlistlibWrites) {
    const PeerRun run = runPeer({"write"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string error;
    const auto v = parseXml(run.output, &error);
    ASSERT_TRUE(v) << error;
    const Value expected = reference();
    // Key by key first, so that a failure names the entry.
    for (const auto& [key, value] : expected.dictionary()->entries()) {
        // A root that is no dictionary gives a null pointer here, so the test stops at the ASSERT
        // without dereferencing anything.
        const Value* got = v->dictionary() ? v->dictionary()->find(key) : nullptr;
        ASSERT_NE(got, nullptr) << key;
        EXPECT_EQ(*got, value) << key;
    }
    // The loop visits only expected keys; comparing the whole also catches entries that should not
    // be there.
    EXPECT_EQ(*v, expected);
}

TEST(PlistlibInterop, PlistlibReadsWhatWeWrite) {
    TempFolder folder;
    const std::string path = folder.path("written.plist");
    test::writeFile(path, writeXml(reference()).value());
    const PeerRun run = runPeer({"check", path});
    // Both checks are EXPECTs, so the peer's output is still shown when the exit code is wrong.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "OK\n");
}

}  // namespace
}  // namespace plist
