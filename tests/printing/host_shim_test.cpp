// The host shim on bundles built for the tests: the dialog's order of calls on a working panel,
// panels released on closing, and a clear reason for every bundle that cannot be loaded.
#include <gtest/gtest.h>

#include "printing/host_callback.h"
#include "printing/host_shim.h"
#include "printing/stdout_guard.h"

using printing::HostCallback;
using printing::HostShim;
using printing::PrintSession;
using printing::PrintSettings;

namespace {

const std::string kBundles = TQ46_TEST_BUNDLES_DIR;

// The calls the test panel recorded in the print settings.
std::vector<std::string> recordedCalls(const PrintSettings& settings) {
    std::vector<std::string> calls;
    const plist::Value* list = settings.value("TestPanel Calls");
    // A missing key or a value that isn't an array gives an empty list. An element that isn't a
    // string becomes "?", so it still shows up in a comparison instead of being dropped.
    if (list && list->isArray())
        for (const auto& call : *list->array()) calls.push_back(call.string() ? *call.string() : "?");
    return calls;
}

class HostShimOnTestPanel : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        shim = HostShim::load(kBundles + "/TestPanel.plugin", &error);
        ASSERT_TRUE(shim) << error;
    }

    // The order of these members matters. The callback points to the settings and the session, and
    // the shim, declared last, is destroyed first: it terminates panels still open, and the test
    // panel records that call in the settings.
    PrintSettings settings;
    PrintSession session{std::make_shared<printing::Printer>("TQ46_2", std::nullopt)};
    HostCallback callback{&settings, &session, nullptr};
    std::unique_ptr<HostShim> shim;
};

}  // namespace

TEST_F(HostShimOnTestPanel, DrivesThePanelInTheDialogsOrder) {
    std::string error;
    ASSERT_TRUE(shim->createPanels(&callback, &error)) << error;
    ASSERT_EQ(shim->panels().size(), 1u);
    // A plain reference that keeps nothing alive; it must not be used after closePanels below.
    auto& panel = *shim->panels()[0];

    auto opening = HostShim::openPanel(panel);
    EXPECT_NE(opening.view, nullptr);
    EXPECT_EQ(opening.name, "Test Panel");
    EXPECT_EQ(opening.kind, "de.example.pde.test");
    EXPECT_EQ(opening.supportedKeys.front(), "QDImageHalftone");
    EXPECT_TRUE(opening.restored);
    auto commit = HostShim::commitPanel(panel);
    EXPECT_TRUE(commit.saved);
    ASSERT_TRUE(commit.summary);
    EXPECT_TRUE(commit.summary->contains("Summary Display Order"));
    EXPECT_TRUE(HostShim::printPanel(panel));
    // A weak pointer watches the panel without owning it. Had the test held a shared pointer, the
    // panel would survive closePanels and the check below would fail.
    std::weak_ptr<printing::PDEPanel> released = shim->panels()[0];
    shim->closePanels();

    EXPECT_TRUE(released.expired()) << "closing releases the panel";
    // The list covers the whole life of the panel: openPanel accounts for the calls up to
    // restoreValuesAndReturnError, commitPanel for saving and the summary, printPanel for
    // shouldPrint and closePanels for terminate. The settings belong to the test, so they can be
    // read after the panel is gone.
    EXPECT_EQ(recordedCalls(settings),
              (std::vector<std::string>{"panelView", "panelName", "panelKind", "supportedPPDOptionKeys",
                                        "willShow", "restoreValuesAndReturnError", "saveValuesAndReturnError",
                                        "summaryInfo", "shouldPrint", "terminate"}));
}

TEST_F(HostShimOnTestPanel, HandsThePanelTheBundleAndTheHostsObjects) {
    std::string error;
    ASSERT_TRUE(shim->createPanels(&callback, &error)) << error;
    // Read before openPanel, so the panel must have received its bundle while it was being
    // created.
    const plist::Value* bundle = settings.value("TestPanel Bundle");
    ASSERT_TRUE(bundle && bundle->string());
    EXPECT_EQ(*bundle->string(), kBundles + "/TestPanel.plugin");
    HostShim::openPanel(*shim->panels()[0]);
    HostShim::commitPanel(*shim->panels()[0]);
    EXPECT_TRUE(settings.value("TestPanel Values")) << "the panel saved into the host's settings";
}

TEST_F(HostShimOnTestPanel, AnyOtherOrderIsTheTestsToChoose) {
    std::string error;
    ASSERT_TRUE(shim->createPanels(&callback, &error)) << error;
    auto& panel = *shim->panels()[0];
    // The panel is called directly, without the shim's open and commit steps. The exact comparison
    // below also shows that creating a panel records no call of its own.
    panel.saveValuesAndReturnError(&error);
    panel.summaryInfo();
    panel.PPDOptionKeyValueDidChange("QDQuickColor", "Vivid");
    EXPECT_EQ(recordedCalls(settings), (std::vector<std::string>{"saveValuesAndReturnError", "summaryInfo",
                                                                 "PPDOptionKeyValueDidChange QDQuickColor=Vivid"}));
}

TEST_F(HostShimOnTestPanel, ForeignPanelTypeYieldsNoPanel) {
    std::string error;
    // The third argument asks for another panel type. The refusal must name that type in the error
    // and leave the list of panels empty.
    EXPECT_FALSE(shim->createPanels(&callback, &error, "not-a-panel-type"));
    EXPECT_NE(error.find("not-a-panel-type"), std::string::npos) << error;
    EXPECT_TRUE(shim->panels().empty());
}

TEST_F(HostShimOnTestPanel, UnloadingTerminatesOpenPanels) {
    std::string error;
    ASSERT_TRUE(shim->createPanels(&callback, &error)) << error;
    HostShim::openPanel(*shim->panels()[0]);
    // The shim goes while its panel is still open, with no closePanels before it. The last
    // recorded call must still be terminate.
    shim.reset();
    EXPECT_EQ(recordedCalls(settings).back(), "terminate");
}

TEST_F(HostShimOnTestPanel, PanelOutputStaysOffTheHostsOutput) {
    std::string error;
    ASSERT_TRUE(shim->createPanels(&callback, &error)) << error;
    // Capturing starts before the silencer and is read after the inner block has ended it. The two
    // redirections of standard output must nest like this, or one would restore the other's
    // target.
    testing::internal::CaptureStdout();
    {
        printing::StandardOutputSilencer silence;
        HostShim::openPanel(*shim->panels()[0]);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

struct LoadFailureCase {
    const char* bundle;    // under the test bundles' folder
    const char* mentions;  // parts of the expected reason
    const char* loader;
};
// The library's name follows from the last part of the path: "BrokenPanel.plugin" leads to
// BrokenPanel.so and the folder "TestPanel.plugin/Resources" to Resources.so. That folder exists,
// so it gets past the "no bundle at" reason and fails only on loading.
constexpr LoadFailureCase kLoadFailures[] = {
    {"Missing.plugin", "no bundle at", ""},
    {"NoEntryPanel.plugin", "no entry point PDEPrincipalClassCreate", "undefined symbol"},
    {"BrokenPanel.plugin", "cannot load bundle", "BrokenPanel.so"},
    {"TestPanel.plugin/Resources", "cannot load bundle", "Resources.so"},
};

TEST(HostShimLoad, FailuresGiveTheReasonWithTheLoadersText) {
    for (const auto& c : kLoadFailures) {
        // A fresh string for each case, so that text left by an earlier failure can't satisfy a
        // later check.
        std::string error;
        EXPECT_FALSE(HostShim::load(kBundles + "/" + c.bundle, &error)) << c.bundle;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.bundle << ": " << error;
        EXPECT_NE(error.find(c.loader), std::string::npos) << c.bundle << ": " << error;
        // The reason has to stay on one line even with the loader's own text in it.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(HostShimLoad, TrailingSlashNamesTheSameBundle) {
    std::string error;
    // The library's name comes from the last part of the path, which must still be
    // TestPanel.plugin when a slash follows it.
    auto shim = HostShim::load(kBundles + "/TestPanel.plugin/", &error);
    EXPECT_TRUE(shim) << error;
}

TEST(HostShimUnload, ValuesThePanelMadeOutliveTheShim) {
    PrintSettings settings;
    PrintSession session{std::make_shared<printing::Printer>("TQ46_2", std::nullopt)};
    HostCallback callback{&settings, &session, nullptr};
    // Declared outside the block so that it outlives the shim, which is destroyed at the block's
    // closing brace.
    plist::DictionaryRef summary;
    {
        std::string error;
        auto shim = HostShim::load(kBundles + "/TestPanel.plugin", &error);
        ASSERT_TRUE(shim) << error;
        ASSERT_TRUE(shim->createPanels(&callback, &error)) << error;
        summary = HostShim::commitPanel(*shim->panels()[0]).summary;
    }
    ASSERT_TRUE(summary);
    EXPECT_TRUE(summary->contains("Quick Color"));
    // Drops the test's reference to the summary after the shim has gone. Releasing a value made by
    // the panel may run code from its library, so this would crash if that code were no longer
    // mapped.
    summary.reset();
    settings.setValue("TestPanel Values", "replaced");  // releases the dictionary the panel made
    EXPECT_TRUE(settings.value("TestPanel Calls"));
}
