// tq46-color discover through the built program on the product's bundle, run as throw-away accounts
// against a real snmpd on port 161 of loopback addresses: what the walk brings into the catalogue.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "cli_fixture.h"
#include "discovery/agent_tables.h"
#include "support/temp_folder.h"

namespace {

using testsupport::AgentCell;
using testsupport::SnmpAgent;

// The values come from macros set by the build. The one for the fixtures folder has to be a string
// literal, because the script's path is made by joining two adjacent literals.
const std::string kPanelBundle = TQ46_PANEL_BUNDLE;
const std::string kBundledPpd = TQ46_BUNDLED_PPD;
const std::string kCatalogueScript = TQ46_TEST_FIXTURES "/catalogue.py";
constexpr int kSnmpPort = 161;

// The fourth value of a row is the profile's class, and it decides which lists the profile joins.
// Classes 1 and 2 go to RGB, while class 3 goes to both SIM and DST, so these three rows turn into
// four catalogue entries.
const std::vector<DeviceRow> kThreeProfiles = {
    {1, 1, kLocationDisk, 1, "SRGB.ICC", "sRGB IEC61966-2.1"},
    {2, 2, kLocationCard, 3, "PRESS.ICC", "Press Coated"},
    {3, 3, kLocationDisk, 2, "ADOBE.ICC", "Adobe RGB (1998)"},
};

// List, file name, location and state of every entry listed by `discover --json`.
constexpr char kEntries[] =
    "[[k, e['fileName'], e['location'], e['state']] for k in ('RGB', 'SIM', 'DST') for e in d['lists'][k]]";

// A catalogue the user has worked with: shown and hidden printer profiles, hand entries; each
// entry is [state, file name, location, index on the device, class, profile name].
constexpr char kStoredCatalogue[] =
    R"({"RGB": [[4, "SRGB.ICC", 4, 1, 1, "sRGB"], [2, "ADOBE.ICC", 4, 3, 2, "Adobe"], [5, "HAND.ICC", 5, 501, 2, "By hand"]],)"
    R"( "SIM": [[2, "PRESS.ICC", 5, 2, 3, "Press"]],)"
    R"( "DST": [[4, "PRESS.ICC", 5, 2, 3, "Press"], [1, "OLD.ICC", 4, 7, 3, "Old"]]})";
// The entries of kStoredCatalogue in the shape kEntries prints, with the state moved to the end:
// [4, "SRGB.ICC", 4, 1, 1, "sRGB"] in RGB becomes ["RGB", "SRGB.ICC", 4, 4]. The two constants
// must be changed together.
constexpr char kStoredEntries[] =
    R"([["RGB", "SRGB.ICC", 4, 4], ["RGB", "ADOBE.ICC", 4, 2], ["RGB", "HAND.ICC", 5, 5], )"
    R"(["SIM", "PRESS.ICC", 5, 2], ["DST", "PRESS.ICC", 5, 4], ["DST", "OLD.ICC", 4, 1]])";

// True when UDP port `port` of `address` can be bound, that is, no agent already serves it.
bool udpPortFree(const std::string& address, int port) {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    // A socket that cannot be made counts as a port that is not free, so the caller skips its test
    // instead of failing it.
    if (fd < 0) return false;
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, address.c_str(), &where.sin_addr);
    // The bind is the whole check, since nothing is sent. Any refusal gives false, whether the
    // port is in use or the process may not bind a port below 1024.
    const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0;
    // The probe has to let go of the port before the function returns, or the snmpd started next
    // on the same address could not bind it.
    close(fd);
    return bound;
}

// A device URI for which discover must not query the network. The reason is printed with each
// failed check, so the failing row can be told from the others.
struct NoWalkCase {
    const char* uri;
    const char* why;
};

// A catalogue document whose lists hold the named fields, each an empty dictionary.
std::string catalogueXml(const std::vector<std::pair<const char*, std::vector<const char*>>>& lists) {
    // The result is well-formed down to the lists, so a test can leave out one list or one field
    // and know that this gap is what the program complains about. With {"SIM", five}, for
    // instance, the SIM dictionary has iNum 0 and five empty field dictionaries, but no
    // ProfileName.
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [list, fields] : lists) {
        xml += std::string("<key>") + list + "</key><dict><key>iNum</key><integer>0</integer>";
        for (const char* field : fields) xml += std::string("<key>") + field + "</key><dict/>";
        xml += "</dict>\n";
    }
    return xml + "</dict>\n</plist>\n";
}

// One catalogue file that discover must refuse. The bytes and the mode are what is put on disk,
// and the last field is the text expected in the error message straight after the catalogue's path
// and a space.
struct UnreadableCatalogueCase {
    const char* why;
    std::string bytes;
    mode_t mode;
    const char* mentions;
};

// Tests of this fixture start a printer or make sure that an address is silent, run discover as
// the account, and then compare its output with the catalogue file in that account's home.
class Tq46ColorDiscover : public Tq46ColorTest {
protected:
    Tq46ColorDiscover() : Tq46ColorTest(kPanelBundle, kBundledPpd) {}

    void SetUp() override {
        Tq46ColorTest::SetUp();
        // A skip or a fatal failure in the base class only ends the base's own SetUp, so it has to
        // be looked for here before the account is used.
        if (IsSkipped() || HasFatalFailure()) return;
        requireReach(kCatalogueScript);
        const std::string preferences = account->home() + "/Library/Preferences/";
        catalogue = preferences + TQ46_MAKER_PREFIX ".printers.TQ46-2PS.profile.plist";
        backup = preferences + TQ46_MAKER_PREFIX ".printers.TQ46-2PS.profile.prev.plist";
    }

    // Skips the test unless port 161 of `address` is free for the test's printer (or its silence).
    void requirePortFree(const std::string& address) {
        // GTEST_SKIP returns from this helper alone. The calling test goes on running, which is
        // why callers look at IsSkipped() straight afterwards.
        if (!udpPortFree(address, kSnmpPort))
            GTEST_SKIP() << "UDP port 161 of " << address << " is taken by another agent";
    }

    // Starts the printer: snmpd on port 161 of `address` serving `cells` to `community`.
    void startPrinter(const std::string& address, const std::vector<AgentCell>& cells,
                      const std::string& community = "public") {
        requirePortFree(address);
        // The skip raised by requirePortFree does not leave this function by itself, and without
        // this return snmpd would be started on a port that is in use.
        if (IsSkipped()) return;
        SnmpAgent::Options options;
        options.address = address;
        options.port = kSnmpPort;
        options.community = community;
        std::string error;
        // The agent is kept in the fixture and not in a local variable, so it outlives this call
        // and goes on answering for the rest of the test.
        printer = SnmpAgent::start(cells, options, &error);
        // A failed ASSERT leaves only this helper. Callers therefore wrap the call in
        // ASSERT_NO_FATAL_FAILURE, and check IsSkipped() as well, because a skip is no fatal
        // failure.
        ASSERT_TRUE(printer) << error;
    }

    // Runs the catalogue script as the account: "write JSON" or "mark LIST FILE STATE".
    void editCatalogue(const std::vector<std::string>& command) {
        // The catalogue's path goes in after the subcommand, so {"mark", "RGB", "ADOBE.ICC", "4"}
        // runs the script with mark, the path, RGB, ADOBE.ICC and 4. The command must hold at
        // least its first word.
        std::vector<std::string> args = {kCatalogueScript, command[0], catalogue};
        args.insert(args.end(), command.begin() + 1, command.end());
        auto r = account->run("/usr/bin/python3", args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }

    // The result is the JSON form of the command. Tests that check the text form call tq46
    // themselves without --json.
    testsupport::RunResult discover(const std::string& uri, const std::vector<std::string>& environment = {}) {
        return tq46({"--json", "--device-uri", uri, "discover"}, environment);
    }

    // Both paths are set in SetUp, because they depend on the home of the account made for the
    // test.
    std::string catalogue;
    std::string backup;
    std::unique_ptr<SnmpAgent> printer;
};

}  // namespace

// Follows one catalogue through three runs: the first walk creates it, two entries are then marked
// as shown, show reads the marks, and a second walk must leave them in place. The steps build on
// each other and cannot be reordered.
TEST_F(Tq46ColorDiscover, ListsThePrintersProfilesAndShowOffersOnlyTheMarkedOnes) {
    ASSERT_NO_FATAL_FAILURE(startPrinter("127.0.0.2", profileTableCells(kThreeProfiles)));
    if (IsSkipped()) return;
    const std::string uri = "lpd://127.0.0.2/queue";

    // $HOME pointing elsewhere: the catalogue is the one of the account's home in the user database.
    std::vector<std::string> args = {"HOME=" + work, kProgram};
    // The program is started through env so that HOME can be replaced, which bypasses the tq46
    // helper. The options that go with the fixture are therefore added by hand.
    for (const auto& arg : withFixtureOptions({"--json", "--device-uri", uri, "discover"})) args.push_back(arg);
    auto found = account->run("/usr/bin/env", args);
    ASSERT_EQ(found.exitCode, 0) << found.err;
    EXPECT_EQ(found.err, "");
    EXPECT_EQ(jsonQuery(found.out, "[d['deviceUri'], d['catalogue']]"), R"([")" + uri + R"(", ")" + catalogue + R"("])");
    // Result 0 stands for a printer that answered. The test with a silent printer expects 1 in the
    // same place.
    EXPECT_EQ(jsonQuery(found.out, "d['walk']"), R"({"result": 0, "written": true, "reason": ""})");
    EXPECT_EQ(jsonQuery(found.out, kEntries),
              R"([["RGB", "SRGB.ICC", 4, 2], ["RGB", "ADOBE.ICC", 4, 2], ["SIM", "PRESS.ICC", 5, 2], ["DST", "PRESS.ICC", 5, 2]])")
        << "new profiles come in hidden; a class-3 profile goes into the simulation and destination lists";
    EXPECT_EQ(jsonQuery(found.out, "d['lists']['SIM'][0]"),
              R"({"fileName": "PRESS.ICC", "profileName": "Press Coated", "location": 5, "class": 3, "state": 2, "shown": false})");

    // State 4 is a printer profile that is shown, and 2 is one that is hidden. PRESS.ICC is marked
    // in DST only and stays at 2 in SIM, which shows that the two entries of one profile are kept
    // apart.
    ASSERT_NO_FATAL_FAILURE(editCatalogue({"mark", "RGB", "ADOBE.ICC", "4"}));
    ASSERT_NO_FATAL_FAILURE(editCatalogue({"mark", "DST", "PRESS.ICC", "4"}));
    auto shown = tq46({"--json", "--device-uri", uri, "show"});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    // A set is used because the same profile is offered by several menus. The text ".ICC(" picks
    // out the items made from catalogue entries among the other menu items.
    EXPECT_EQ(jsonQuery(shown.out, "sorted({i for p in d['panes'] for c in p['controls'] for i in c.get('items', []) if '.ICC(' in i})"),
              R"(["ADOBE.ICC(Adobe RGB (1998))Disk", "PRESS.ICC(Press Coated)Card"])");
    // Controls without a catalogue item are left out of the result, so a simulation menu that
    // offered PRESS.ICC would appear as an extra key and fail the comparison.
    EXPECT_EQ(jsonQuery(shown.out, "{c['identifier']: [i.split('(')[0] for i in c['items'] if '.ICC(' in i] "
                                   "for p in d['panes'] for c in p['controls'] if any('.ICC(' in i for i in c.get('items', []))}"),
              R"({"QDImageRGBSource": ["ADOBE.ICC"], "QDImageDestinationProfile": ["PRESS.ICC"], )"
              R"("QDTextRGBSource": ["ADOBE.ICC"], "QDTextDestinationProfile": ["PRESS.ICC"], )"
              R"("QDGraphicsRGBSource": ["ADOBE.ICC"], "QDGraphicsDestinationProfile": ["PRESS.ICC"]})")
        << "each menu offers the shown profiles of its own list; the simulation menu none";

    // This run walks the printer again. Had the merge treated its rows as new, the marked entries
    // would be back at state 2.
    auto text = tq46({"--device-uri", uri, "discover"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(text.out, "Device URI " + uri + "\nProfile catalogue " + catalogue + ":\n"
                        "RGB source profiles (2)\n"
                        "  SRGB.ICC on disk: \"sRGB IEC61966-2.1\", class 1, state 2 (on the printer, hidden)\n"
                        "  ADOBE.ICC on disk: \"Adobe RGB (1998)\", class 2, state 4 (on the printer, shown)\n"
                        "Simulation profiles (1)\n"
                        "  PRESS.ICC on card: \"Press Coated\", class 3, state 2 (on the printer, hidden)\n"
                        "Destination profiles (1)\n"
                        "  PRESS.ICC on card: \"Press Coated\", class 3, state 4 (on the printer, shown)\n")
        << "the walk confirms the marked profiles and keeps them shown";
}

TEST_F(Tq46ColorDiscover, CommunityComesFromTheEnvironmentAndIsNeverShown) {
    const std::string secret = "pr1nt-r3ad-s3cret";
    ASSERT_NO_FATAL_FAILURE(startPrinter("127.0.0.4", profileTableCells(kThreeProfiles), secret));
    if (IsSkipped()) return;
    const std::string uri = "lpd://127.0.0.4/queue";

    // An unanswered community looks like a silent printer, so the command still succeeds and the
    // lists are empty. Running this first also shows that the later entries come from the second
    // walk.
    auto refused = discover(uri);
    ASSERT_EQ(refused.exitCode, 0) << refused.err;
    EXPECT_EQ(jsonQuery(refused.out, kEntries), "[]") << "the default community gets no answer";
    auto answered = discover(uri, {"TQ46_SNMP_COMMUNITY=" + secret});
    ASSERT_EQ(answered.exitCode, 0) << answered.err;
    EXPECT_EQ(jsonQuery(answered.out, "len(d['lists']['RGB'])"), "2");

    // The string is looked for in the output of both runs, in the error output and in both files
    // on disk, since a leak could reach any of them.
    for (const auto& text : {refused.out, refused.err, answered.out, answered.err, TempFolder::read(catalogue),
                             TempFolder::read(backup)})
        EXPECT_EQ(text.find(secret), std::string::npos) << text;
}

TEST_F(Tq46ColorDiscover, PrintersOwnValuesStayOffStandardOutput) {
    // A printer with an empty table that answers for the table's root itself: the walk then asks
    // for the root and the SNMP library prints its value on the process's standard output.
    const AgentCell root = {".1.3.6.1.4.1.52731.1.1.1.1.6.13.1.1", "octet_str", "printed-by-the-walk"};
    ASSERT_NO_FATAL_FAILURE(startPrinter("127.0.0.5", {root}));
    if (IsSkipped()) return;
    // Both output forms are tried, because a stray line would spoil the JSON document as much as
    // the text.
    for (bool json : {true, false}) {
        std::vector<std::string> args = {"--device-uri", "lpd://127.0.0.5/", "discover"};
        if (json) args.insert(args.begin(), "--json");
        auto r = tq46(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out.find("printed-by-the-walk"), std::string::npos) << r.out;
        EXPECT_EQ(r.err, "");
        if (json) EXPECT_EQ(jsonQuery(r.out, kEntries), "[]");
        else EXPECT_EQ(r.out.rfind("Device URI lpd://127.0.0.5/\n", 0), 0u) << r.out;
    }
}

TEST_F(Tq46ColorDiscover, OtherSchemesRunNoWalkAndLeaveTheCatalogueAsItWas) {
    requirePortFree("127.0.0.3");
    if (IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(editCatalogue({"write", kStoredCatalogue}));
    // The exact bytes are kept, so that a rewrite with the same entries but another layout is
    // noticed too.
    const std::string before = TempFolder::read(catalogue);
    // Hosts are 127.0.0.3, where nothing answers: a walk would drop the hidden printer profiles.
    const NoWalkCase cases[] = {
        {"usb://Example/TQ46-2?serial=4711", "USB printers are never queried"},
        {"pap://Zone/TQ46-2", "AppleTalk printers are never queried"},
        {"ipp://127.0.0.3/ipp/print", "IPP is not among the walked schemes"},
        {"socket://127.0.0.3:9100", "a raw socket queue is not walked"},
        {"LPD://127.0.0.3/queue", "schemes are compared case-sensitively"},
        {"lpd:///queue", "an LPD URI without a host"},
    };
    for (const auto& c : cases) {
        auto r = discover(c.uri);
        ASSERT_EQ(r.exitCode, 0) << c.why << ": " << r.err;
        EXPECT_EQ(r.err, "") << c.why;
        EXPECT_EQ(jsonQuery(r.out, kEntries), kStoredEntries) << c.why;
        // A null walk is what tells "no walk was run" from a walk without an answer, which reports
        // an object with result 1.
        EXPECT_EQ(jsonQuery(r.out, "d['walk']"), "null") << c.why;
        EXPECT_EQ(TempFolder::read(catalogue), before) << c.why;
    }
}

// In the stored catalogue the entries with state 4 become 6, HAND.ICC keeps 5, and those with
// states 1 and 2 disappear. Six entries shrink to three, and SIM ends up empty.
TEST_F(Tq46ColorDiscover, SilentPrinterKeepsShownProfilesAndDropsHiddenOnes) {
    requirePortFree("127.0.0.3");
    if (IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(editCatalogue({"write", kStoredCatalogue}));
    auto r = discover("lpd://127.0.0.3/");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // A printer that does not answer is a notice on the error output and no failure, so the exit
    // status stays 0.
    EXPECT_EQ(r.err, "tq46-color: the printer at lpd://127.0.0.3/ did not answer; its profiles were not read\n");
    EXPECT_EQ(jsonQuery(r.out, kEntries), R"([["RGB", "SRGB.ICC", 4, 6], ["RGB", "HAND.ICC", 5, 5], ["DST", "PRESS.ICC", 5, 6]])")
        << "shown printer profiles become hand-managed, hidden ones go, hand entries stay";
    EXPECT_EQ(jsonQuery(r.out, "d['walk']"), R"({"result": 1, "written": true, "reason": ""})");
    // The second run meets the catalogue the first one wrote. PRESS.ICC now has state 6 and must
    // survive another silent walk, hence the one destination profile.
    auto text = tq46({"--device-uri", "lpd://127.0.0.3/", "discover"});
    EXPECT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(text.err, r.err);
    EXPECT_NE(text.out.find("Destination profiles (1)\n"), std::string::npos) << text.out;
}

struct UnwrittenCatalogueCase {
    const char* uri;
    const char* why;
};

TEST_F(Tq46ColorDiscover, WalkWhoseMergeCannotWriteTheCatalogueFailsInOneLine) {
    ASSERT_NO_FATAL_FAILURE(startPrinter("127.0.0.6", profileTableCells(kThreeProfiles)));
    if (IsSkipped()) return;
    requirePortFree("127.0.0.3");
    // The port check for the silent address can skip as well, so the flag is looked at a second
    // time.
    if (IsSkipped()) return;
    account->makeFolder("Library");
    const std::string preferences = account->makeFolder("Library/Preferences");
    // Mode 0500 still lets the owner list and enter the folder but not create files in it, so the
    // missing catalogue can be looked up while writing it fails.
    ASSERT_EQ(chmod(preferences.c_str(), 0500), 0);  // the catalogue's folder takes no file
    const UnwrittenCatalogueCase cases[] = {
        {"lpd://127.0.0.6/queue", "a printer that answered"},
        {"lpd://127.0.0.3/queue", "a printer that did not answer: the merge still could not write"},
    };
    for (const auto& c : cases) {
        auto text = tq46({"--device-uri", c.uri, "discover"});
        // Status 1 is for a catalogue that could not be written. One that cannot be read gives 2,
        // as a later test checks.
        EXPECT_EQ(text.exitCode, 1) << c.why;
        EXPECT_TRUE(isOneLineError(text)) << c.why;
        EXPECT_NE(text.err.find("the profile catalogue " + catalogue + " was not updated: "), std::string::npos) << text.err;

        auto json = discover(c.uri);
        EXPECT_EQ(json.exitCode, 1) << c.why;
        EXPECT_EQ(json.err, text.err) << c.why;
        // RGB is empty because no catalogue existed before and none could be made. The profiles
        // just read from the printer must not be listed as if they had been stored.
        EXPECT_EQ(jsonQuery(json.out, "[d['walk']['written'], d['walk']['reason'] != '', d['lists']['RGB']]"),
                  "[false, true, []]") << c.why << ": the document still says what stands";
    }
    EXPECT_FALSE(std::filesystem::exists(catalogue));
    EXPECT_FALSE(std::filesystem::exists(backup));

    // A backup that cannot be taken alone is no failure: the catalogue itself was updated.
    ASSERT_EQ(chmod(preferences.c_str(), 0700), 0);
    ASSERT_NO_FATAL_FAILURE(editCatalogue({"write", kStoredCatalogue}));
    // A folder under the backup's name stands in the way of a file there, while the catalogue
    // beside it can still be replaced.
    account->makeFolder("Library/Preferences/" + std::filesystem::path(backup).filename().string());
    auto noBackup = discover("lpd://127.0.0.6/queue");
    EXPECT_EQ(noBackup.exitCode, 0) << noBackup.err;
    EXPECT_EQ(noBackup.err, "");
    // The three are SRGB.ICC and ADOBE.ICC, which the printer still has, and HAND.ICC, which a
    // walk leaves alone.
    EXPECT_EQ(jsonQuery(noBackup.out, "[d['walk']['written'], len(d['lists']['RGB'])]"), "[true, 3]");
}

TEST_F(Tq46ColorDiscover, MissingCatalogueListsNothingAndAnUnreadableOneIsExitTwo) {
    // A USB printer is not walked, so the results depend on the catalogue file alone.
    const std::string usb = "usb://Example/TQ46-2";
    auto none = discover(usb);
    ASSERT_EQ(none.exitCode, 0) << none.err;
    EXPECT_EQ(jsonQuery(none.out, "d['lists']"), R"({"RGB": [], "SIM": [], "DST": []})");
    auto noneText = tq46({"--device-uri", usb, "discover"});
    EXPECT_NE(noneText.out.find("Profile catalogue " + catalogue + " (none yet):\nRGB source profiles (0)\n"),
              std::string::npos) << noneText.out;

    const std::vector<const char*> six = {"IndexOnDevice", "InMenu", "ProfileClass", "Location", "FileName", "ProfileName"};
    // ProfileName has to stay last in the list above, since the shortened copy drops the last
    // field and the expected message names it.
    const std::vector<const char*> five(six.begin(), six.end() - 1);
    const std::string whole = catalogueXml({{"RGB", six}, {"SIM", six}, {"DST", six}});
    // Each row has one defect. The last uses the complete document with mode 0200, so the missing
    // read permission is the sole reason to refuse it.
    const UnreadableCatalogueCase cases[] = {
        {"not XML", "\x01\x02 no property list", 0600, "is no property list"},
        {"an array", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>", 0600, "holds no dictionary"},
        {"no DST list", catalogueXml({{"RGB", six}, {"SIM", six}}), 0600, "has no DST list"},
        {"SIM without names", catalogueXml({{"RGB", six}, {"SIM", five}, {"DST", six}}), 0600,
         "has no ProfileName field in its SIM list"},
        {"no read permission", whole, 0200, "cannot be read: Permission denied"},
    };
    account->makeFolder("Library");
    account->makeFolder("Library/Preferences");
    for (const auto& c : cases) {
        account->writeFile(catalogue, c.bytes, c.mode);
        auto r = discover(usb);
        EXPECT_EQ(r.exitCode, 2) << c.why;
        EXPECT_TRUE(isOneLineError(r)) << c.why;
        EXPECT_NE(r.err.find("catalogue " + catalogue + " " + c.mentions), std::string::npos) << r.err;
        // A catalogue that cannot be understood may still matter to the user, so the refusal must
        // leave its bytes as they were.
        EXPECT_EQ(TempFolder::read(catalogue), c.bytes) << c.why;
    }
}

// A catalogue as raw XML text whose RGB list holds shown disk profiles with the given file and
// profile names, taken byte for byte; the other lists are empty.
std::string shownRgbCatalogueXml(const std::vector<std::pair<std::string, std::string>>& names) {
    // Builds the key of one slot from the field and a four-digit number, so slot 0 of InMenu is
    // InMenu0000. The longest result here, for ProfileName, is 26 characters and fits the buffer.
    auto slotKey = [](const char* field, std::size_t slot) {
        char key[64];
        std::snprintf(key, sizeof key, "<key>%s%04zu</key>", field, slot);
        return std::string(key);
    };
    std::string inMenu, location, fileName, profileName;
    for (std::size_t slot = 0; slot < names.size(); ++slot) {
        // State 6 is a shown profile that is managed by hand, the state a silent walk gives to a
        // shown printer profile. It puts the entries into the menus without any printer.
        inMenu += slotKey("InMenu", slot) + "<integer>6</integer>";
        location += slotKey("Location", slot) + "<integer>4</integer>";
        // The names go in without XML escaping, which keeps odd bytes intact. A name with an
        // ampersand or a less-than sign would be read as markup.
        fileName += slotKey("FileName", slot) + "<string>" + names[slot].first + "</string>";
        profileName += slotKey("ProfileName", slot) + "<string>" + names[slot].second + "</string>";
    }
    // iNum must equal the number of slots written. IndexOnDevice and ProfileClass are present but
    // empty, because the tests using this need only the names, the location and the state.
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                      "<key>RGB</key><dict><key>iNum</key><integer>" + std::to_string(names.size()) +
                      "</integer><key>IndexOnDevice</key><dict/><key>ProfileClass</key><dict/>"
                      "<key>InMenu</key><dict>" + inMenu + "</dict><key>Location</key><dict>" + location +
                      "</dict><key>FileName</key><dict>" + fileName + "</dict><key>ProfileName</key><dict>" +
                      profileName + "</dict></dict>\n";
    for (const char* list : {"SIM", "DST"}) {
        xml += std::string("<key>") + list + "</key><dict><key>iNum</key><integer>0</integer>";
        for (const char* field : {"IndexOnDevice", "InMenu", "ProfileClass", "Location", "FileName", "ProfileName"})
            xml += std::string("<key>") + field + "</key><dict/>";
        xml += "</dict>\n";
    }
    return xml + "</dict>\n</plist>\n";
}

TEST_F(Tq46ColorDiscover, DiscoverListsTheNamesTheMenusShow) {
    const std::string forty(40, 'N');
    // The byte E9 is an accented letter in Latin-1. In UTF-8 it opens a three-byte sequence, and
    // with nothing after it the name is invalid.
    const std::string xml = shownRgbCatalogueXml({{"LONG.ICC", forty}, {"CAFE.ICC", "Caf\xe9"}});
    account->makeFolder("Library");
    account->makeFolder("Library/Preferences");
    account->writeFile(catalogue, xml);

    const std::string usb = "usb://Example/TQ46-2";
    auto listed = discover(usb);
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_EQ(jsonQuery(listed.out, "[e['profileName'] for e in d['lists']['RGB']]"),
              "[\"" + forty.substr(0, 31) + "\", \"\"]")
        << "a name over 31 bytes is cut and one that is no UTF-8 is empty, as the store reads them";
    auto shown = tq46({"--json", "--device-uri", usb, "show"});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    // The same two names must come out of the menus: 31 of the 40 letters for LONG.ICC, and
    // nothing between the parentheses for CAFE.ICC.
    EXPECT_EQ(jsonQuery(shown.out, "sorted({i for p in d['panes'] for c in p['controls'] for i in c.get('items', []) "
                                   "if '.ICC(' in i})"),
              "[\"CAFE.ICC()Disk\", \"LONG.ICC(" + forty.substr(0, 31) + ")Disk\"]");

    // A plain file where ~/Library belongs: no catalogue, for the panel and for discover alike.
    ASSERT_EQ(account->run("/bin/rm", {"-rf", account->home() + "/Library"}).exitCode, 0);
    // Looking up a path below a plain file fails with another error than a missing file does, and
    // both have to count as having no catalogue yet.
    account->writeFile(account->home() + "/Library", "not a folder");
    auto none = discover(usb);
    ASSERT_EQ(none.exitCode, 0) << none.err;
    EXPECT_EQ(jsonQuery(none.out, "d['lists']"), R"({"RGB": [], "SIM": [], "DST": []})");
    EXPECT_EQ(tq46({"--device-uri", usb, "show"}).exitCode, 0);
}
