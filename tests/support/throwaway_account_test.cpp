// The throw-away account helper itself: output and exit status captured apart, the account's own
// home, a clean environment, removal afterwards, and a clear message for what it cannot reach.
#include <pwd.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/account_test.h"
#include "support/temp_folder.h"

using testsupport::AccountTest;

TEST_F(AccountTest, CapturesBothOutputsAndTheExitStatus) {
    auto r = account->run("/bin/sh", {"-c", "id -un; echo problem >&2; exit 3"});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.out, account->name() + "\n");
    EXPECT_EQ(r.err, "problem\n");
    // SIGTERM is signal 15, so a program ended by it is reported as 143, apart from the statuses a
    // script would normally choose.
    EXPECT_EQ(account->run("/bin/sh", {"-c", "kill -TERM $$"}).exitCode, 128 + 15);
}

TEST_F(AccountTest, RunsWithItsOwnHomeAndAClearedEnvironment) {
    // Set in the test process itself, so it would show up in the output if the environment were
    // inherited. The shell prints "unset" only when the variable is missing or empty.
    setenv("TQ46_LEAK_CHECK", "from the test runner", 1);
    auto r = account->run("/bin/sh", {"-c", "echo \"$HOME|${TQ46_LEAK_CHECK:-unset}|$EXTRA\""}, {"EXTRA=given"});
    unsetenv("TQ46_LEAK_CHECK");
    EXPECT_EQ(r.out, account->home() + "|unset|given\n") << r.err;
    struct stat info {};
    ASSERT_EQ(stat(work.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, getpwnam(account->name().c_str())->pw_uid);
}

TEST_F(AccountTest, SaysWhatItCannotReach) {
    TempFolder privateFolder;  // 0700, owned by the test runner
    std::string file = privateFolder.write("program", "#!/bin/sh\n");
    // The walk starts at the file's own folder, which the account cannot search, so the message
    // names that folder and the file is never tried.
    std::string problem = account->reachProblem(file);
    EXPECT_NE(problem.find("cannot search"), std::string::npos) << problem;
    EXPECT_NE(problem.find("searchable by others"), std::string::npos) << problem;
    EXPECT_EQ(account->reachProblem("/bin/sh"), "");
}

TEST(ThrowawayAccount, IsRemovedWithItsHome) {
    std::string error;
    auto account = testsupport::ThrowawayAccount::create(&error);
    if (!account) GTEST_SKIP() << "needs throw-away accounts (run the tests as root): " << error;
    // These are copies, because the references returned by name() and home() would dangle after
    // reset().
    std::string name = account->name(), home = account->home();
    // Shows that the entry existed, so that its absence after reset() proves the removal.
    ASSERT_NE(getpwnam(name.c_str()), nullptr);
    account.reset();
    EXPECT_EQ(getpwnam(name.c_str()), nullptr);
    EXPECT_FALSE(std::filesystem::exists(home));
}
