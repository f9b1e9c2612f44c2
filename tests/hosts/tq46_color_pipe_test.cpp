// tq46-color with named pipes in place of its files, as throw-away accounts on the product's
// bundle: the settings file, the PPD and the catalogue are refused at once, never waited on.
#include <sys/stat.h>

#include "cli_fixture.h"

namespace {

class Tq46ColorWithPipes : public Tq46ColorTest {
protected:
    Tq46ColorWithPipes() : Tq46ColorTest(TQ46_PANEL_BUNDLE, TQ46_BUNDLED_PPD) {}

    // A named pipe at `path` that nobody writes to, open to the account.
    static void makePipe(const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0) << path; }

    // tq46-color with `args`, ended after a minute should it wait on a pipe after all (exit 124).
    testsupport::RunResult bounded(const std::vector<std::string>& args) const {
        std::vector<std::string> all = {"60", kProgram};
        all.insert(all.end(), args.begin(), args.end());
        return account->run("/usr/bin/timeout", all);
    }
};

}  // namespace

TEST_F(Tq46ColorWithPipes, PipesForSettingsAndPpdAreUnreadableInput) {
    const std::string pipe = work + "/pipe";
    makePipe(pipe);
    const struct {
        std::vector<std::string> args;
        const char* why;
    } cases[] = {
        {{"--bundle", TQ46_PANEL_BUNDLE, "--ppd", TQ46_BUNDLED_PPD, "--settings", pipe, "show"}, "settings"},
        {{"--bundle", TQ46_PANEL_BUNDLE, "--ppd", pipe, "--settings", settings, "show"}, "PPD"},
    };
    for (const auto& c : cases) {
        const auto r = bounded(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.why << ": " << r.err;
        EXPECT_TRUE(isOneLineError(r)) << c.why;
        EXPECT_NE(r.err.find(pipe + ": not a regular file"), std::string::npos) << c.why << ": " << r.err;
    }
}

TEST_F(Tq46ColorWithPipes, PipeForTheCatalogueIsAnUnreadableCatalogue) {
    account->makeFolder("Library");
    const std::string preferences = account->makeFolder("Library/Preferences");
    makePipe(preferences + "/" TQ46_MAKER_PREFIX ".printers.TQ46-2PS.profile.plist");
    const auto shown = bounded(withFixtureOptions({"show"}));
    EXPECT_EQ(shown.exitCode, 0) << "the menus go without the catalogue's profiles: " << shown.err;
    const auto listed = bounded(withFixtureOptions({"--device-uri", "ipp://printer/queue", "discover"}));
    EXPECT_EQ(listed.exitCode, 2) << listed.err;
}
