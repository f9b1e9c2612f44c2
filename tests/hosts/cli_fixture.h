// Fixture of the tests of tq46-color: runs the built program as a throw-away account with a
// settings file in the account's own folder, and reads its JSON output.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/account_test.h"

class Tq46ColorTest : public testsupport::AccountTest {
protected:
    static inline const std::string kProgram = std::string(TQ46_BINARY_DIR) + "/bin/tq46-color";

    // The bundle and PPD every run uses; set by the derived fixture before SetUp.
    Tq46ColorTest(std::string bundle, std::string ppd) : bundle_(std::move(bundle)), ppd_(std::move(ppd)) {}

    void SetUp() override {
        AccountTest::SetUp();
        if (IsSkipped()) return;
        requireReach(kProgram);
        requireReach(bundle_);
        requireReach(ppd_);
        settings = work + "/print-settings.plist";
    }

    // tq46-color with the fixture's bundle, PPD and settings file, then `args`; `environment`
    // ("NAME=value") is handed over in the environment, never on a command line.
    testsupport::RunResult tq46(const std::vector<std::string>& args,
                                const std::vector<std::string>& environment = {}) const {
        return account->run(kProgram, withFixtureOptions(args), environment);
    }

    // The fixture's bundle, PPD and settings options, then `args`.
    std::vector<std::string> withFixtureOptions(const std::vector<std::string>& args) const {
        std::vector<std::string> all = {"--bundle", bundle_, "--ppd", ppd_, "--settings", settings};
        all.insert(all.end(), args.begin(), args.end());
        return all;
    }

    // The Python value of `expression` over the JSON document `json` (bound to d), as JSON text;
    // "INVALID JSON ..." when the document does not parse.
    std::string jsonQuery(const std::string& json, const std::string& expression) const {
        static const char kScript[] =
            "import json, sys\n"
            "try:\n    d = json.loads(sys.argv[1])\n"
            "except ValueError as e:\n    print('INVALID JSON', e); sys.exit(0)\n"
            "print(json.dumps(eval(sys.argv[2], {'d': d}), ensure_ascii=False))\n";
        auto result = account->run("/usr/bin/python3", {"-c", kScript, json, expression});
        if (!result.out.empty() && result.out.back() == '\n') result.out.pop_back();
        return result.exitCode == 0 ? result.out : "query failed: " + result.err;
    }

    std::string settingsBytes() const {
        std::ifstream in(settings, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string settings;

private:
    std::string bundle_;
    std::string ppd_;
};

// One line on standard error, naming the program, and nothing on standard output.
inline ::testing::AssertionResult isOneLineError(const testsupport::RunResult& r) {
    bool ok = r.out.empty() && r.err.rfind("tq46-color: ", 0) == 0 && r.err.find('\n') == r.err.size() - 1;
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "stdout: " << r.out << "\nstderr: " << r.err;
}
