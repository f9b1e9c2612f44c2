// tq46-color's parts in process: the settings file's default place, text made safe for a terminal,
// JSON strings, the controls found in a view tree, and the catalogue as discover lists it.
#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "catalogue_listing.h"
#include "command_line.h"
#include "controls.h"
#include "host_session.h"
#include "output.h"
#include "profiles/catalogue_path.h"
#include "support/temp_folder.h"
#include "support/view_building.h"
#include "toolkit/box.h"
#include "toolkit/button.h"
#include "toolkit/popup_button.h"
#include "toolkit/tab_view.h"
#include "toolkit/text_field.h"
#include "toolkit/text_label.h"

// Calls the parts of the command-line program directly and checks their results without starting
// the program. Several tests are tables of input, expected result and reason, run by a loop that
// prints the reason when a case fails. The session and catalogue tests work in temporary folders,
// and the catalogue tests also point the store at such a folder and clear that setting afterwards.
// The pane test builds a view tree by hand, lists it with listPanes and looks controls up in that
// list with findControl.
struct SettingsPathCase {
    const char* xdgConfigHome;
    const char* expected;
    const char* why;
};
// A null pointer stands for an unset variable, as getenv reports it, and must not be read as text.
// Unset, empty and relative values fall back to .config under the home folder; an absolute value
// replaces that folder entirely.
constexpr SettingsPathCase kSettingsPaths[] = {
    {nullptr, "/home/u/.config/tq46-color/print-settings.plist", "unset"},
    {"", "/home/u/.config/tq46-color/print-settings.plist", "empty"},
    {"relative/dir", "/home/u/.config/tq46-color/print-settings.plist", "relative paths are ignored"},
    {"/xdg", "/xdg/tq46-color/print-settings.plist", "absolute"},
};

TEST(DefaultSettingsPath, FollowsTheUsersConfigurationFolder) {
    for (const auto& c : kSettingsPaths) EXPECT_EQ(cli::defaultSettingsPath(c.xdgConfigHome, "/home/u"), c.expected) << c.why;
}

// `args` leaves out the program name, which the test puts in front. `message` is the whole text of
// the failure, not a part of it.
struct RefusedOptionCase {
    std::vector<std::string> args;
    const char* message;
};

// The message names the option a person typed, on one line, wherever getopt_long found it.
TEST(ParseCommandLine, RefusedOptionsAreNamedOnOneLine) {
    // In "-jx" the letters are read from the left, so -j is reported and x is never reached. For
    // "--co\nlour=a\nb" the value after the equals sign is left out and the line break in the name
    // becomes a question mark, which keeps the message on one line. An empty value, as in
    // "--ppd=", counts as a missing one.
    const RefusedOptionCase cases[] = {
        {{"--colour", "show"}, "unknown option --colour"},
        {{"-x", "show"}, "unknown option -x"},
        {{"show", "-jx"}, "unknown option -j"},
        {{"--json=yes", "show"}, "--json takes no value"},
        {{"--co\nlour=a\nb", "show"}, "unknown option --co?lour"},
        {{"show", "--ppd"}, "--ppd needs a value"},
        {{"--ppd=", "show"}, "--ppd needs a value"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words = {"tq46-color"};
        words.insert(words.end(), c.args.begin(), c.args.end());
        // The pointers refer to the characters held in `words`, so `words` must be complete before
        // they are taken and must outlive the call. They are not const because getopt_long may
        // reorder them.
        std::vector<char*> argv;
        for (auto& word : words) argv.push_back(word.data());
        // The argument list ends with a null pointer as in main; it is not part of the count,
        // which is taken from `words`.
        argv.push_back(nullptr);
        try {
            // getopt_long keeps its position in global variables. The cases run in one process, so
            // parsing must start afresh on each call or a later case would begin in the middle of
            // its words.
            cli::parseCommandLine(static_cast<int>(words.size()), argv.data());
            ADD_FAILURE() << c.message << ": accepted";
        } catch (const cli::CommandFailure& failure) {
            EXPECT_EQ(failure.status(), cli::kExitUsage) << c.message;
            EXPECT_STREQ(failure.what(), c.message);
        }
    }
}

TEST(HostSession, SettingsInTheDefaultPlaceGetPrivateFolders) {
    TempFolder home;
    cli::Options options;
    options.ppd = std::string(TQ46_SOURCE_DIR) + "/tests/printing/fixtures/mini.ppd";
    // The folder "user" does not exist yet, so saving has to create three levels: user, .config
    // and tq46-color.
    options.settings = cli::defaultSettingsPath(nullptr, home.path("user"));
    options.settingsIsDefault = true;
    cli::HostSession session(options);  // no panel is loaded: nothing reads a catalogue
    session.writeSettings();
    for (const char* folder : {"user", "user/.config", "user/.config/tq46-color"}) {
        struct stat info {};
        ASSERT_EQ(stat(home.path(folder).c_str(), &info), 0) << folder;
        // The mask keeps only the permission bits. Folders made with the usual 0777 under a umask
        // of 022 would show 0755 here and fail.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(options.settings));
}

TEST(HostSession, UnreadableInputNamesItself) {
    TempFolder folder;
    cli::Options options;
    options.ppd = folder.path("missing.ppd");
    options.settings = folder.path("print-settings.plist");
    try {
        // The PPD is read while the session is constructed, so the failure is expected here,
        // before any call that saves settings.
        cli::HostSession session(options);
        ADD_FAILURE() << "a missing PPD opened";
    } catch (const cli::CommandFailure& failure) {
        EXPECT_EQ(failure.status(), cli::kExitUsage);
        EXPECT_NE(std::string(failure.what()).find(options.ppd), std::string::npos) << failure.what();
    }
    EXPECT_FALSE(std::filesystem::exists(options.settings)) << "nothing written";
}

struct PrintableCase {
    std::string_view text;
    std::string_view expected;
    const char* why;
};
// Broken input gives one question mark per byte: the two bytes of a cut character become two, the
// three of a surrogate three. The C1 control is a valid two-byte character and gives one. Its
// literal is split because the hex escape would otherwise take in the digits of "31m", and the NUL
// case passes its length because the text would otherwise end at the NUL.
const PrintableCase kPrintable[] = {
    {"Quick Color", "Quick Color", "plain"},
    {"\xe6\x96\x87\xe5\xad\x97", "\xe6\x96\x87\xe5\xad\x97", "UTF-8 kept"},
    {"a\x1b[2Jb", "a?[2Jb", "escape character"},
    {"a\nb\tc", "a?b?c", "line breaks and tabs"},
    {"\xc2\x9b" "31m", "?31m", "C1 control"},
    {"\xff\xfe", "??", "no UTF-8"},
    {"\xe6\x96", "??", "cut character"},
    {"\xc0\xaf", "??", "over-long encoding"},
    {"\xed\xa0\x80", "???", "surrogate"},
    {std::string_view("a\0b", 3), "a?b", "NUL"},
};

TEST(Printable, ControlsAndBrokenUtf8BecomeQuestionMarks) {
    for (const auto& c : kPrintable) EXPECT_EQ(cli::printable(c.text), c.expected) << c.why;
}

struct QuotableCase {
    std::string text;
    std::string expected;
    const char* why;
};

TEST(Quotable, CutsLongTextOnACharacterBoundary) {
    const std::string eighty(80, 'a');
    // The limit is 80 characters, and the ellipsis is added on top. With 79 letters and two
    // accented ones there are 81 characters: the first accented letter is the 80th and stays, the
    // second gives way to the ellipsis. The emoji is also the 80th character, although its four
    // bytes bring the text to 83.
    const QuotableCase cases[] = {
        {"Vivid", "Vivid", "short text stays whole"},
        {eighty, eighty, "80 characters stay whole"},
        {std::string(120 * 1024, 'x'), std::string(80, 'x') + "\u2026", "a 120 KB value is cut"},
        {std::string(79, 'a') + "\u00e9\u00e9", std::string(79, 'a') + "\u00e9\u2026", "a two-byte character is kept whole"},
        {std::string(79, 'a') + "\U0001F600b", std::string(79, 'a') + "\U0001F600\u2026", "characters, not bytes, are counted"},
        {"a\x1b[2Jb\xff", "a?[2Jb?", "controls and broken UTF-8 are made printable first"},
    };
    for (const auto& c : cases) EXPECT_EQ(cli::quotable(c.text), c.expected) << c.why;
}

TEST(JsonWriter, StringsAreEscapedAndValidUtf8) {
    std::ostringstream out;
    {
        // The writer goes out of scope before the text is compared, so whatever it still writes
        // when destroyed is included.
        cli::JsonWriter json(out);
        json.beginObject().field("a\"b", std::string_view("q\\\n\x01\xff\xe6\x96\x87")).key("e").beginArray().endArray();
        json.key("n").stringArray({}).endObject();
    }
    EXPECT_EQ(out.str(), "{\n  \"a\\\"b\": \"q\\\\\\u000a\\u0001\xef\xbf\xbd\xe6\x96\x87\",\n  \"e\": [],\n  \"n\": []\n}\n");
}

TEST(JsonWriter, PropertyListTree) {
    auto queue = plist::Dictionary::create();
    queue->set("QDColorAsGray", "True");
    auto root = plist::Dictionary::create();
    root->set("TQ46-2", queue);
    root->set("copies", 2);
    // JSON has no type for raw data, so it is written as Base64: the two bytes 0x61 0x62 become
    // "YWI=". The boolean stays a JSON true, while the text "True" above stays a string.
    root->set("list", plist::makeArray({true, plist::Data{{0x61, 0x62}}}));
    std::ostringstream out;
    cli::JsonWriter(out).tree(plist::Value(root));
    EXPECT_EQ(out.str(), "{\n  \"TQ46-2\": {\n    \"QDColorAsGray\": \"True\"\n  },\n  \"copies\": 2,\n"
                         "  \"list\": [\n    true,\n    \"YWI=\"\n  ]\n}\n");
}

using testsupport::addTabs;
using testsupport::addView;

// Identifier, tag and visibility of every control of `pane`, one "identifier@tag" each.
std::vector<std::string> controlsOf(const cli::PaneInfo& pane) {
    std::vector<std::string> found;
    for (const auto& c : pane.controls) found.push_back(c.identifier + "@" + std::to_string(c.tag));
    return found;
}

TEST(ListPanes, EveryIdentifiedControlUnderThePaneItLiesInInTagOrder) {
    auto root = std::make_shared<tk::View>();
    auto container = addView<tk::View>(*root, "", 0);
    auto color = addView<tk::View>(*container, "ColorOptions", 0);
    auto advanced = addView<tk::View>(*container, "AdvancedColorOptions", 0);
    // Hiding the pane must not remove its controls from the list; they are still listed but count
    // as not shown.
    advanced->setHidden(true);
    addView<tk::TextLabel>(*color, "text_QuickColor", 8)->setStringValue("Quick Color:");
    auto menu = addView<tk::PopUpButton>(*color, "QDQuickColor", 0);
    menu->addItemWithTitle("Office");
    menu->selectItemAtIndex(0);
    addView<tk::TextLabel>(*color, "", 9);              // no identifier: no control of the panel
    addView<tk::TextLabel>(*color, "decoration", 500);  // any tag counts
    auto group = addView<tk::Box>(*color, "group", 0);  // a box groups controls inside its pane
    addView<tk::Button>(*group, "QDNewCheck", 13)->setButtonType(tk::ButtonType::CheckBox);
    auto tabs = addView<tk::TabView>(*advanced, "tab_SwitchVew", 1021);
    addTabs(*tabs, {"Image", "Text"});
    // The second tab is filled before the first, so the expected order, 1001 before 1010, can come
    // only from sorting by tag.
    addView<tk::PopUpButton>(*tabs->tabViewItemAtIndex(1)->view(), "QDTextHalftone", 1010)->setEnabled(false);
    addView<tk::Button>(*tabs->tabViewItemAtIndex(0)->view(), "ImageCheck", 1001)->setButtonType(tk::ButtonType::CheckBox);
    // Tags may be negative: -4 sorts ahead of every other control in this pane.
    addView<tk::TextField>(*advanced, "QDNewField", -4)->setStringValue("typed");
    // A control outside the panes is collected under an entry with an empty identifier and the
    // name "Panel", which comes first in the list although this button is added after two panes.
    addView<tk::Button>(*container, "StrayButton", 3);  // in no pane
    auto extra = addView<tk::View>(*container, "ExtraPane", 0);
    addView<tk::PopUpButton>(*extra, "QDExtraMenu", 7);

    const auto panes = cli::listPanes(root.get());
    std::vector<std::string> names;
    for (const auto& pane : panes) names.push_back(pane.identifier + "=" + pane.name + (pane.shown ? "" : " (hidden)"));
    EXPECT_EQ(names, (std::vector<std::string>{"=Panel", "ColorOptions=Color Options",
                                               "AdvancedColorOptions=Advanced Color Options (hidden)",
                                               "ExtraPane=ExtraPane"}))
        << "panes in tree order, only those holding controls; a pane the panel does not title is named by its identifier";
    // Stops the test here if the number differs, because the checks below index the list up to 3.
    ASSERT_EQ(panes.size(), 4u);
    EXPECT_EQ(controlsOf(panes[0]), (std::vector<std::string>{"StrayButton@3"}));
    // The label with tag 9 is absent because it has no identifier. The check box inside the box
    // belongs to the pane around it, while the box itself is not listed.
    EXPECT_EQ(controlsOf(panes[1]),
              (std::vector<std::string>{"QDQuickColor@0", "text_QuickColor@8", "QDNewCheck@13", "decoration@500"}));
    EXPECT_EQ(controlsOf(panes[2]),
              (std::vector<std::string>{"QDNewField@-4", "ImageCheck@1001", "QDTextHalftone@1010", "tab_SwitchVew@1021"}))
        << "tab contents are walked though only one tab is shown";
    EXPECT_EQ(controlsOf(panes[3]), (std::vector<std::string>{"QDExtraMenu@7"}));

    // The positions used from here on follow the tag order checked above: 0 is the menu with tag
    // 0, 2 the check box with tag 13, and in the hidden pane 0 is the field with tag -4.
    const auto& shownMenu = panes[1].controls[0];
    EXPECT_TRUE(shownMenu.shown);
    EXPECT_EQ(shownMenu.selected, 0);
    EXPECT_EQ(panes[1].controls[2].kind, cli::ControlKind::CheckBox);
    const auto& field = panes[2].controls[0];
    EXPECT_EQ(field.kind, cli::ControlKind::TextField);
    // A text field has no caption of its own, so its title is the text typed into it.
    EXPECT_EQ(field.title, "typed");
    const auto* halftone = cli::findControl(panes, "QDTextHalftone");
    ASSERT_NE(halftone, nullptr);
    EXPECT_FALSE(halftone->shown) << "inside the hidden pane, on a tab not shown";
    EXPECT_FALSE(halftone->enabled);
    EXPECT_EQ(cli::findControl(panes, "tab_SwitchVew")->items, (std::vector<std::string>{"Image", "Text"}));
    EXPECT_EQ(cli::findControl(panes, "group"), nullptr) << "a box is no control";
    EXPECT_TRUE(cli::listPanes(nullptr).empty());
}

namespace {

// "LIST file@location class C state S 'name'" per listed entry.
std::string listingText(const cli::Catalogue& catalogue) {
    // Indexed by list number, so the names must stand in the order of the catalogue's lists and
    // there must be one for each of them.
    static constexpr const char* kNames[] = {"RGB", "SIM", "DST"};
    std::string text;
    for (int kind = 0; kind < cli::kCatalogueLists; ++kind)
        for (const auto& e : catalogue.lists[static_cast<std::size_t>(kind)])
            text += std::string(kNames[kind]) + " " + e.fileName + "@" + std::to_string(e.location) + " class " +
                    std::to_string(e.profileClass) + " state " + std::to_string(e.state) + " '" + e.profileName + "'\n";
    return text;
}

}  // namespace

// The store's catalogue in a temporary home reached through its seam; "no home" again afterwards.
class ReadCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        // The store's folder has to exist beforehand, because a test copies a catalogue file
        // straight into it.
        std::filesystem::create_directories(home.path("Library/Preferences"));
        setHomeDirectoryForCatalogue(home.root());
    }
    // gtest calls this before it destroys the fixture, so the store lets go of the home while the
    // folder still exists.
    void TearDown() override { setHomeDirectoryForCatalogue(std::string()); }
    std::string catalogueFile() const { return cataloguePath().value_or(""); }

    TempFolder home;
};

TEST_F(ReadCatalogue, ListsTheEntriesInUseAsThePanelReadsThem) {
    std::filesystem::copy_file(TQ46_TEST_FIXTURES "/damaged_catalogue.plist", catalogueFile());
    const auto catalogue = cli::readUserCatalogue();
    EXPECT_TRUE(catalogue.exists);
    EXPECT_EQ(catalogue.path, catalogueFile());
    // The state alone decides whether a slot is in use: the entry with state 6 is listed although
    // its file name, location and class come out empty or 0. SIM contributes no line.
    EXPECT_EQ(listingText(catalogue),
              "RGB A.ICC@4 class 1 state 4 'Alpha'\n"
              "RGB B.ICC@5 class 2 state 1 'Beta'\n"
              "RGB C.ICC@0 class 0 state 2 ''\n"
              "RGB @0 class 0 state 6 ''\n"
              "DST D.ICC@5 class 3 state 3 'Delta'\n")
        << "the hole and a state of the wrong type are no entries; other wrong types read as 0 or empty; "
           "the count and keys outside the 500 slots are ignored";
}

TEST_F(ReadCatalogue, MissingFileIsAnEmptyCatalogueAndAPlainFileLibraryIsMissingToo) {
    auto none = cli::readUserCatalogue();
    EXPECT_FALSE(none.exists);
    EXPECT_EQ(listingText(none), "");
    // The folder has to go first so that a plain file can take its name. Opening a path beneath a
    // plain file fails with a different system error than a missing file does, and both must read
    // as no catalogue.
    std::filesystem::remove_all(home.path("Library"));
    home.write("Library", "a plain file where the folder belongs");
    none = cli::readUserCatalogue();
    EXPECT_FALSE(none.exists) << "the panel treats the catalogue as missing";
}
