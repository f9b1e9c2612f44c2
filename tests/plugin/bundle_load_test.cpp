// Tests of the built bundle as a print dialog loads it: dlopen through the host shim, the panel
// opened and committed, run as a throw-away account so that the catalogue it reads is its own.
#include <gtest/gtest.h>

#include <string>

#include "support/throwaway_account.h"

namespace {

TEST(BuiltBundle, ADialogOpensAndCommitsItsPanel) {
    std::string why;
    auto account = testsupport::ThrowawayAccount::create(&why);
    if (!account) GTEST_SKIP() << "needs a throw-away account (run as root): " << why;
    const std::string probe = TQ46_BUNDLE_PROBE;
    const std::string bundle = TQ46_BUNDLE_DIR;
    const std::string ppd = std::string(TQ46_SOURCE_DIR) + "/resources/ppd/TQ46-2.ppd";
    for (const auto& path : {probe, bundle + "/TQ46ColorOptions.so", ppd}) {
        const std::string problem = account->reachProblem(path);
        ASSERT_TRUE(problem.empty()) << problem;
    }

    const auto result = account->run(probe, {bundle, ppd});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
              "panels 1\n"
              "view yes\n"
              "name Color Options\n"
              "kind de.example.pde.TQ46-2.qdco\n"
              "keys 29 QDImageRGBSource QDBlackOverprint\n"
              "restored yes saved yes\n"
              "summary 8\n"
              "settings written\n");
}

}  // namespace
