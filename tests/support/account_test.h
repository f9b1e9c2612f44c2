// Test fixture for built programs: each test gets its own throw-away account with a work folder,
// is skipped with a clear message when accounts cannot be made, and fails when the account cannot
// reach what it must run.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/throwaway_account.h"

namespace testsupport {

class AccountTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        account = ThrowawayAccount::create(&error);
        if (!account) GTEST_SKIP() << "needs throw-away accounts (run the tests as root): " << error;
        work = account->makeFolder("work");
    }

    // Fails the test unless the account can reach `path`.
    void requireReach(const std::string& path) {
        std::string problem = account->reachProblem(path);
        ASSERT_TRUE(problem.empty()) << problem;
    }

    std::unique_ptr<ThrowawayAccount> account;
    std::string work;  // a folder of the account's own
};

}  // namespace testsupport
