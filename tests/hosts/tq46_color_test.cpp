// tq46-color through the built program on the tests' own panel bundle and small PPD: the output
// of each command, usage and input errors, and set's refusals that leave the settings untouched.
#include <sys/stat.h>

#include "cli_fixture.h"

namespace {

// Both paths are handed to the base fixture by Tq46ColorOnTestPanel, so the tests below can state
// exact titles, keywords and choices. A change to the test panel or to mini.ppd changes the output
// they expect.
const std::string kTestBundle = std::string(TQ46_TEST_BUNDLES_DIR) + "/TestPanel.plugin";
const std::string kMiniPpd = std::string(TQ46_SOURCE_DIR) + "/tests/printing/fixtures/mini.ppd";

class Tq46ColorOnTestPanel : public Tq46ColorTest {
protected:
    Tq46ColorOnTestPanel() : Tq46ColorTest(kTestBundle, kMiniPpd) {}
};

}  // namespace

TEST_F(Tq46ColorOnTestPanel, HelpAndVersion) {
    auto help = tq46({"--help"});
    EXPECT_EQ(help.exitCode, 0) << help.err;
    EXPECT_NE(help.out.find("Usage: tq46-color"), std::string::npos);
    for (const char* command : {"info", "show", "set NAME=VALUE", "summary", "settings", "discover"})
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
    EXPECT_NE(help.out.find("TQ46_SNMP_COMMUNITY"), std::string::npos) << "where the SNMP community is set";
    auto version = tq46({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // A search that starts at position 0 and goes backwards can only match at the very beginning,
    // so this is a prefix check: anything printed before the program name gives npos.
    EXPECT_EQ(version.out.rfind("tq46-color ", 0), 0u) << version.out;
}

// One command line with a fragment of its message. The fragment is searched for within standard
// error, so the wording around it may change freely.
struct UsageCase {
    std::vector<std::string> args;
    const char* mentions;
};

TEST_F(Tq46ColorOnTestPanel, BadUsageIsExitTwoWithOneLine) {
    // A value can be missing in two ways: --printer as the last word, or --printer= with nothing
    // after the sign. The word after -- counts as an argument, which is why summary refuses -v
    // there instead of reading it as an option. The last row expects an opening quote and eight
    // letters but no closing quote, since the quoted word is cut.
    const UsageCase cases[] = {
        {{}, "no command"},
        {{"frobnicate"}, "unknown command 'frobnicate'"},
        {{"--colour", "show"}, "unknown option --colour"},
        {{"show", "--printer"}, "--printer needs a value"},
        {{"--printer=", "show"}, "--printer needs a value"},
        {{"set"}, "NAME=VALUE"},
        {{"set", "QDQuickColor"}, "'QDQuickColor' is no NAME=VALUE"},
        {{"set", "=Vivid"}, "'=Vivid' is no NAME=VALUE"},
        {{"discover"}, "discover needs --device-uri URI"},
        {{"--device-uri", "usb://Example/TQ46-2", "discover", "now"}, "discover takes no arguments"},
        {{"info", "now"}, "info takes no arguments"},
        {{"show", "QDQuickColor"}, "show takes no arguments"},
        {{"summary", "--", "-v"}, "summary takes no arguments"},
        {{"settings", "all"}, "settings takes no arguments"},
        {{std::string(5000, 'x')}, "unknown command 'xxxxxxxx"},
    };
    for (const auto& c : cases) {
        auto r = tq46(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.mentions;
        EXPECT_TRUE(isOneLineError(r)) << c.mentions;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        // This bound matters for the row of 5000 letters: echoed whole, that word alone would be
        // 25 times the limit.
        EXPECT_LT(r.err.size(), 200u) << "a long word is cut where the message quotes it";
    }
}

TEST_F(Tq46ColorOnTestPanel, MessagesCutTheValuesTheyQuote) {
    // 120 KiB is 122880 bytes. With the longest prefix here, QDColorAsGray= of 14 bytes, the
    // argument is 122894 bytes, still below the 131072 that Linux allows for a single argument. A
    // larger value would keep the program from starting, and its message could not be tested.
    const std::string huge(120 * 1024, 'v');
    const std::vector<std::string> arguments[] = {
        {"set", "QDQuickColor=" + huge}, {"set", "QDColorAsGray=" + huge}, {"set", huge + "=on"}, {"set", huge},
        {"--" + huge, "show"},
    };
    for (const auto& args : arguments) {
        auto r = tq46(args);
        EXPECT_EQ(r.exitCode, 2) << r.err.substr(0, 200);
        EXPECT_TRUE(isOneLineError(r));
        // The search can match inside a longer run, so 70 is the least number of letters kept
        // before the ellipsis, not the exact number. The size limit below bounds the message from
        // the other side.
        EXPECT_NE(r.err.find(std::string(70, 'v') + "\u2026"), std::string::npos) << r.err.substr(0, 200);
        EXPECT_LT(r.err.size(), 300u);
    }
}

TEST_F(Tq46ColorOnTestPanel, InfoNamesThePanelAndKeepsThePanelsOutputOff) {
    auto text = tq46({"info"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // The fragment spans two lines, so it also fixes that Kind follows Panel directly with nothing
    // in between.
    EXPECT_NE(text.out.find("Panel: Test Panel\nKind: de.example.pde.test\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("  Quick Color: Vivid\n"), std::string::npos) << text.out;
    EXPECT_EQ(text.out.find("noise"), std::string::npos) << "the panel's own output reached stdout";

    auto json = tq46({"--json", "info"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    // The query works on d, the parsed output, and its result is compared as JSON text. Spacing
    // and the order of members in the expected string therefore count, and Python tuples come back
    // as arrays.
    EXPECT_EQ(jsonQuery(json.out, "[d['name'], d['kind'], d['supportedPPDOptionKeys'][0]]"),
              R"(["Test Panel", "de.example.pde.test", "QDImageHalftone"])");
    EXPECT_EQ(jsonQuery(json.out, "d['summary']"),
              R"([{"title": "Quick Color", "value": "Vivid"}, {"title": "Color as Grayscale", "value": "Off"}])");
}

TEST_F(Tq46ColorOnTestPanel, ShowListsBothPanesInTableOrder) {
    auto json = tq46({"show", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    EXPECT_EQ(jsonQuery(json.out, "[(p['name'], p['visible']) for p in d['panes']]"),
              R"([["Color Options", true], ["Advanced Color Options", false]])");
    EXPECT_EQ(jsonQuery(json.out, "[c['identifier'] for p in d['panes'] for c in p['controls']]"),
              R"(["QDQuickColor", "QDColorAsGray", "QDColorSeparation", "text_QuickColor", )"
              R"("GoToAdvancedOptionsButton", "QDImageHalftone", "QDTextHalftone", "tab_SwitchVew"])")
        << "tab contents are listed though only one tab is shown";
    // This is the control that RefusedSetSavesNothing tries to switch on. Its enabled value of
    // false is what the text form shows as greyed out and what makes set refuse it.
    EXPECT_EQ(jsonQuery(json.out, "d['panes'][0]['controls'][2]"),
              R"({"identifier": "QDColorSeparation", "tag": 3, "kind": "check box", "title": "Color Separation", )"
              R"("enabled": false, "checked": false})");
    EXPECT_EQ(jsonQuery(json.out, "[d['panes'][1]['controls'][2][k] for k in ('kind', 'items', 'selected')]"),
              R"(["tab view", ["Image", "Text"], 0])");

    auto text = tq46({"show"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("Color Options pane (visible)\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Advanced Color Options pane (hidden)\n"), std::string::npos) << text.out;
    // The asterisk marks the selected choice and the rest follow in menu order, so Vivid, Natural,
    // Office and Custom are positions 0 to 3. Those positions are what the settings file stores.
    EXPECT_NE(text.out.find("*Vivid | Natural | Office | Custom"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("[ ] \"Color Separation\"  (greyed out)"), std::string::npos) << text.out;
}

TEST_F(Tq46ColorOnTestPanel, SetByKeywordByTitleAndCheckStateThenSavesAndShows) {
    auto set = tq46({"set", "QDQuickColor=Office", "QDImageHalftone=Detail", "QDColorAsGray=on"});
    ASSERT_EQ(set.exitCode, 0) << set.err;
    EXPECT_NE(set.out.find("QDQuickColor: Vivid -> Office\n"), std::string::npos) << set.out;
    EXPECT_NE(set.out.find("QDColorAsGray: off -> on\n"), std::string::npos) << set.out;

    auto settingsJson = tq46({"--json", "settings"});
    ASSERT_EQ(settingsJson.exitCode, 0) << settingsJson.err;
    // Values are stored as positions and states: Office is the third choice of its menu, hence 2,
    // Detail gives 1 and a ticked box gives 1. Controls that the command did not name are saved
    // too, here as 0.
    EXPECT_EQ(jsonQuery(settingsJson.out, "d['settings']['TestPanel Values']"),
              R"({"QDColorAsGray": 1, "QDColorSeparation": 0, "QDImageHalftone": 1, "QDQuickColor": 2, )"
              R"("QDTextHalftone": 0})");

    // Each call is a new run of the program, so the old value Office can only come from the saved
    // file. Custom is the menu's title for the choice whose keyword is listed as _Custom in the
    // refusal below, and False is accepted for a check box just as on and off are.
    auto again = tq46({"--json", "set", "QDQuickColor=Custom", "QDColorAsGray=False"});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(jsonQuery(again.out, "d['changes']"),
              R"([{"name": "QDQuickColor", "from": "Office", "to": "Custom"}, )"
              R"({"name": "QDColorAsGray", "from": "on", "to": "off"}])")
        << "the second run restored what the first saved";
    auto summary = tq46({"summary"});
    EXPECT_EQ(summary.out, "Quick Color: Custom\nColor as Grayscale: Off\n") << summary.err;
}

// One refused set command. Status 1 is for a control that exists but is greyed out; status 2 is
// for a name or value that does not fit the panel.
struct RefusedSetCase {
    std::vector<std::string> args;
    int status;
    const char* mentions;
};

TEST_F(Tq46ColorOnTestPanel, RefusedSetSavesNothing) {
    // Natural is not the default, so a refused command that reset the store or wrote the Vivid of
    // a later row would change the bytes. The check that the file is not empty keeps the
    // comparison from passing on nothing.
    ASSERT_EQ(tq46({"set", "QDQuickColor=Natural"}).exitCode, 0);
    const std::string before = settingsBytes();
    ASSERT_FALSE(before.empty());
    // Two rows put a valid assignment before a bad one. They show that set is all or nothing: had
    // the first part been saved, the stored position would go from 1 for Natural to 0 for Vivid.
    const RefusedSetCase cases[] = {
        {{"set", "QDColorSeparation=on"}, 1, "QDColorSeparation is greyed out"},
        {{"set", "QDQuickColor=Vivid", "QDColorSeparation=on"}, 1, "greyed out"},
        {{"set", "QDNoSuch=1"}, 2, "no control named QDNoSuch"},
        {{"set", "QDQuickColor=vivid"}, 2, "'vivid' is no choice of QDQuickColor (choices: Vivid, Natural, Office, _Custom)"},
        {{"set", "QDQuickColor=Vivid", "QDQuickColor="}, 2, "'' is no choice"},
        {{"set", "QDColorAsGray=maybe"}, 2, "no state of check box QDColorAsGray"},
        {{"set", "GoToAdvancedOptionsButton=on"}, 2, "is a button, not a setting"},
        {{"set", "text_QuickColor=x"}, 2, "is a static text, not a setting"},
    };
    for (const auto& c : cases) {
        auto r = tq46(c.args);
        EXPECT_EQ(r.exitCode, c.status) << c.mentions << "\n" << r.err;
        EXPECT_TRUE(isOneLineError(r)) << c.mentions;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        EXPECT_EQ(settingsBytes(), before) << c.mentions;
    }
}

// One input option with a value that cannot be used. Leave contents null in rows with an absolute
// path, because the loop writes to whatever path results and would overwrite a file outside the
// work folder.
struct UnreadableInputCase {
    const char* option;
    const char* value;  // under the work folder unless absolute
    const char* contents;  // written to the file when not null
    const char* mentions;
};

TEST_F(Tq46ColorOnTestPanel, UnreadableInputIsExitTwoAndTheSettingsStayUntouched) {
    // A readable settings file with a key that none of the commands sets. Input errors must then
    // come from the PPD or the bundle, and even a harmless rewrite of the file would show up in
    // the byte comparison.
    const std::string good = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>kept</key>"
                             "<string>yes</string></dict></plist>";
    const UnreadableInputCase cases[] = {
        {"--ppd", "missing.ppd", nullptr, "No such file"},
        {"--ppd", "text.ppd", "no PPD here\n", "cannot read PPD"},
        {"--bundle", "Missing.plugin", nullptr, "no bundle at"},
        {"--bundle", TQ46_TEST_BUNDLES_DIR "/NoEntryPanel.plugin", nullptr, "no entry point PDEPrincipalClassCreate"},
        {"--bundle", TQ46_TEST_BUNDLES_DIR "/BrokenPanel.plugin", nullptr, "cannot load bundle"},
    };
    const std::vector<std::vector<std::string>> commands = {{"info"}, {"show"}, {"summary"}, {"set", "QDQuickColor=Office"}};
    for (const auto& command : commands) {
        for (const auto& c : cases) {
            // Written anew for each of the 20 runs, four commands by five rows, so one run that
            // damages the file cannot make the following ones fail.
            account->writeFile(settings, good);
            std::string value = c.value[0] == '/' ? c.value : work + "/" + c.value;
            if (c.contents) account->writeFile(value, c.contents);
            // The expected errors can only appear if this option takes effect in place of the
            // bundle and PPD given to the fixture.
            std::vector<std::string> args = {c.option, value};
            args.insert(args.end(), command.begin(), command.end());
            auto r = tq46(args);
            EXPECT_EQ(r.exitCode, 2) << command[0] << " " << c.option << " " << value;
            EXPECT_TRUE(isOneLineError(r));
            EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
            EXPECT_EQ(settingsBytes(), good);
        }
    }
}

TEST_F(Tq46ColorOnTestPanel, UnreadableSettingsFileIsExitTwoAndUntouched) {
    // The three cases are XML that breaks off, a well-formed property list whose root is an array
    // instead of a dictionary, and bytes that are no XML at all. They are passed as C strings, so
    // a new case must not contain a zero byte.
    const char* broken[] = {"<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>cut",
                            "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>", "\x01\x02\xff"};
    for (const char* bytes : broken) {
        account->writeFile(settings, bytes);
        // The first element spells out its type because the compiler cannot deduce the list's
        // element type from bare braces such as those around settings.
        for (std::vector<std::string> args : {std::vector<std::string>{"set", "QDQuickColor=Vivid"}, {"settings"}, {"show"}}) {
            auto r = tq46(args);
            EXPECT_EQ(r.exitCode, 2) << args[0];
            EXPECT_TRUE(isOneLineError(r));
            EXPECT_NE(r.err.find(settings), std::string::npos) << r.err;
            EXPECT_EQ(settingsBytes(), bytes);
        }
    }
}

TEST_F(Tq46ColorOnTestPanel, SettingsListsTheStoreForAPerson) {
    auto empty = tq46({"settings"});
    ASSERT_EQ(empty.exitCode, 0) << empty.err;
    // A missing file counts as an empty store, so only the heading appears and the exit code is 0,
    // unlike a file that exists but cannot be read.
    EXPECT_EQ(empty.out, "Print settings in " + settings + ":\n") << "no file yet: first use";
    ASSERT_EQ(tq46({"set", "QDTextHalftone=Smooth"}).exitCode, 0);
    auto text = tq46({"settings"});
    EXPECT_NE(text.out.find("  TestPanel Values:\n    QDColorAsGray: 0\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("  TestPanel Calls:\n    - panelView\n"), std::string::npos) << text.out;
}

TEST_F(Tq46ColorOnTestPanel, PrinterAndDeviceUriReachThePanel) {
    ASSERT_EQ(tq46({"--printer", "Office_3F", "--device-uri", "lpd://192.0.2.7/queue", "set", "QDQuickColor=Vivid"}).exitCode, 0);
    auto first = tq46({"--json", "settings"});
    EXPECT_EQ(jsonQuery(first.out, "d['settings']['TestPanel Printer']"), R"("Office_3F lpd://192.0.2.7/queue")");
    // The second run gives neither option. It must replace the recorded printer and address with
    // the defaults, not keep those of the first run.
    ASSERT_EQ(tq46({"set", "QDQuickColor=Vivid"}).exitCode, 0);
    auto defaults = tq46({"--json", "settings"});
    EXPECT_EQ(jsonQuery(defaults.out, "d['settings']['TestPanel Printer']"), R"("TQ46_2 none")");
}

TEST_F(Tq46ColorOnTestPanel, SettingsThatCannotBeWrittenKeepTheOldFile) {
    ASSERT_EQ(tq46({"set", "QDQuickColor=Office"}).exitCode, 0);
    const std::string before = settingsBytes();
    // Mode 0500 takes away write permission on the folder only; the settings file itself stays as
    // it was. A program that overwrote the file in place would succeed here and fail the test.
    // Root ignores these bits, so the test relies on the program running as an ordinary account.
    ASSERT_EQ(chmod(work.c_str(), 0500), 0);  // the folder no longer takes the replacement
    auto r = tq46({"set", "QDQuickColor=Vivid"});
    // Restored before the checks, since removing files from the folder later needs write
    // permission on it.
    chmod(work.c_str(), 0700);
    // The command line and its values are valid, so a failed save is exit 1, not the 2 used for
    // bad usage and unreadable input.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(isOneLineError(r));
    EXPECT_NE(r.err.find("cannot write print settings " + settings), std::string::npos) << r.err;
    EXPECT_EQ(settingsBytes(), before);
}
