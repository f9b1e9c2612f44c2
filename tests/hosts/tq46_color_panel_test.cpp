// tq46-color through the built program on the product's own bundle and bundled PPD: what a
// person sees of the panel, and settings kept per print queue in the settings file.
#include "cli_fixture.h"

namespace {

const std::string kPanelBundle = TQ46_PANEL_BUNDLE;
const std::string kBundledPpd = TQ46_BUNDLED_PPD;
const std::string kProbe = TQ46_GREYED_OUT_PROBE;

class Tq46ColorOnPanel : public Tq46ColorTest {
protected:
    Tq46ColorOnPanel() : Tq46ColorTest(kPanelBundle, kBundledPpd) {}
};

}  // namespace

TEST_F(Tq46ColorOnPanel, InfoNamesThePanelAndItsKeysInOrder) {
    auto r = tq46({"--json", "info"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(jsonQuery(r.out, "[d['name'], d['kind'].endswith('.pde.TQ46-2.qdco')]"), R"(["Color Options", true])");
    EXPECT_EQ(jsonQuery(r.out, "[len(d['supportedPPDOptionKeys']), d['supportedPPDOptionKeys'][0], "
                               "d['supportedPPDOptionKeys'][-1]]"),
              R"([29, "QDImageRGBSource", "QDBlackOverprint"])");
}

TEST_F(Tq46ColorOnPanel, ShowOpensOnTheColorPaneWithEveryTableControl) {
    auto r = tq46({"--json", "show"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(jsonQuery(r.out, "[(p['name'], p['visible'], len(p['controls'])) for p in d['panes']]"),
              R"([["Color Options", true, 13], ["Advanced Color Options", false, 46]])");
    EXPECT_EQ(jsonQuery(r.out, "[c['tag'] for p in d['panes'] for c in p['controls']] == "
                               "list(range(13)) + list(range(1000, 1046))"),
              "true");
    EXPECT_EQ(jsonQuery(r.out, "[c['checked'] for c in d['panes'][0]['controls'] if c['identifier'] == 'QDColorAsGray']"),
              "[false]") << "the PPD's default";
}

TEST_F(Tq46ColorOnPanel, TextsFollowTheUsersLanguage) {
    struct Case { const char* language; const char* title; const char* summaryTitle; };
    constexpr Case kCases[] = {
        {"en", "Color as Grayscale", "Color as Grayscale"},
        {"ja", "カラーをグレースケールで印刷", nullptr},
    };
    for (const auto& c : kCases) {
        const std::vector<std::string> env = {std::string("LANGUAGE=") + c.language, "LC_ALL=C.UTF-8"};
        auto shown = tq46({"--json", "show"}, env);
        ASSERT_EQ(shown.exitCode, 0) << shown.err;
        EXPECT_EQ(jsonQuery(shown.out, "[c['title'] for c in d['panes'][0]['controls'] "
                                       "if c['identifier'] == 'QDColorAsGray']"),
                  std::string("[\"") + c.title + "\"]")
            << c.language;
        auto summary = tq46({"--json", "summary"}, env);
        ASSERT_EQ(summary.exitCode, 0) << summary.err;
        if (c.summaryTitle)
            EXPECT_NE(summary.out.find(c.summaryTitle), std::string::npos) << c.language;
        else
            EXPECT_EQ(summary.out.find("Color as Grayscale"), std::string::npos) << c.language << ": untranslated";
    }
}

TEST_F(Tq46ColorOnPanel, SetKeepsChoicesPerQueueAndMirrorsThemToTheTopLevel) {
    auto a = tq46({"--printer", "QueueA", "set", "QDEdgeType=Off", "QDColorAsGray=on"});
    ASSERT_EQ(a.exitCode, 0) << a.err;
    auto b = tq46({"--printer", "QueueB", "set", "QDEdgeType=Strong"});
    ASSERT_EQ(b.exitCode, 0) << b.err;

    auto stored = tq46({"--json", "settings"});
    ASSERT_EQ(stored.exitCode, 0) << stored.err;
    EXPECT_EQ(jsonQuery(stored.out, "[d['settings']['TQ46-2'][q].get(k) for q in ('QueueA', 'QueueB') "
                                    "for k in ('QDEdgeType', 'QDColorAsGray')]"),
              R"(["Off", "True", "Strong", "False"])");
    EXPECT_EQ(jsonQuery(stored.out, "d['settings']['QDEdgeType']"), R"("Strong")") << "the queue last saved";

    auto shown = tq46({"--printer", "QueueA", "--json", "show"});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_EQ(jsonQuery(shown.out, "[(c['items'][c['selected']] if c['kind'] == 'pop-up' else c['checked']) "
                                   "for c in d['panes'][0]['controls'] if c['identifier'] in ('QDEdgeType', 'QDColorAsGray')]"),
              R"([true, "Off"])");
}

TEST_F(Tq46ColorOnPanel, SetByMenuTitleStoresTheChoiceKeyword) {
    auto shown = tq46({"--json", "show"});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    std::string title = jsonQuery(shown.out, "[c['items'][1] for c in d['panes'][0]['controls'] if c['identifier'] == 'QDQuickColor'][0]");
    ASSERT_GT(title.size(), 2u);
    title = title.substr(1, title.size() - 2);
    auto set = tq46({"set", "QDQuickColor=" + title});
    ASSERT_EQ(set.exitCode, 0) << set.err;
    auto stored = tq46({"--json", "settings"});
    EXPECT_EQ(jsonQuery(stored.out, "d['settings']['TQ46-2']['TQ46_2']['QDQuickColor']"), R"("Photo")")
        << "menu item 1 stands for the PPD's second choice";
}

TEST_F(Tq46ColorOnPanel, SummaryFollowsTheSavedSettings) {
    ASSERT_EQ(tq46({"set", "QDColorAsGray=on"}).exitCode, 0);
    auto r = tq46({"--json", "summary"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(jsonQuery(r.out, "len(d['summary']) > 0"), "true");
    EXPECT_EQ(jsonQuery(r.out, "[l['value'] for l in d['summary'] if l['title'] == 'Color as Grayscale']"), R"(["On"])");
}

TEST_F(Tq46ColorOnPanel, GreyedOutControlRefusesInProcessAndNothingIsSaved) {
    requireReach(kProbe);
    ASSERT_EQ(tq46({"set", "QDEdgeType=Medium"}).exitCode, 0);
    const std::string before = settingsBytes();
    auto r = account->run(kProbe, {"QDColorAsGray", "--bundle", kPanelBundle, "--ppd", kBundledPpd, "--settings",
                                   settings, "set", "QDEdgeType=Off", "QDColorAsGray=on"});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_TRUE(isOneLineError(r));
    EXPECT_NE(r.err.find("QDColorAsGray is greyed out"), std::string::npos) << r.err;
    EXPECT_EQ(settingsBytes(), before);

    auto allowed = account->run(kProbe, {"QDColorSeparation", "--bundle", kPanelBundle, "--ppd", kBundledPpd,
                                         "--settings", settings, "set", "QDColorAsGray=on"});
    EXPECT_EQ(allowed.exitCode, 0) << allowed.err << " (greying another control leaves this one operable)";
}
