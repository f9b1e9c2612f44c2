// tq46-color through the built program on the product's own bundle and bundled PPD: what a
// person sees of the panel, and settings kept per print queue in the settings file.
#include <grp.h>
#include <pwd.h>

#include <algorithm>

#include "cli_fixture.h"
#include "support/temp_folder.h"

namespace {

const std::string kPanelBundle = TQ46_PANEL_BUNDLE;
const std::string kBundledPpd = TQ46_BUNDLED_PPD;
// A separate program that takes the identifier of a control to grey out, followed by the usual
// tq46-color arguments.
const std::string kProbe = TQ46_GREYED_OUT_PROBE;

const std::string kViewDescription = TQ46_SOURCE_DIR "/resources/bundle/PDEMain.view";

// `text` with `line` added after the first line that holds `anchor`.
std::string withLineAfter(std::string text, const std::string& anchor, const std::string& line) {
    // The text must hold the anchor, on a line that ends in a newline. With "a\nb\n", anchor "a"
    // and line "x", the newline is found at 1 and the insertion at 2 gives "a\nx\nb\n".
    const auto at = text.find('\n', text.find(anchor));
    return text.insert(at + 1, line + "\n");
}

// The 1-based number of the line of `text` that holds `what`.
int lineOf(const std::string& text, const std::string& what) {
    const auto at = text.find(what);
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// Commands run against the product's own bundle unless a test passes --bundle with an edited copy.
class Tq46ColorOnPanel : public Tq46ColorTest {
protected:
    Tq46ColorOnPanel() : Tq46ColorTest(kPanelBundle, kBundledPpd) {}

    // A copy of the product's bundle in the account's folder whose view description is `view`;
    // returns the bundle's folder.
    std::string bundleWithView(const std::string& view) const {
        // Parent folders are made before their children. The copy goes into the account's folder,
        // so the product's bundle is not touched by an edit.
        account->makeFolder("edited");
        const std::string bundle = account->makeFolder("edited/TQ46ColorOptions.plugin");
        account->makeFolder("edited/TQ46ColorOptions.plugin/Resources");
        // The library is copied unchanged, so a difference in behaviour can only come from the
        // view description.
        account->writeFile(bundle + "/TQ46ColorOptions.so", TempFolder::read(kPanelBundle + "/TQ46ColorOptions.so"), 0755);
        account->writeFile(bundle + "/Resources/PDEMain.view", view);
        return bundle;
    }
};

}  // namespace

TEST_F(Tq46ColorOnPanel, InfoNamesThePanelAndItsKeysInOrder) {
    auto r = tq46({"--json", "info"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(jsonQuery(r.out, "[d['name'], d['kind'].endswith('.pde.TQ46-2.qdco')]"), R"(["Color Options", true])");
    // The count together with the first and last key catches a key that was added, lost or moved
    // at either end, without repeating all 29 names.
    EXPECT_EQ(jsonQuery(r.out, "[len(d['supportedPPDOptionKeys']), d['supportedPPDOptionKeys'][0], "
                               "d['supportedPPDOptionKeys'][-1]]"),
              R"([29, "QDImageRGBSource", "QDBlackOverprint"])");
}

TEST_F(Tq46ColorOnPanel, ShowOpensOnTheColorPaneWithEveryTableControl) {
    auto r = tq46({"--json", "show"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(jsonQuery(r.out, "[(p['name'], p['visible'], len(p['controls'])) for p in d['panes']]"),
              R"([["Color Options", true, 13], ["Advanced Color Options", false, 46]])");
    // Tags run without gaps within a pane: 0 to 12 for the 13 controls of the first, and 1000 to
    // 1045 for the 46 of the second. A control added to the view has to carry on this numbering or
    // the check fails.
    EXPECT_EQ(jsonQuery(r.out, "[c['tag'] for p in d['panes'] for c in p['controls']] == "
                               "list(range(13)) + list(range(1000, 1046))"),
              "true");
    EXPECT_EQ(jsonQuery(r.out, "[c['checked'] for c in d['panes'][0]['controls'] if c['identifier'] == 'QDColorAsGray']"),
              "[false]") << "the PPD's default";
}

TEST_F(Tq46ColorOnPanel, TextsFollowTheUsersLanguage) {
    // A null summaryTitle means that the wording of the summary is not checked, only that the
    // English title is gone from it.
    struct Case { const char* language; const char* title; const char* summaryTitle; };
    constexpr Case kCases[] = {
        {"en", "Color as Grayscale", "Color as Grayscale"},
        {"ja", "カラーをグレースケールで印刷", nullptr},
    };
    for (const auto& c : kCases) {
        // Both variables are set in each run so that the locale of the machine running the tests
        // does not decide the language.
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
    // The query goes through QueueA and then QueueB, with two keys for each. QueueB was never
    // given QDColorAsGray and still has "False", so a save stores settings the user did not name
    // as well.
    EXPECT_EQ(jsonQuery(stored.out, "[d['settings']['TQ46-2'][q].get(k) for q in ('QueueA', 'QueueB') "
                                    "for k in ('QDEdgeType', 'QDColorAsGray')]"),
              R"(["Off", "True", "Strong", "False"])");
    // The top level holds one value for all queues. QueueB was saved after QueueA, so its "Strong"
    // has replaced "Off" there.
    EXPECT_EQ(jsonQuery(stored.out, "d['settings']['QDEdgeType']"), R"("Strong")") << "the queue last saved";

    auto shown = tq46({"--printer", "QueueA", "--json", "show"});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    // The top level now says "Strong", so getting "Off" proves that show reads the queue's own
    // entry. The values come in the order of the controls, which puts the check box before the
    // pop-up menu.
    EXPECT_EQ(jsonQuery(shown.out, "[(c['items'][c['selected']] if c['kind'] == 'pop-up' else c['checked']) "
                                   "for c in d['panes'][0]['controls'] if c['identifier'] in ('QDEdgeType', 'QDColorAsGray')]"),
              R"([true, "Off"])");
}

TEST_F(Tq46ColorOnPanel, SetByMenuTitleStoresTheChoiceKeyword) {
    auto shown = tq46({"--json", "show"});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    std::string title = jsonQuery(shown.out, "[c['items'][1] for c in d['panes'][0]['controls'] if c['identifier'] == 'QDQuickColor'][0]");
    // The query returns a JSON string with its quotes. More than two characters means that there
    // is a title between them, and the next line cuts the quotes off.
    ASSERT_GT(title.size(), 2u);
    title = title.substr(1, title.size() - 2);
    auto set = tq46({"set", "QDQuickColor=" + title});
    ASSERT_EQ(set.exitCode, 0) << set.err;
    auto stored = tq46({"--json", "settings"});
    // No --printer was given, so the choice is stored under the queue name TQ46_2.
    EXPECT_EQ(jsonQuery(stored.out, "d['settings']['TQ46-2']['TQ46_2']['QDQuickColor']"), R"("Photo")")
        << "menu item 1 stands for the PPD's second choice";
}

TEST_F(Tq46ColorOnPanel, SummaryFollowsTheSavedSettings) {
    // The setting is saved by one process and read by another, so the summary can only know it
    // from the settings file.
    ASSERT_EQ(tq46({"set", "QDColorAsGray=on"}).exitCode, 0);
    auto r = tq46({"--json", "summary"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(jsonQuery(r.out, "len(d['summary']) > 0"), "true");
    EXPECT_EQ(jsonQuery(r.out, "[l['value'] for l in d['summary'] if l['title'] == 'Color as Grayscale']"), R"(["On"])");
}

TEST_F(Tq46ColorOnPanel, GreyedOutControlRefusesInProcessAndNothingIsSaved) {
    requireReach(kProbe);
    // A first save gives the file some contents, so the later comparison can tell an untouched
    // file from one that was rewritten.
    ASSERT_EQ(tq46({"set", "QDEdgeType=Medium"}).exitCode, 0);
    const std::string before = settingsBytes();
    // QDEdgeType=Off comes first and would be accepted alone. The refusal of the second assignment
    // must discard it too, so a set command takes effect as a whole or not at all.
    auto r = account->run(kProbe, {"QDColorAsGray", "--bundle", kPanelBundle, "--ppd", kBundledPpd, "--settings",
                                   settings, "set", "QDEdgeType=Off", "QDColorAsGray=on"});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_TRUE(isOneLineError(r));
    EXPECT_NE(r.err.find("QDColorAsGray is greyed out"), std::string::npos) << r.err;
    EXPECT_EQ(settingsBytes(), before);

    // The counterpart to the refusal: with another control greyed out the same assignment goes
    // through, so the probe itself is not what makes it fail.
    auto allowed = account->run(kProbe, {"QDColorSeparation", "--bundle", kPanelBundle, "--ppd", kBundledPpd,
                                         "--settings", settings, "set", "QDColorAsGray=on"});
    EXPECT_EQ(allowed.exitCode, 0) << allowed.err << " (greying another control leaves this one operable)";
}

TEST_F(Tq46ColorOnPanel, ShowAndSetReachAControlAddedToTheViewDescription) {
    std::string view = TempFolder::read(kViewDescription);
    ASSERT_FALSE(view.empty());
    // Tag 13 follows the last tag of the first pane, which keeps the numbering there free of gaps
    // when it is compared with range(14).
    view = withLineAfter(view, "identifier=\"GoToAdvancedOptionsButton\"",
                         R"(<object class="Button" id="check_Extra" identifier="QDExtraCheck" tag="13" type="checkbox"/>)");
    // The new tab does not become a pane of its own. Its label is counted with the advanced pane,
    // which grows from 46 to 47 controls.
    view = withLineAfter(view, "identifier=\"tab_SwitchVew\"",
                         R"(<tab identifier="extra" label="Extra"><object class="View" id="extraTab"><subviews>)"
                         R"(<object class="TextLabel" id="text_Extra" identifier="text_Extra" tag="2000" text="Extra"/>)"
                         R"(</subviews></object></tab>)");
    const std::string bundle = bundleWithView(view);

    auto shown = tq46({"--bundle", bundle, "--json", "show"});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_EQ(jsonQuery(shown.out, "[(p['name'], len(p['controls']), p['controls'][-1]['identifier']) for p in d['panes']]"),
              R"([["Color Options", 14, "QDExtraCheck"], ["Advanced Color Options", 47, "text_Extra"]])");
    EXPECT_EQ(jsonQuery(shown.out, "[c['tag'] for c in d['panes'][0]['controls']] == list(range(14))"), "true");

    auto set = tq46({"--bundle", bundle, "set", "QDExtraCheck=on"});
    ASSERT_EQ(set.exitCode, 0) << set.err;
    // The output names the old and the new state, so the control was not only listed but also read
    // and changed.
    EXPECT_NE(set.out.find("QDExtraCheck: off -> on\n"), std::string::npos) << set.out;
}

TEST_F(Tq46ColorOnPanel, ViewDescriptionThatDoesNotLoadIsNamedWithItsLine) {
    std::string view = TempFolder::read(kViewDescription);
    const std::string broken = "class=\"PopUpButton\" id=\"menu_Brightness\"";
    ASSERT_NE(view.find(broken), std::string::npos);
    // The line number is taken before the edit, while the original text can still be found. The
    // replacement contains no newline, so the number stays right afterwards.
    const int line = lineOf(view, broken);
    view.replace(view.find(broken), broken.size(), "class=\"NoSuchButton\" id=\"menu_Brightness\"");
    const std::string bundle = bundleWithView(view);

    // The set command is among them because it must notice the broken view before it writes any
    // settings.
    const std::vector<std::vector<std::string>> commands = {{"info"}, {"show"}, {"summary"}, {"set", "QDEdgeType=Off"}};
    for (const auto& command : commands) {
        std::vector<std::string> args = {"--bundle", bundle};
        args.insert(args.end(), command.begin(), command.end());
        auto r = tq46(args);
        EXPECT_EQ(r.exitCode, 2) << command[0];
        EXPECT_TRUE(isOneLineError(r));
        EXPECT_NE(r.err.find(bundle + "/Resources/PDEMain.view:" + std::to_string(line) + ": unknown class \"NoSuchButton\""),
                  std::string::npos) << r.err;
        EXPECT_EQ(settingsBytes(), "") << "nothing saved";
    }
}

// The last field is the text the error must contain. In the row that expects status 0 it merely
// explains the case in failure messages.
struct UnstorableSettingsCase {
    const char* entries;  // inside the settings file's top-level dictionary
    int status;
    const char* mentions;
};

TEST_F(Tq46ColorOnPanel, SetOnSettingsWhoseEntryIsNoDictionaryFailsAndLeavesTheFile) {
    // The damage matters only on the way to the entry being saved: the "TQ46-2" dictionary itself,
    // or the TQ46_2 queue inside it. A broken entry of another queue does not stop the command.
    const UnstorableSettingsCase cases[] = {
        {"<key>TQ46-2</key><string>not a dictionary</string>", 2, "the entry \"TQ46-2\" is no dictionary"},
        {"<key>TQ46-2</key><dict><key>TQ46_2</key><integer>7</integer></dict>", 2,
         "the entry of queue TQ46_2 in the entry \"TQ46-2\" is no dictionary"},
        {"<key>TQ46-2</key><dict><key>OtherQueue</key><string>x</string></dict>", 0, "another queue's entry is not ours"},
    };
    for (const auto& c : cases) {
        const std::string bytes = std::string("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>") + c.entries +
                                  "</dict></plist>\n";
        account->writeFile(settings, bytes);
        auto r = tq46({"set", "QDEdgeType=Off"});
        EXPECT_EQ(r.exitCode, c.status) << c.mentions << ": " << r.err;
        // After a successful set the file has changed, so the checks for an error and for
        // unchanged bytes do not apply.
        if (c.status == 0) continue;
        EXPECT_TRUE(isOneLineError(r)) << c.mentions;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        EXPECT_EQ(settingsBytes(), bytes) << c.mentions;
    }
}

TEST_F(Tq46ColorOnPanel, ReadingCommandsWorkForAUserNotInTheUserDatabase) {
    // The search moves up from this number until neither a user nor a group has it, because
    // accounts differ between machines.
    uid_t unknown = 61000;
    while (getpwuid(unknown) || getgrgid(unknown)) ++unknown;
    // No settings file is passed. The reading commands must manage without one, and set must then
    // ask for it.
    const std::vector<std::string> options = {"--bundle", kPanelBundle, "--ppd", kBundledPpd};
    for (const char* command : {"info", "show", "summary"}) {
        std::vector<std::string> args = options;
        args.push_back(command);
        auto r = testsupport::runAsId(unknown, kProgram, args);
        EXPECT_EQ(r.exitCode, 0) << command << ": " << r.err;
        EXPECT_EQ(r.err, "") << command;
    }
    std::vector<std::string> set = options;
    set.insert(set.end(), {"set", "QDEdgeType=Off"});
    auto refused = testsupport::runAsId(unknown, kProgram, set);
    // An id without a database entry has no home in which to look for the settings file, so set
    // stops with status 2 and names the option that helps.
    EXPECT_EQ(refused.exitCode, 2) << refused.err;
    EXPECT_TRUE(isOneLineError(refused));
    EXPECT_NE(refused.err.find("pass --settings FILE"), std::string::npos) << refused.err;
}
