// The walk against real peers on loopback: a private snmpd serving the profile table, and
// scripted printers that misbehave, each walked in a fresh process of walk_probe.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "agent_tables.h"
#include "catalogue_text.h"
#include "discovery/mib_walk.h"
#include "discovery/profile_discovery.h"
#include "printing/print_session.h"
#include "spool_text.h"
#include "support/catalogue_home.h"
#include "support/snmp_agent.h"

namespace {

using testsupport::ChildProcess;
using testsupport::SnmpAgent;

// Walks printers that answer over loopback and compares the result code, spool text, value counter
// and stored catalogue with exact expected text. Tests that walk in this process create a
// CatalogueHome first, because a walk also merges its rows into the catalogue. The counter
// `numprinted` and the spool `PlistForSpool` are shared by the walks of one process, so tests that
// need them fresh start walk_probe through runProbe and read its report. In the device rows the
// last four fields are location, class, file name and profile name.
const std::vector<DeviceRow> kThreeProfiles = {
    {1, 1, 4, 1, "SRGB.ICC", "sRGB IEC61966-2.1"},
    {2, 2, 5, 3, "PRESS.ICC", "Press Coated"},
    {3, 3, 4, 2, "ADOBE.ICC", "Adobe RGB (1998)"},
};

// Returns null when the agent does not start. A gtest ASSERT cannot be used in a function that
// returns a value, so this records the error text and callers must stop on a null agent
// themselves.
std::unique_ptr<SnmpAgent> startAgent(const std::vector<DeviceRow>& rows, SnmpAgent::Options options = {}) {
    std::string error;
    auto agent = SnmpAgent::start(profileTableCells(rows), options, &error);
    EXPECT_TRUE(agent) << error;
    return agent;
}

TEST(Walk, ReadsTheProfileTableOfARealAgent) {
    CatalogueHome home{CatalogueHome::Folders::WithPreferences};
    auto agent = startAgent(kThreeProfiles);
    ASSERT_TRUE(agent);
    // The counter runs on from walk to walk within a process, so the test measures a difference:
    // three rows of six cells add 18, whatever earlier tests left behind.
    const int before = numprinted;
    EXPECT_EQ(discovery::walkPrinter(agent->peer()), 0);
    EXPECT_EQ(numprinted - before, 18) << "six cells of three rows";
    EXPECT_EQ(spoolText(PlistForSpool),
              "count 3\n"
              "row 1 index=1 location=4 class=1 driver=1 file=\"SRGB.ICC\" name=\"sRGB IEC61966-2.1\"\n"
              "row 2 index=2 location=5 class=3 driver=1 file=\"PRESS.ICC\" name=\"Press Coated\"\n"
              "row 3 index=3 location=4 class=2 driver=1 file=\"ADOBE.ICC\" name=\"Adobe RGB (1998)\"\n");
    // The class picks the list: SRGB (class 1) and ADOBE (class 2) enter RGB, while PRESS (class
    // 3) enters both SIM and DST, so three rows give four entries.
    EXPECT_EQ(catalogueText(),
              "RGB SRGB.ICC@4 #1 state 2 'sRGB IEC61966-2.1'\nRGB ADOBE.ICC@4 #3 state 2 'Adobe RGB (1998)'\n"
              "SIM PRESS.ICC@5 #2 state 2 'Press Coated'\nDST PRESS.ICC@5 #2 state 2 'Press Coated'\n");
}

// Sets the community setting for the life of the object.
class CommunitySetting {
public:
    // The last argument makes setenv replace a value that is already there. The destructor removes
    // the variable, so walks after the scope use the default community again.
    explicit CommunitySetting(const char* value) { setenv("TQ46_SNMP_COMMUNITY", value, 1); }
    ~CommunitySetting() { unsetenv("TQ46_SNMP_COMMUNITY"); }
};

TEST(Walk, CommunityComesFromTheSetting) {
    CatalogueHome home{CatalogueHome::Folders::WithPreferences};
    SnmpAgent::Options options;
    options.community = "pr1nt-r3ad";
    auto agent = startAgent(kThreeProfiles, options);
    ASSERT_TRUE(agent);
    EXPECT_EQ(discovery::walkPrinter(agent->peer()), 1) << "the default community gets no answer";
    {
        // Both walks run in the same process, so the second can succeed only if the community is
        // looked up again for this walk and not remembered from the first.
        CommunitySetting setting("pr1nt-r3ad");
        EXPECT_EQ(discovery::walkPrinter(agent->peer()), 0);
        EXPECT_EQ(PlistForSpool.iNum, 3);
    }
}

// What one run of walk_probe reported.
struct ProbeRun {
    // This is the probe's own status, which is 0 once the report is written, even if a walk
    // failed. The code of a walk stands in `report`.
    int exitCode;
    std::string report;
    std::string err;
};

// Runs walk_probe over `peers` in a fresh process, with `environment` ("NAME=value ...") added.
ProbeRun runProbe(const std::vector<std::string>& peers, const std::string& environment = "") {
    // The folder serves as the probe's HOME and also holds its report and error files. Both files
    // are read in the return statement, before the folder goes out of scope.
    TempFolder folder;
    // The shell is needed for the environment assignments and the redirections; `exec` then
    // replaces it, so the exit code is the probe's. Arguments stand in single quotes, so paths and
    // peers must not contain one.
    std::string command = environment + " exec '" WALK_PROBE "' '" + folder.path("") + "' '" +
                          folder.path("report") + "'";
    for (const std::string& peer : peers) command += " '" + peer + "'";
    // Output of the walk itself is dropped, but standard error is kept in a file so that tests can
    // require it to be empty.
    command += " >/dev/null 2>'" + folder.path("err") + "'";
    const int code = testsupport::runProgram({"/bin/sh", "-c", command});
    return {code, TempFolder::read(folder.path("report")), TempFolder::read(folder.path("err"))};
}

TEST(Walk, LibraryIsQuietWithoutTheSystemMibSetting) {
    auto agent = startAgent(kThreeProfiles);
    ASSERT_TRUE(agent);
    // SNMPCONFPATH names the folders where the SNMP library looks for its configuration. Pointing
    // it at a folder without any keeps the machine's own settings from silencing messages about
    // MIB modules.
    TempFolder noConfig;
    const ProbeRun run = runProbe({agent->peer()}, "SNMPCONFPATH='" + noConfig.path("") + "'");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.report.find("walk code=0"), std::string::npos) << run.report;
    EXPECT_EQ(run.err, "") << "no MIB module messages or anything else on standard error";
}

// A scripted printer of the fixtures, and the requests it counted.
class Responder {
public:
    explicit Responder(const std::string& fixture) {
        process_ = ChildProcess::start({"/usr/bin/python3", TQ46_TEST_FIXTURES "/responder.py",
                                        std::string(TQ46_TEST_FIXTURES "/printers/") + fixture},
                                       true);
        std::string line;
        // The script announces itself with a line such as "port 40123", and dropping the first
        // five characters leaves "40123". If the process does not start, stays silent or prints
        // something else, port_ stays empty and listening() is false.
        if (process_ && process_->readLine(&line, 20) && line.starts_with("port ")) port_ = line.substr(5);
    }
    bool listening() const { return !port_.empty(); }
    std::string peer() const { return "127.0.0.1:" + port_; }
    // "getnext N get M" once stopped.
    std::string stop() {
        // Needs a started process, so callers check listening() first. Trailing newlines are
        // dropped to let the counts compare equal to a plain "getnext 4 get 0".
        std::string counts = process_->stop();
        while (!counts.empty() && counts.back() == '\n') counts.pop_back();
        return counts;
    }

private:
    std::unique_ptr<ChildProcess> process_;
    std::string port_;
};

// `report` is the complete text walk_probe must write and `requests` the complete count line of
// the responder, so one extra request or one extra row fails the case.
struct PrinterCase {
    const char* fixture;
    const char* report;
    const char* requests;
    const char* why;
};
// A GETNEXT that ends the walk is counted as a request but not as a value: six cells before
// noSuchName make seven requests. The spool's count may exceed the rows printed, as the repeated
// name shows with count 2 and one row. In the last case eleven three-byte dashes make 33 bytes and
// ten are kept, 30 bytes; the doubled backslashes mean that the report holds escape text, not raw
// bytes.
const PrinterCase kPrinters[] = {
    {"silent.json", "walk code=1 numprinted=0\ncount 0\n", "getnext 4 get 0",
     "no answer: one request and three retries, then code 1; no GET of the root after a time-out"},
    {"repeat.json", "walk code=1 numprinted=2\ncount 2\nrow 1 index=1 location=0 class=0 driver=0 file=\"\" name=\"\"\n",
     "getnext 2 get 0", "the same name twice: code 1 after the second answer"},
    {"error_status.json", "walk code=2 numprinted=0\ncount 0\n", "getnext 1 get 1",
     "genErr: code 2; nothing accepted yet, so the root is asked for itself"},
    {"leaves_subtree.json", "walk code=0 numprinted=0\ncount 0\n", "getnext 1 get 1",
     "the first answer is beyond the table: code 0 and an empty spool"},
    {"ends_nosuchname.json",
     "walk code=0 numprinted=6\ncount 1\nrow 1 index=1 location=4 class=1 driver=1 file=\"A.ICC\" name=\"A\"\n",
     "getnext 7 get 0", "noSuchName past the last cell ends the walk with code 0"},
    {"no_variables.json", "walk code=0 numprinted=1\ncount 1\nrow 1 index=1 location=0 class=0 driver=0 file=\"\" name=\"\"\n",
     "getnext 2 get 0", "an answer without variables ends the walk instead of repeating the request"},
    {"hostile.json",
     "walk code=0 numprinted=16\ncount 3\n"
     "row 1 index=1 location=4 class=1 driver=1 file=\"\" name=\"PPPPPPPPPPPPPPPPPPPPPPPPPPPPPPP\"\n"
     "row 2 index=3 location=0 class=1 driver=0 file=\"OK.ICC\" name=\""
     "\\xE2\\x80\\x93\\xE2\\x80\\x93\\xE2\\x80\\x93\\xE2\\x80\\x93\\xE2\\x80\\x93"
     "\\xE2\\x80\\x93\\xE2\\x80\\x93\\xE2\\x80\\x93\\xE2\\x80\\x93\\xE2\\x80\\x93\"\n",
     "getnext 17 get 0",
     "short names, rows 0 and 501 and wrong types ignored; a 32-byte file name dropped, a 40-byte profile "
     "name and one of 33 bytes cut at a character boundary; a third index part counts as its row"},
};

TEST(MisbehavingPrinter, EachInAFreshProcess) {
    for (const auto& c : kPrinters) {
        Responder printer(c.fixture);
        ASSERT_TRUE(printer.listening()) << c.fixture;
        const auto start = std::chrono::steady_clock::now();
        // A new process starts with numprinted at 0 and an empty spool, which the absolute numbers
        // in the table rely on.
        const ProbeRun run = runProbe({printer.peer()});
        const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(run.exitCode, 0) << c.fixture << run.err;
        EXPECT_EQ(run.err, "") << c.fixture << ": the library logs nothing on any way out";
        EXPECT_EQ(run.report, c.report) << c.why;
        // The responder is stopped after the probe has exited, so its counts cover the whole walk.
        EXPECT_EQ(printer.stop(), c.requests) << c.why;
        EXPECT_LT(seconds, 20) << c.fixture << ": the walk must end";
    }
}

TEST(MisbehavingPrinter, NoGetOfTheRootOnceAWalkFoundValues) {
    Responder table("ends_nosuchname.json");
    Responder empty("leaves_subtree.json");
    ASSERT_TRUE(table.listening() && empty.listening());
    // One probe walks both printers. The second finds nothing, yet numprinted still shows the 6 of
    // the first walk while the spool starts again at count 0. Walked alone, the same printer gets
    // one GET of the root; here the counter is no longer 0, so it gets none.
    const ProbeRun run = runProbe({table.peer(), empty.peer()});
    EXPECT_EQ(run.report,
              "walk code=0 numprinted=6\ncount 1\nrow 1 index=1 location=4 class=1 driver=1 file=\"A.ICC\" name=\"A\"\n"
              "walk code=0 numprinted=6\ncount 0\n");
    EXPECT_EQ(empty.stop(), "getnext 1 get 0");
}

// The catalogue through a sequence of walks, each step compared with what the merge rules give.
TEST(DataSafety, CatalogueAcrossSuccessSilenceAndAShorterTable) {
    CatalogueHome home{CatalogueHome::Folders::WithPreferences};
    const std::vector<DeviceRow> four = {
        {1, 1, 4, 1, "SRGB.ICC", "sRGB"}, {2, 2, 5, 3, "PRESS.ICC", "Press"},
        {3, 3, 4, 2, "ADOBE.ICC", "Adobe"}, {4, 4, 4, 1, "GONE.ICC", "Gone"},
    };
    auto agent = startAgent(four);
    ASSERT_TRUE(agent);
    // Copied while the agent runs, because the silent walk below needs the address after the agent
    // has stopped.
    const std::string peer = agent->peer();
    EXPECT_EQ(discovery::walkPrinter(peer), 0);
    EXPECT_EQ(catalogueText(),
              "RGB SRGB.ICC@4 #1 state 2 'sRGB'\nRGB ADOBE.ICC@4 #3 state 2 'Adobe'\nRGB GONE.ICC@4 #4 state 2 'Gone'\n"
              "SIM PRESS.ICC@5 #2 state 2 'Press'\nDST PRESS.ICC@5 #2 state 2 'Press'\n")
        << "first walk: every printer profile enters hidden";

    // The user shows two printer profiles and enters two by hand (slot + 500).
    ASSERT_TRUE(storeCatalogue({{4, "SRGB.ICC", 4, 1, "sRGB"}, {2, "ADOBE.ICC", 4, 3, "Adobe"},
                                {4, "GONE.ICC", 4, 4, "Gone"}, {6, "HAND.ICC", 4, 503, "Hand shown"},
                                {5, "HIDE.ICC", 5, 504, "Hand hidden"}},
                               {{2, "PRESS.ICC", 5, 2, "Press"}}, {{4, "PRESS.ICC", 5, 2, "Press"}}));

    // The walk fails with code 1 but the merge still runs. State 2 entries disappear (ADOBE, and
    // PRESS in SIM), state 4 becomes 6 (SRGB, GONE, and PRESS in DST), and states 5 and 6 keep
    // their value.
    agent->stop();
    EXPECT_EQ(discovery::walkPrinter(peer), 1);
    EXPECT_EQ(catalogueText(),
              "RGB SRGB.ICC@4 #1 state 6 'sRGB'\nRGB GONE.ICC@4 #4 state 6 'Gone'\n"
              "RGB HAND.ICC@4 #503 state 6 'Hand shown'\nRGB HIDE.ICC@5 #504 state 5 'Hand hidden'\n"
              "DST PRESS.ICC@5 #2 state 6 'Press'\n")
        << "silent printer: hidden printer profiles go, shown ones and hand entries stay";

    agent = startAgent({four[0], four[1], four[2]});
    ASSERT_TRUE(agent);
    // SRGB and PRESS in DST are found again and go from 6 to 4. ADOBE and PRESS in SIM had been
    // removed, so they return with state 2, ADOBE behind the entries already in RGB. GONE is not
    // in the table and keeps 6.
    EXPECT_EQ(discovery::walkPrinter(agent->peer()), 0);
    EXPECT_EQ(catalogueText(),
              "RGB SRGB.ICC@4 #1 state 4 'sRGB'\nRGB GONE.ICC@4 #4 state 6 'Gone'\n"
              "RGB HAND.ICC@4 #503 state 6 'Hand shown'\nRGB HIDE.ICC@5 #504 state 5 'Hand hidden'\n"
              "RGB ADOBE.ICC@4 #3 state 2 'Adobe'\n"
              "SIM PRESS.ICC@5 #2 state 2 'Press'\nDST PRESS.ICC@5 #2 state 4 'Press'\n")
        << "back with one profile fewer: found ones confirmed or re-added hidden, the missing shown one stays as 6";
}

TEST(EndToEnd, LpdDeviceUriOnPort161) {
    // Ports below 1024 normally need root. The device URI names a host but no SNMP port, so the
    // agent has to listen on the standard one, 161.
    if (geteuid() != 0) GTEST_SKIP() << "needs root: the agent listens on 127.0.0.2 port 161";
    CatalogueHome home{CatalogueHome::Folders::WithPreferences};
    SnmpAgent::Options options;
    options.address = "127.0.0.2";
    options.port = 161;
    auto agent = startAgent(kThreeProfiles, options);
    ASSERT_TRUE(agent);
    printing::PrintSession session(std::make_shared<printing::Printer>("TQ46", "lpd://127.0.0.2/TQ46_queue"));
    // Unlike the other tests, this one hands over a print session, so the peer address has to be
    // derived from the printer's device URI.
    EXPECT_EQ(discovery::getProfilesFromMIB(&session), 0);
    EXPECT_EQ(catalogueText(),
              "RGB SRGB.ICC@4 #1 state 2 'sRGB IEC61966-2.1'\nRGB ADOBE.ICC@4 #3 state 2 'Adobe RGB (1998)'\n"
              "SIM PRESS.ICC@5 #2 state 2 'Press Coated'\nDST PRESS.ICC@5 #2 state 2 'Press Coated'\n");
    EXPECT_EQ(TempFolder::read(home.backup()), "") << "the backup was taken before the first walk";
}

}  // namespace
