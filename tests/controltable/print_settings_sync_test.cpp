// Tests of the print-settings synchronisation on the stand-in PPD and a catalogue in a throw-away
// home: queue dictionaries, the top-level mirror, check boxes, and added profiles in nibble digits.
#include <gtest/gtest.h>

#include <filesystem>

#include "controltable/pde_common.h"
#include "controltable/profile_paths.h"
#include "ppd_test_binding.h"
#include "printing/print_session.h"
#include "printing/print_settings.h"
#include "table_fixture.h"

namespace {

// Nibble digits of "/ataCf1a/data/USfiles/Profiles/dst2.icc", the second listed destination profile.
constexpr char kSecondDestinationDigits[] =
    "2?617461436631612?646174612?555366696<65732?50726?66696<65732?647374322>696363";

// The four entries a pane might hold: a menu, a check box, and two profile menus.
class SyncTest : public TemporaryHome {
protected:
    // The order matters. The catalogue must be on disk before the profile items are added, and all
    // four entries must exist before table() is handed out, because adding an entry can move the
    // table in memory. The item build fills each menu from its PPD choices, and the profile items
    // are then appended, so the destination menu holds five choices at 0 to 4 and its profiles at
    // 5 and 6.
    void SetUp() override {
        TemporaryHome::SetUp();
        writeCatalogue({profileItem(kInMenuPresentShown, "rgb1.icc", "Studio", kLocationDisk)}, {},
                       {profileItem(kInMenuDeviceShown, "dst1.icc", "Dest One", kLocationDisk),
                        profileItem(kInMenuManualShown, "dst2.icc", "Dest Two", kLocationCard)});
        // A failed assertion here ends SetUp and keeps the test body from running, so no test
        // works with a null PPD.
        ASSERT_TRUE(ppd_);
        // The order of these four calls fixes the entry numbers that later tests use: entry(0) is
        // the brightness menu, which has no profile menu, and entry(2) is the destination menu.
        brightness_ = table_.popUp("QDBrightness");
        gray_ = table_.checkBox("QDColorAsGray");
        destination_ = table_.popUp("QDImageDestinationProfile", nullptr, kProfileMenuDestination);
        source_ = table_.popUp("QDImageRGBSource", nullptr, kProfileMenuRGBSource);
        table_.buildChoices(ppd_.get());
        PDECommon::commonBuildPDEItem(table_.table(), ppd_.get());
        PDECommon::commonAddMenuFromProfilePlist(table_.table());
    }

    // Settings are nested: the value under the model name is a dictionary with one dictionary per
    // queue name. The result is the live dictionary, so a test that sets a key on it changes what
    // the next read() sees. It is null until a synchronisation has created the queue's dictionary,
    // which is why tests call read() or write() before they dereference it.
    plist::DictionaryRef queue(const char* name) {
        const plist::Value* model = settings_.value("TQ46-2");
        if (model == nullptr || !model->dictionary()) return nullptr;
        const plist::Value* q = model->dictionary()->find(name);
        return q != nullptr ? q->dictionary() : nullptr;
    }
    // Gives "(absent)" for a missing queue, a missing key and a value that is no string alike.
    // That keeps an absent value apart from a stored empty string, which some tests expect.
    std::string stored(const char* queueName, const char* key) {
        auto q = queue(queueName);
        const plist::Value* v = q ? q->find(key) : nullptr;
        return v != nullptr && v->string() != nullptr ? *v->string() : std::string("(absent)");
    }
    // The same lookup one level up, on the mirror beside the model dictionary, with the same
    // "(absent)" marker so that both results can be compared directly.
    std::string topLevel(const char* key) {
        const plist::Value* v = settings_.value(key);
        return v != nullptr && v->string() != nullptr ? *v->string() : std::string("(absent)");
    }
    // Pane to settings, for Queue_A. Tests that need the other queue or no printer call the
    // library function themselves.
    std::int32_t write() { return PDECommon::commonSyncTicketFromPane(&settings_, &sessionA_, table_.table()); }
    // Settings to pane, for Queue_A. This direction also creates the queue's dictionary when there
    // is none and refreshes the top-level mirror.
    std::int32_t read() { return PDECommon::commonSyncPaneFromTicket(&settings_, &sessionA_, table_.table()); }

    TestPpd ppd_ = openTestPpd(standInPpd("TQ46-2.ppd"));
    HandTable table_;
    tk::PopUpButton* brightness_ = nullptr;
    tk::Button* gray_ = nullptr;
    tk::PopUpButton* destination_ = nullptr;
    tk::PopUpButton* source_ = nullptr;
    printing::PrintSettings settings_;
    printing::PrintSession sessionA_{std::make_shared<printing::Printer>("Queue_A", std::nullopt)};
    printing::PrintSession sessionB_{std::make_shared<printing::Printer>("Queue_B", std::nullopt)};
};

TEST_F(SyncTest, FirstUseOnAQueueSetsEveryControlToItsDefault) {
    // Each of these controls is moved off its default first, so the expected values below can come
    // from the read alone.
    brightness_->selectItemAtIndex(4);
    gray_->setState(1);
    destination_->selectItemAtIndex(6);
    EXPECT_EQ(read(), kPDENoErr);
    EXPECT_EQ(brightness_->indexOfSelectedItem(), 2);  // Normal
    EXPECT_EQ(gray_->state(), 0);
    EXPECT_EQ(destination_->indexOfSelectedItem(), 0);  // Auto
    EXPECT_EQ(source_->indexOfSelectedItem(), 1);       // sRGB
    ASSERT_TRUE(queue("Queue_A"));
    // The read creates the queue's dictionary but stores no defaults in it: the controls show
    // defaults while the settings stay empty.
    EXPECT_TRUE(queue("Queue_A")->empty());
    EXPECT_EQ(settings_.root()->size(), 1u) << "only the model dictionary; the empty mirror adds nothing";
}

// Covers the three kinds of result in one write: a plain keyword for a menu or check box, a
// keyword plus a "False" flag for a profile menu on a PPD choice, and nothing for a menu without a
// selection.
TEST_F(SyncTest, WritingStoresChoiceKeywordsAndMirrorsThemToTheTopLevel) {
    brightness_->selectItemAtIndex(3);
    gray_->setState(1);
    destination_->selectItemAtIndex(2);
    source_->selectItemAtIndex(-1);  // nothing selected: nothing written
    EXPECT_EQ(write(), kPDENoErr);
    EXPECT_EQ(stored("Queue_A", "QDBrightness"), "Lighter1");
    EXPECT_EQ(stored("Queue_A", "QDColorAsGray"), "True");
    EXPECT_EQ(stored("Queue_A", "QDImageDestinationProfile"), "Vivid");
    // Index 2 lies among the five PPD choices, so the flag is written as "False" beside the
    // keyword. It tells a later read to use the keyword and not a stored path.
    EXPECT_EQ(stored("Queue_A", "QDImageDestinationProfileCustom"), "False");
    EXPECT_EQ(stored("Queue_A", "QDImageRGBSource"), "(absent)");
    // The flag is left out along with the keyword, so an unselected profile menu leaves no
    // half-written pair.
    EXPECT_EQ(stored("Queue_A", "QDImageRGBSourceCustom"), "(absent)");
    for (const char* key : {"QDBrightness", "QDColorAsGray", "QDImageDestinationProfile", "QDImageDestinationProfileCustom"})
        EXPECT_EQ(topLevel(key), stored("Queue_A", key)) << key;
}

TEST_F(SyncTest, CheckBoxStoredInUpperCaseReadsOnAndWritesItsKeyword) {
    // Creates the queue's dictionary; without this call queue() would return null on the next
    // line.
    read();
    queue("Queue_A")->set("QDColorAsGray", "TRUE");
    read();
    EXPECT_EQ(gray_->state(), 1);
    // The write replaces the stored "TRUE" with the PPD's own spelling, so the odd spelling does
    // not survive a round trip.
    write();
    EXPECT_EQ(stored("Queue_A", "QDColorAsGray"), "True");
}

// Five PPD choices, then the two listed destination profiles: menu index 6 is the second profile.
TEST_F(SyncTest, AddedProfileRoundTripAtMenuIndexSix) {
    ASSERT_EQ(destination_->numberOfItems(), 7);
    // Index 6 less the five PPD choices leaves 1, counted from zero, which is the second profile
    // listed, dst2.icc.
    destination_->selectItemAtIndex(6);
    write();
    // With an added profile chosen, the main key holds a PPD keyword, here the default "Auto". The
    // real choice is carried by the flag and the file name key.
    EXPECT_EQ(stored("Queue_A", "QDImageDestinationProfile"), "Auto");
    EXPECT_EQ(stored("Queue_A", "QDImageDestinationProfileCustom"), "True");
    EXPECT_EQ(stored("Queue_A", "QDImageDestinationProfileCustomFilename"), kSecondDestinationDigits);
    EXPECT_EQ(topLevel("QDImageDestinationProfileCustomFilename"), kSecondDestinationDigits);

    // Moves the menu away, so that only the stored path can bring it back to 6.
    destination_->selectItemAtIndex(1);
    read();
    EXPECT_EQ(destination_->indexOfSelectedItem(), 6);
}

// The flag decides which of the two stored forms counts. Writing a PPD choice sets it to "False"
// and leaves the file name key as it was, so a reader must check the flag before using the path.
TEST_F(SyncTest, SwitchingBackToAChoiceKeepsTheOldPathButReadingIgnoresIt) {
    destination_->selectItemAtIndex(6);
    write();
    destination_->selectItemAtIndex(1);
    write();
    EXPECT_EQ(stored("Queue_A", "QDImageDestinationProfile"), "Photographic");
    EXPECT_EQ(stored("Queue_A", "QDImageDestinationProfileCustom"), "False");
    EXPECT_EQ(stored("Queue_A", "QDImageDestinationProfileCustomFilename"), kSecondDestinationDigits);
    // The menu is put on the very profile whose path is still stored; the read has to move it to
    // "Photographic" at index 1 because the flag is "False".
    destination_->selectItemAtIndex(6);
    read();
    EXPECT_EQ(destination_->indexOfSelectedItem(), 1);
}

// The flag's spelling matters, unlike a check box value, where "TRUE" also counts as on. With
// "true" the valid path is ignored and the keyword "Vivid" selects index 2.
TEST_F(SyncTest, LowerCaseFlagIsNotTrue) {
    read();
    auto q = queue("Queue_A");
    q->set("QDImageDestinationProfile", "Vivid");
    q->set("QDImageDestinationProfileCustom", "true");
    q->set("QDImageDestinationProfileCustomFilename", kSecondDestinationDigits);
    read();
    EXPECT_EQ(destination_->indexOfSelectedItem(), 2);
}

// A stored path that is no nibble-digit text, or names no listed profile, falls back to the default.
TEST_F(SyncTest, UnusableStoredPathFallsBackToTheDefault) {
    // The file name is a plist value and not a string, so that a case can also hold an integer.
    struct Case {
        plist::Value filename;
        const char* why;
    };
    // The valid text has 78 digits, so this one has 1102: an even number of permitted characters,
    // leaving the length as the sole reason to refuse it.
    const std::string overLong = std::string(kSecondDestinationDigits) + std::string(1024, '0');
    // Each case breaks one rule where it can. The odd one has 79 digits, "@" and "/" are the
    // direct neighbours of the permitted range "0" to "?", and the two non-ASCII bytes keep the
    // length even at 80. "616263" decodes properly, to "abc", and fails later because no listed
    // profile has that path.
    const Case cases[] = {
        {plist::Value(std::string(kSecondDestinationDigits) + "6"), "odd length"},
        {plist::Value(std::string(kSecondDestinationDigits).replace(0, 2, "2@")), "a character above \"?\""},
        {plist::Value(std::string(kSecondDestinationDigits).replace(0, 2, "/?")), "a character below \"0\""},
        {plist::Value(std::string(kSecondDestinationDigits) + "\xc3\xa9"), "not ASCII"},
        {plist::Value(overLong), "longer than a stored path may be"},
        {plist::Value(""), "an empty path"},
        {plist::Value("616263"), "a path no listed profile has"},
        {plist::Value(std::int64_t{42}), "not a string"},
    };
    for (const auto& c : cases) {
        // On the first pass this creates the queue's dictionary that queue() returns below.
        read();
        auto q = queue("Queue_A");
        q->set("QDImageDestinationProfileCustom", "True");
        q->set("QDImageDestinationProfileCustomFilename", c.filename);
        // Starts from a profile item, so that index 0 afterwards shows the read really reset the
        // menu and did not leave it alone.
        destination_->selectItemAtIndex(6);
        read();
        EXPECT_EQ(destination_->indexOfSelectedItem(), 0) << c.why;
        // Both keys are removed so that one case's values cannot reach the next.
        q->erase("QDImageDestinationProfileCustom");
        q->erase("QDImageDestinationProfileCustomFilename");
    }
}

// The destination list holds two profiles, so position 3 names none. The call still succeeds and
// stores the flag "True" with an empty path, a pair that reading must resolve to the default.
TEST_F(SyncTest, PositionBeyondTheListedProfilesStoresAnEmptyPath) {
    read();
    auto q = queue("Queue_A");
    EXPECT_EQ(PDECommon::commonSetTicketAddedProfile(&table_.entry(2), q.get(), 3), kPDENoErr);
    EXPECT_EQ(stored("Queue_A", "QDImageDestinationProfileCustomFilename"), "");
    EXPECT_EQ(stored("Queue_A", "QDImageDestinationProfileCustom"), "True");
    // Here 0 says that the stored path matches no listed profile. The negative result belongs to
    // calls that are refused, such as those on an ordinary entry or without a dictionary.
    EXPECT_EQ(PDECommon::commonGetTicketAddedProfile(&table_.entry(2), q.get()), 0);
    destination_->selectItemAtIndex(3);
    read();
    EXPECT_EQ(destination_->indexOfSelectedItem(), 0);
}

// Paths are looked up in the catalogue at the time of each read and write, not remembered by the
// menu. Once the catalogue is removed, a stored path no longer matches, and a profile item still
// visible in the menu can no longer be turned into a path.
TEST_F(SyncTest, CatalogueGoneReadsTheDefaultAndWritesAnEmptyPath) {
    destination_->selectItemAtIndex(6);
    write();
    std::filesystem::remove(home_.catalogue());
    read();
    EXPECT_EQ(destination_->indexOfSelectedItem(), 0);
    destination_->selectItemAtIndex(6);  // the menu still shows the profile items it was built with
    write();
    EXPECT_EQ(stored("Queue_A", "QDImageDestinationProfileCustomFilename"), "");
    // The flag still records that a profile item was chosen, even though its path could not be
    // found.
    EXPECT_EQ(stored("Queue_A", "QDImageDestinationProfileCustom"), "True");
}

// Entry 0 has no profile menu and entry 2 has one, so each refusal is tried with one cause at a
// time: the wrong entry with a valid dictionary, then the right entry with none.
TEST_F(SyncTest, AddedProfileOperationsRefuseOrdinaryEntriesAndNoDictionary) {
    auto dict = plist::Dictionary::create();
    EXPECT_EQ(PDECommon::commonSetTicketAddedProfile(&table_.entry(0), dict.get(), 1), -1);
    EXPECT_EQ(PDECommon::commonGetTicketAddedProfile(&table_.entry(0), dict.get()), -1);
    EXPECT_EQ(PDECommon::commonSetTicketAddedProfile(&table_.entry(2), nullptr, 1), -1);
    EXPECT_EQ(PDECommon::commonGetTicketAddedProfile(&table_.entry(2), nullptr), -1);
    // The flag setter differs from the path setter on an ordinary entry: it reports success and
    // writes nothing, as the empty dictionary below confirms.
    EXPECT_EQ(PDECommon::commonSetTicketAddedProfileFlag(&table_.entry(0), dict.get(), "True"), kPDENoErr);
    EXPECT_EQ(PDECommon::commonGetTicketAddedProfileFlag(&table_.entry(0), dict.get()), nullptr);
    EXPECT_TRUE(dict->empty());
}

// One pane and one settings object serve two queues, but the top-level mirror has room for one
// value per key. It holds "Lighter2" after the write for Queue_B and goes back to "Darker1" when
// Queue_A is read, so reading refreshes the mirror too.
TEST_F(SyncTest, TwoQueuesKeepTheirOwnDictionaries) {
    brightness_->selectItemAtIndex(1);
    PDECommon::commonSyncTicketFromPane(&settings_, &sessionA_, table_.table());
    brightness_->selectItemAtIndex(4);
    PDECommon::commonSyncTicketFromPane(&settings_, &sessionB_, table_.table());
    EXPECT_EQ(stored("Queue_A", "QDBrightness"), "Darker1");
    EXPECT_EQ(stored("Queue_B", "QDBrightness"), "Lighter2");
    EXPECT_EQ(topLevel("QDBrightness"), "Lighter2");
    PDECommon::commonSyncPaneFromTicket(&settings_, &sessionA_, table_.table());
    EXPECT_EQ(brightness_->indexOfSelectedItem(), 1);
    EXPECT_EQ(topLevel("QDBrightness"), "Darker1") << "the mirror follows the queue synchronised last";
}

// A value of the wrong type is not treated like a missing one. A missing key would put the menu on
// its default, index 2, while the integer leaves it at 4.
TEST_F(SyncTest, ValueOfTheWrongTypeLeavesTheControl) {
    read();
    brightness_->selectItemAtIndex(4);
    queue("Queue_A")->set("QDBrightness", std::int64_t{1});
    read();
    EXPECT_EQ(brightness_->indexOfSelectedItem(), 4);
}

// Both situations end without an error and without a change on either side: the menu stays at 4
// and nothing is stored.
TEST_F(SyncTest, NoPrinterOrNoModelDictionaryChangesNothing) {
    printing::PrintSession noPrinter;
    brightness_->selectItemAtIndex(4);
    EXPECT_EQ(PDECommon::commonSyncTicketFromPane(&settings_, &noPrinter, table_.table()), kPDENoErr);
    EXPECT_EQ(PDECommon::commonSyncPaneFromTicket(&settings_, &noPrinter, table_.table()), kPDENoErr);
    EXPECT_EQ(brightness_->indexOfSelectedItem(), 4);
    EXPECT_EQ(topLevel("QDBrightness"), "(absent)");

    printing::PrintSettings odd;
    // The model key is occupied by a string. The synchronisation must neither replace it with a
    // dictionary nor add mirrored keys beside it, hence the size of 1 below.
    odd.setValue("TQ46-2", "not a dictionary");
    EXPECT_EQ(PDECommon::commonSyncTicketFromPane(&odd, &sessionA_, table_.table()), kPDENoErr);
    EXPECT_EQ(PDECommon::commonSyncPaneFromTicket(&odd, &sessionA_, table_.table()), kPDENoErr);
    EXPECT_EQ(brightness_->indexOfSelectedItem(), 4);
    EXPECT_EQ(odd.root()->size(), 1u);
    EXPECT_EQ(*odd.value("TQ46-2")->string(), "not a dictionary");
}

// Profiles in a state other than 1 to 6 are not listed in the menus, and the position of an
// added profile skips them as well: the menu item and the stored path name the same profile.
TEST_F(SyncTest, MenuItemAndStoredPathAgreeWhateverStatesTheCatalogueHolds) {
    // Of these four entries the first and the last are listed, so b.icc is fourth in the catalogue
    // but second in the menu, at index 5 + 1 = 6. Counting the skipped entries as well would make
    // the stored path name x.icc.
    writeCatalogue({}, {},
                   {profileItem(kInMenuDeviceShown, "a.icc", "A", kLocationDisk), profileItem(7, "x.icc", "X", kLocationDisk),
                    profileItem(kInMenuDeviceHidden, "h.icc", "H", kLocationDisk),
                    profileItem(kInMenuPresentShown, "b.icc", "B", kLocationDisk)});
    // Rebuilding drops the items SetUp added from the old catalogue; the new profiles then start
    // at index 5 again.
    PDECommon::commonBuildPDEItem(table_.table(), ppd_.get());
    PDECommon::commonAddMenuFromProfilePlist(table_.table());
    ASSERT_EQ(destination_->numberOfItems(), 7);
    // Compares the start of the title, since a localised location word follows the name.
    EXPECT_EQ(destination_->itemTitleAtIndex(6).rfind("b.icc(B)", 0), 0u) << destination_->itemTitleAtIndex(6);
    destination_->selectItemAtIndex(6);
    write();
    EXPECT_EQ(decodeNibbleDigits(stored("Queue_A", "QDImageDestinationProfileCustomFilename")),
              "/ata1a/data/USfiles/Profiles/b.icc");
    destination_->selectItemAtIndex(0);
    read();
    EXPECT_EQ(destination_->indexOfSelectedItem(), 6);
}

// A profile neither on disk nor on card is stored by its bare file name and found by it again,
// never taken for the disk profile of the same name; an empty path still names no profile, even
// beside a profile without a file name.
TEST_F(SyncTest, ProfileOfAnotherLocationIsFoundByItsBareFileName) {
    // The three profiles land at indexes 5, 6 and 7. The first two share a file name and differ by
    // location, so they can be told apart by the stored path alone: a full one for the disk, the
    // bare name for the other.
    writeCatalogue({}, {},
                   {profileItem(kInMenuDeviceShown, "same.icc", "Disk", kLocationDisk),
                    profileItem(kInMenuManualShown, "same.icc", "Elsewhere", 0),
                    profileItem(kInMenuManualShown, "", "Unnamed", 0)});
    PDECommon::commonBuildPDEItem(table_.table(), ppd_.get());
    PDECommon::commonAddMenuFromProfilePlist(table_.table());
    const struct {
        int item;
        const char* path;
        int readBack;
        const char* why;
    } cases[] = {
        {5, "/ata1a/data/USfiles/Profiles/same.icc", 5, "the disk profile"},
        {6, "same.icc", 6, "the same name elsewhere"},
        {7, "", 0, "no file name: the PPD default"},
    };
    for (const auto& c : cases) {
        destination_->selectItemAtIndex(c.item);
        write();
        // The marker "(absent)" does not decode, since "(" lies below "0". The empty path expected
        // for item 7 therefore cannot be met by a missing key.
        EXPECT_EQ(decodeNibbleDigits(stored("Queue_A", "QDImageDestinationProfileCustomFilename")), c.path) << c.why;
        destination_->selectItemAtIndex(1);
        read();
        EXPECT_EQ(destination_->indexOfSelectedItem(), c.readBack) << c.why;
    }
}

// Each byte becomes two characters, high half first, each being "0" plus a value from 0 to 15. The
// digits above 9 are thus the characters that follow "9" in ASCII: 0x3a gives "3:" and 0x0f gives
// "0?".
TEST(NibbleDigits, EncodeAndDecode) {
    EXPECT_EQ(encodeNibbleDigits("abc"), "616263");
    // The length is passed explicitly because the text begins with a zero byte, which would
    // otherwise end it at once.
    EXPECT_EQ(encodeNibbleDigits(std::string("\x00\x0f\xf0\xff\x3a", 5)), "000??0??3:");
    EXPECT_EQ(encodeNibbleDigits(""), "");
    // An empty optional means the digits were refused, which differs from the empty string that
    // empty input decodes to.
    struct Case {
        std::string digits;
        std::optional<std::string> bytes;
        const char* why;
    };
    // The limit is tried from both sides with even lengths, since an odd one is refused anyway:
    // 1022 digits give 511 bytes, and 1024 are too many.
    const Case cases[] = {
        {"616263", "abc", "plain"},
        {"000??0??", std::string("\x00\x0f\xf0\xff", 4), "every nibble from 0 to 15"},
        {"", "", "empty"},
        {"61626", std::nullopt, "odd length"},
        {"6@", std::nullopt, "above \"?\""},
        {"/1", std::nullopt, "below \"0\""},
        {std::string(1022, '3'), std::string(511, '\x33'), "1022 characters"},
        {std::string(1024, '3'), std::nullopt, "over 1023 characters"},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeNibbleDigits(c.digits), c.bytes) << c.why;
}

}  // namespace
