// Reading the catalogue: the loading checks, the count repair after a read, names cut to their field,
// values of the wrong type, the variant for printers that are never queried, and damaged files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "catalogue_fixture.h"
#include "plist/value.h"
#include "profiles/catalogue_state.h"
#include "profiles/profile_store.h"

namespace {

// Lists filled with a recognisable pattern, to show that a failed read leaves them untouched.
ProfileList markedList() {
    ProfileList list;
    // Every byte becomes 0x5A, so a four-byte integer reads 0x5A5A5A5A and the name fields hold no
    // NUL. Such a list may be compared, but its names must not be used as C strings.
    std::memset(&list, 0x5A, sizeof list);
    return list;
}

// The return code of each reader, by list kind where it takes one, and a single flag that stays
// true only if no reader changed any list it was given.
struct ReadResults {
    int all, dict[kListKinds], pap[kListKinds];
    bool untouched;
};

// Runs every reader on marked lists.
ReadResults runEveryReader() {
    ReadResults r{};
    const ProfileList marked = markedList();
    ProfileList rgb = marked, sim = marked, dst = marked;
    r.all = QDPListReadProfile_All(&rgb, &sim, &dst);
    // The three lists are compared even when the read succeeds, so after a successful read the
    // flag is expected to be false.
    r.untouched = sameProfileList(rgb, marked) && sameProfileList(sim, marked) && sameProfileList(dst, marked);
    for (int kind = 0; kind < kListKinds; ++kind) {
        ProfileList one = marked, pap = marked;
        r.dict[kind] = QDPListReadProfile_Dict(&one, kind);
        r.pap[kind] = QDPListReadProfile_Dict_Pap(&pap, kind);
        // The flag is only ever narrowed: once one reader has touched a list, later readers that
        // behave cannot set it back to true.
        r.untouched = r.untouched && sameProfileList(one, marked) && sameProfileList(pap, marked);
    }
    return r;
}

// Builds the file with the store's own writer, leaves it in place as the catalogue and also
// returns its text, so callers can use it either way. The check is an EXPECT because a gtest
// ASSERT cannot be used in a function that returns a value.
std::string validCatalogue(const TempHome& home) {
    ProfileList rgb = makeList({makeItem(kInMenuManualShown, "A.ICC")});
    const ProfileList none = emptyList();
    EXPECT_EQ(QDPListWriteProfile_All(&rgb, &none, &none), 0);
    return *readText(home.catalogue());
}

// The catalogue with the "InMenu" sub-dictionary of every list replaced by an array.
std::string subDictionaryAsArray(std::string text) {
    // The search goes on from key + 1, behind the key just handled, so each of the lists is
    // changed once and the loop ends when no key is left.
    for (std::size_t key = text.find("<key>InMenu</key>"); key != std::string::npos;
         key = text.find("<key>InMenu</key>", key + 1)) {
        const std::size_t open = text.find("<dict>", key);
        // The 7 is the length of "</dict>", which puts `end` just behind the tag. The first end
        // tag after `open` is the right one because the sub-dictionary holds plain integers and no
        // nested dictionaries.
        const std::size_t end = text.find("</dict>", open) + 7;
        // The result is still well-formed XML, so a reader has to notice the wrong type and cannot
        // rely on the parser to fail.
        text.replace(open, end - open, "<array><integer>6</integer></array>");
    }
    return text;
}

// Opens and closes the same number of arrays, so the text is well formed at any depth: nested(2)
// gives two opening tags followed by two closing ones.
std::string nested(int depth) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
    for (int i = 0; i < depth; ++i) text += "<array>";
    for (int i = 0; i < depth; ++i) text += "</array>";
    return text + "</plist>\n";
}

}  // namespace

TEST(ProfileCatalogueRead, EveryReaderFailsWithoutTouchingTheListsOnADamagedFile) {
    TempHome home;
    // Taken once before the loop, since every case overwrites the catalogue and several are cut
    // from this text.
    const std::string valid = validCatalogue(home);
    const std::string plistHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
    struct Case {
        std::string bytes;
        const char* why;
    };
    // The rows fall into two groups: text that is no complete XML property list, and well-formed
    // lists whose root or inner values have the wrong shape. Both must look the same to a caller.
    const Case cases[] = {
        {"", "empty file"},
        {valid.substr(0, valid.size() / 2), "truncated in the middle"},
        {valid.substr(0, valid.size() - 10), "truncated before the last end tags"},
        {"this is no property list\n", "plain text"},
        {"<html><body>RGB SIM DST</body></html>", "other XML"},
        {std::string("bplist00\xd1\x01\x02SRGB\x10\x01\x08\x0b\x0f", 19), "binary property list"},
        {nested(200), "nested far deeper than any catalogue"},
        {plistHead + "<array><dict/></array></plist>", "root is an array"},
        {plistHead + "<string>RGB</string></plist>", "root is a string"},
        {plistHead + "<dict><key>RGB</key><string>x</string><key>SIM</key><dict/><key>DST</key><dict/></dict></plist>",
         "class keys present but no dictionaries"},
        {subDictionaryAsArray(valid), "a sub-dictionary that is an array"},
    };
    for (const auto& c : cases) {
        home.writeCatalogue(c.bytes);
        // Seven reads for each case: one of all lists, then both single-list readers for each of
        // the three kinds.
        const ReadResults r = runEveryReader();
        EXPECT_EQ(r.all, -1) << c.why;
        for (int kind = 0; kind < kListKinds; ++kind) {
            EXPECT_EQ(r.dict[kind], -1) << c.why << " kind " << kind;
            EXPECT_EQ(r.pap[kind], -1) << c.why << " kind " << kind;
        }
        EXPECT_TRUE(r.untouched) << c.why;
        // The file is there, so the state must not be Missing, which would make a damaged
        // catalogue look like one never written.
        EXPECT_EQ(catalogueState(), CatalogueState::Unreadable) << c.why;
    }
}

TEST(ProfileCatalogueRead, AFileOverTheSizeBoundIsRefusedUnread) {
    TempHome home;
    home.writeCatalogue(validCatalogue(home));
    // 16 * 1024 * 1024 + 1 is 16777217 bytes, a single byte over 16 MiB. The added part reads as
    // zeros.
    std::filesystem::resize_file(home.catalogue(), 16u * 1024u * 1024u + 1);  // valid start, sparse tail
    const ReadResults r = runEveryReader();
    EXPECT_EQ(r.all, -1);
    EXPECT_TRUE(r.untouched);
    EXPECT_EQ(catalogueState(), CatalogueState::Unreadable);
}

TEST(ProfileCatalogueRead, NoFileFailsAndLeavesAZeroedListEmpty) {
    TempHome home;
    // Zeroed lists are used here instead of marked ones: a caller that ignores the return code
    // must still end up with an empty list.
    ProfileList rgb = emptyList(), sim = emptyList(), dst = emptyList();
    EXPECT_EQ(QDPListReadProfile_All(&rgb, &sim, &dst), -1);
    EXPECT_TRUE(sameProfileList(rgb, emptyList()));
    EXPECT_EQ(QDPListReadProfile_Dict(&rgb, kProfileListRGB), -1);
    EXPECT_EQ(QDPListReadProfile_Dict_Pap(&rgb, kProfileListSIM), -1);
    EXPECT_EQ(rgb.iNum, 0);
}

TEST(ProfileCatalogueRead, ARootWithOnlyOneListServesOnlyThatKind) {
    TempHome home;
    home.installFixture("rgb_only.plist");
    // Neither dict[kProfileListRGB] nor the `untouched` flag is checked below, because the RGB
    // reader succeeds on this file and fills its marked list.
    const ReadResults r = runEveryReader();
    EXPECT_EQ(r.all, -1);
    EXPECT_EQ(r.dict[kProfileListSIM], -1);
    EXPECT_EQ(r.dict[kProfileListDST], -1);
    ProfileList rgb = emptyList();
    ASSERT_EQ(QDPListReadProfile_Dict(&rgb, kProfileListRGB), 0);
    EXPECT_EQ(rgb.iNum, 1);
    EXPECT_STREQ(rgb.litem[0].FileName, "ONE.ICC");
    // One list that can be read is not enough; the state goes by the read of all three.
    EXPECT_EQ(catalogueState(), CatalogueState::Unreadable);
}

TEST(ProfileCatalogueRead, AListWithoutOneSubDictionaryIsRefusedAndTheOthersServed) {
    TempHome home;
    home.installFixture("no_profile_name.plist");
    ProfileList list = emptyList();
    EXPECT_EQ(QDPListReadProfile_Dict(&list, kProfileListRGB), -1);
    // Checked before the next read, which fills the same list with the SIM entries.
    EXPECT_TRUE(sameProfileList(list, emptyList()));
    EXPECT_EQ(QDPListReadProfile_Dict(&list, kProfileListSIM), 0);
    ProfileList rgb = emptyList(), sim = emptyList(), dst = emptyList();
    // Reading all lists is all or nothing: SIM was served on its own just above, yet here it must
    // stay empty because RGB is broken.
    EXPECT_EQ(QDPListReadProfile_All(&rgb, &sim, &dst), -1);
    EXPECT_TRUE(sameProfileList(sim, emptyList()));
}

TEST(ProfileCatalogueRead, UnknownKindsAreRefused) {
    TempHome home;
    // With a valid catalogue in place, only the kind can be the reason for a refusal.
    validCatalogue(home);
    // -1 lies just below the first kind, 3 just past the last, and 1000 well outside.
    for (int kind : {-1, 3, 1000}) {
        ProfileList list = emptyList();
        EXPECT_EQ(QDPListReadProfile_Dict(&list, kind), -1) << kind;
        EXPECT_EQ(QDPListReadProfile_Dict_Pap(&list, kind), -1) << kind;
    }
}

TEST(ProfileCatalogueRead, TheCountFollowsTheEntriesInUse) {
    TempHome home;
    home.installFixture("count_too_high.plist");
    ProfileList rgb = emptyList(), sim = emptyList(), dst = emptyList();
    ASSERT_EQ(QDPListReadProfile_All(&rgb, &sim, &dst), 0);
    // The stored count is not believed: five entries are in use, in slots 0 to 4, and iNum is set
    // to that.
    EXPECT_EQ(rgb.iNum, 5);
    EXPECT_STREQ(rgb.litem[4].FileName, "P4.ICC");
    EXPECT_EQ(rgb.litem[4].iIndexOnDevice, 504);
    // ASSERT stops at the first bad slot, where EXPECT could print a failure for every remaining
    // one.
    for (int i = 5; i < kProfileListSlots; ++i) ASSERT_EQ(rgb.litem[i].iInMenu, 0) << i;

    // This file has no stored count at all, which is no error: the count comes from the entries in
    // use, here two.
    home.installFixture("count_missing.plist");
    ProfileList list = emptyList();
    ASSERT_EQ(QDPListReadProfile_Dict(&list, kProfileListRGB), 0);
    EXPECT_EQ(list.iNum, 2);
    EXPECT_STREQ(list.litem[1].ProfileName, "Q 1");
    EXPECT_EQ(list.litem[1].iLocation, kLocationCard);
}

TEST(ProfileCatalogueRead, EntriesBehindAHoleAreKeptAndPackedInOrder) {
    TempHome home;
    home.installFixture("holes.plist");
    ProfileList rgb = emptyList(), sim = emptyList(), dst = emptyList();
    ASSERT_EQ(QDPListReadProfile_All(&rgb, &sim, &dst), 0);
    // B and D move up to slots 0 and 1 in their old order, and the checks below show that state
    // and location travel with the name.
    ASSERT_EQ(rgb.iNum, 2);
    EXPECT_STREQ(rgb.litem[0].FileName, "B.ICC");
    EXPECT_EQ(rgb.litem[0].iInMenu, kInMenuManualShown);
    EXPECT_EQ(rgb.litem[0].iLocation, kLocationCard);
    EXPECT_STREQ(rgb.litem[1].FileName, "D.ICC");
    EXPECT_EQ(rgb.litem[1].iInMenu, kInMenuPresentHidden);
    for (int i = 2; i < kProfileListSlots; ++i) ASSERT_EQ(rgb.litem[i].iInMenu, 0) << i;
    // A moved entry must leave no copy behind, so the names in the freed slots are cleared along
    // with the states.
    EXPECT_STREQ(rgb.litem[2].FileName, "");

    // Written back and read again, nothing more goes.
    ASSERT_EQ(QDPListWriteProfile_All(&rgb, &sim, &dst), 0);
    ProfileList again = emptyList();
    ASSERT_EQ(QDPListReadProfile_Dict(&again, kProfileListRGB), 0);
    // Packing settles after one pass: a packed list that is written and read again comes back
    // identical.
    EXPECT_TRUE(sameProfileList(again, rgb));
}

TEST(ProfileCatalogueRead, NamesAreCutToTheirFieldOnACharacterBoundary) {
    TempHome home;
    home.installFixture("long_names.plist");
    ProfileList list = emptyList();
    ASSERT_EQ(QDPListReadProfile_Dict(&list, kProfileListRGB), 0);
    struct Case {
        const char* field;
        const char* expect;
        const char* why;
    };
    // A name field has 32 bytes, 31 for text and one for the NUL. The second name is 27 characters
    // but 31 bytes, as each of its four umlauts takes two. In the third every letter takes two
    // bytes: 15 make 30, and a sixteenth would need byte 32.
    const Case cases[] = {
        {list.litem[0].FileName, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", "40 ASCII bytes keep their first 31"},
        {list.litem[0].ProfileName, "Farbprofil für Überdruck äö", "31 bytes ending on a boundary"},
        {list.litem[1].ProfileName, "ĀĀĀĀĀĀĀĀĀĀĀĀĀĀĀ", "byte 31 would split a character: 30 bytes"},
    };
    for (const auto& c : cases) EXPECT_STREQ(c.field, c.expect) << c.why;
    for (int i = 0; i < 2; ++i) {
        // Checks the bytes behind the NUL too, which EXPECT_STREQ does not see; leftovers there
        // could make equal names compare as different.
        EXPECT_TRUE(nameFieldIsClean(list.litem[i].FileName));
        EXPECT_TRUE(nameFieldIsClean(list.litem[i].ProfileName));
    }

    // A cut name survives the next write whole instead of being left out as broken text.
    const ProfileList none = emptyList();
    ASSERT_EQ(QDPListWriteProfile_All(&list, &none, &none), 0);
    ProfileList again = emptyList();
    ASSERT_EQ(QDPListReadProfile_Dict(&again, kProfileListRGB), 0);
    // Had the cut split a character, the writer would have dropped the name as invalid UTF-8 and
    // this comparison would fail.
    EXPECT_TRUE(sameProfileList(again, list));
}

TEST(ProfileCatalogueRead, ValuesOfTheWrongTypeStoreZeroOrTheEmptyName) {
    TempHome home;
    home.installFixture("wrong_types.plist");
    ProfileList rgb = emptyList(), sim = emptyList(), dst = emptyList();
    ASSERT_EQ(QDPListReadProfile_All(&rgb, &sim, &dst), 0);
    struct Case {
        std::int32_t actual, expect;
        const char* why;
    };
    // A bad value costs only itself: slots 0 to 2 stay in use although some of their values read
    // as zero. An integer that is too wide gives 0, not its low 32 bits, while both ends of the
    // 32-bit range are kept exactly. Only a bad in-menu state removes a row, which is why the
    // count is 3.
    const Case cases[] = {
        {rgb.litem[0].iInMenu, 6, "a plain integer"},
        {rgb.litem[0].iIndexOnDevice, 0, "integer text that is no number"},
        {rgb.litem[0].iLocation, 0, "a real where an integer belongs"},
        {rgb.litem[0].iProfileClass, 0, "an integer beyond 32 bits"},
        {rgb.litem[1].iIndexOnDevice, INT32_MIN, "the lowest 32-bit value"},
        {rgb.litem[1].iProfileClass, INT32_MAX, "the highest 32-bit value"},
        {rgb.litem[1].iLocation, -4, "negative integers are kept"},
        {rgb.litem[2].iIndexOnDevice, 0, "digits followed by letters"},
        {rgb.litem[2].iProfileClass, 0, "a string where an integer belongs"},
        {rgb.litem[2].iLocation, kLocationCard, "the row's other values are read"},
        {rgb.iNum, 3, "in-menu states of the wrong type or range count as empty slots"},
    };
    // EXPECT lets the loop report every wrong row in one run.
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expect) << c.why;
    EXPECT_STREQ(rgb.litem[0].FileName, "") << "an integer where a name belongs";
    EXPECT_STREQ(rgb.litem[0].ProfileName, "") << "a boolean where a name belongs";
    EXPECT_STREQ(rgb.litem[1].FileName, "NEG.ICC");
    EXPECT_STREQ(rgb.litem[2].FileName, "") << "a dictionary where a name belongs";
    // Slot 3 is the first one past the count of 3, so it must be empty in both state and name.
    EXPECT_EQ(rgb.litem[3].iInMenu, 0);
    EXPECT_STREQ(rgb.litem[3].FileName, "") << "slots from the true count on are cleared";
}

TEST(ProfileCatalogueRead, PapPrinterVariantDropsHiddenPrinterProfilesAndHandsOverShownOnes) {
    TempHome home;
    home.installFixture("pap_states.plist");
    for (int kind = 0; kind < kListKinds; ++kind) {
        ProfileList list = emptyList();
        // The expected rows do not depend on the kind, so the fixture has to hold the same entries
        // in all three lists.
        ASSERT_EQ(QDPListReadProfile_Dict_Pap(&list, kind), 0);
        EXPECT_EQ(list.iNum, 3);
        struct Row {
            std::int32_t inMenu;
            const char* fileName;
            const char* profileName;
            std::int32_t location, index;
        };
        // Four entries are stored. The one in state kInMenuPresentHidden goes, the one in state
        // kInMenuPresentShown comes back as kInMenuManualShown, and the manual and device-hidden
        // ones keep their state. The order stays as stored.
        constexpr Row kRows[] = {
            {kInMenuManualShown, "SHOWN.ICC", "Shown", kLocationCard, 2},
            {kInMenuManualShown, "MANUAL.ICC", "Manual", kLocationDisk, 503},
            {kInMenuDeviceHidden, "OLD.ICC", "Old", kLocationCard, 4},
        };
        for (int i = 0; i < 3; ++i) {
            const auto& item = list.litem[i];
            EXPECT_EQ(item.iInMenu, kRows[i].inMenu) << i;
            EXPECT_STREQ(item.FileName, kRows[i].fileName) << i;
            EXPECT_STREQ(item.ProfileName, kRows[i].profileName) << i;
            EXPECT_EQ(item.iLocation, kRows[i].location) << i;
            EXPECT_EQ(item.iIndexOnDevice, kRows[i].index) << i;
            EXPECT_EQ(item.iProfileClass, 2) << i;
        }
        // Four entries became three, so the slot after the last must have been cleared.
        EXPECT_EQ(list.litem[3].iInMenu, 0);
        EXPECT_STREQ(list.litem[3].FileName, "");
    }
    // The plain reader keeps every state as stored.
    ProfileList plain = emptyList();
    ASSERT_EQ(QDPListReadProfile_Dict(&plain, kProfileListRGB), 0);
    // Four against three above: the entry dropped for the other variant is still in the file, in
    // slot 0 here.
    EXPECT_EQ(plain.iNum, 4);
    EXPECT_EQ(plain.litem[0].iInMenu, kInMenuPresentHidden);
    EXPECT_EQ(plain.litem[1].iInMenu, kInMenuPresentShown);
}

TEST(ProfileCatalogueRead, HandedOutDictionariesAreCopiesOfTheFile) {
    TempHome home;
    validCatalogue(home);
    plist::DictionaryRef rgb, sim, dst;
    ASSERT_EQ(QDPListMappingGetMainDict_FromPlist(&rgb, &sim, &dst), 0);
    ASSERT_TRUE(rgb && sim && dst);
    plist::DictionaryRef index, inMenu, profileClass, location, fileName, profileName;
    // Starts at -1, which no count can be, so a call that never fills it is noticed.
    std::int32_t count = -1;
    ASSERT_EQ(
        QDPListMappingGetSubDict(rgb.get(), &index, &inMenu, &profileClass, &location, &fileName, &profileName, &count),
        0);
    EXPECT_EQ(count, 1);
    // There is one key for every slot of the list, although only one entry is in use.
    EXPECT_EQ(inMenu->size(), 500u);
    // Must hold before the next line, which dereferences the result of the same lookup.
    ASSERT_NE(fileName->find("FileName0000"), nullptr);
    EXPECT_EQ(*fileName->find("FileName0000")->string(), "A.ICC");

    // Changing a handed-out copy changes neither the file nor what the next read sees.
    inMenu->set("InMenu0000", plist::Value(0));
    fileName->set("FileName0000", plist::Value("CHANGED.ICC"));
    ProfileList list = emptyList();
    ASSERT_EQ(QDPListReadProfile_Dict(&list, kProfileListRGB), 0);
    EXPECT_EQ(list.iNum, 1);
    EXPECT_STREQ(list.litem[0].FileName, "A.ICC");

    // `rgb` is the caller's own copy too, so removing a key from it damages nothing in the file.
    rgb->erase("ProfileName");
    count = -1;
    EXPECT_EQ(
        QDPListMappingGetSubDict(rgb.get(), &index, &inMenu, &profileClass, &location, &fileName, &profileName, &count),
        -1);
    // The call fails but still sets its outputs: the reference kept from the first call is
    // replaced by null for the missing part, while the parts that exist are handed out. Callers
    // must go by the return code, not by a single pointer.
    EXPECT_EQ(profileName, nullptr);
    EXPECT_NE(fileName, nullptr);

    home.installFixture("rgb_only.plist");
    // The main dictionaries come together or the call fails; RGB alone, which this fixture has, is
    // not enough.
    EXPECT_EQ(QDPListMappingGetMainDict_FromPlist(&rgb, &sim, &dst), -1);
}

TEST(ProfileEntryReaders, IntegerAndStringEntriesWithTheirFallbacks) {
    auto dict = plist::Dictionary::create();
    dict->set("int", plist::Value(-17));
    // 2 to the power of 40 is 1099511627776, whose low 32 bits are all zero, so a plain cast would
    // turn it into 0.
    dict->set("wide", plist::Value(std::int64_t{1} << 40));
    dict->set("text", plist::Value("PROFILE.ICC"));
    dict->set("bad", plist::Value(std::string("AB\xff\xfe", 4)));
    // The explicit length keeps the NUL and the letters behind it; built from the literal alone,
    // the string would end at "AB".
    dict->set("nul", plist::Value(std::string("AB\0CD", 5)));
    // The literal is split because "\x1bB" would be read as one hexadecimal escape, B being a hex
    // digit.
    dict->set("control", plist::Value("A\x01\x1b" "B"));
    // EF BF BE is the correct UTF-8 form of U+FFFE, so checking the encoding alone would let it
    // through.
    dict->set("noncharacter", plist::Value("AB\xEF\xBF\xBE"));
    dict->set("number", plist::Value(12));

    std::int32_t value = 99;
    // The same variable goes through all the calls: 99 shows that this first one stores its value,
    // and -17 then has to survive each call that finds nothing usable.
    ReadDictionaryIntEntry(dict.get(), "int", &value);
    EXPECT_EQ(value, -17);
    ReadDictionaryIntEntry(dict.get(), "wide", &value);
    EXPECT_EQ(value, -17) << "a value beyond 32 bits leaves the integer unchanged";
    ReadDictionaryIntEntry(dict.get(), "text", &value);
    EXPECT_EQ(value, -17) << "a string leaves the integer unchanged";
    ReadDictionaryIntEntry(dict.get(), "absent", &value);
    EXPECT_EQ(value, -17);

    struct Case {
        const char* key;
        std::size_t size;
        const char* expect;
        const char* why;
    };
    // An entry that exists but has no usable text empties the buffer, while a missing key leaves
    // it alone. With size 5 the reader may store four characters and the NUL, so "PROFILE.ICC"
    // becomes "PROF".
    constexpr Case kCases[] = {
        {"text", 32, "PROFILE.ICC", "fits"},
        {"text", 5, "PROF", "cut to size-1 bytes"},
        {"text", 1, "", "room for the NUL only"},
        {"bad", 32, "", "invalid UTF-8 cannot be converted"},
        {"number", 32, "", "an integer cannot be converted"},
        {"nul", 32, "AB", "text ends at an embedded NUL"},
        {"control", 32, "", "control characters, which no XML document may hold, read as no text"},
        {"noncharacter", 32, "", "U+FFFE, which no XML document may hold, reads as no text"},
        {"absent", 32, "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", "without the key the buffer stays"},
    };
    for (const auto& c : kCases) {
        // The reader is offered at most 32 bytes; the 33rd is the test's own NUL, which stops
        // strlen when the missing key leaves 32 letters x.
        char buffer[33];
        std::memset(buffer, 'x', 32);
        buffer[32] = '\0';
        ReadDictionaryStringEntry(dict.get(), c.key, buffer, c.size);
        EXPECT_STREQ(buffer, c.expect) << c.why;
        // The rest of the buffer up to `size` must be zeroed, not just ended by one NUL. For the
        // missing key strlen is 32, so this loop does not run.
        for (std::size_t i = std::strlen(buffer); i < c.size; ++i) ASSERT_EQ(buffer[i], '\0') << c.why;
        // With size 5 this checks that bytes 5 to 31 still hold the x they were filled with.
        for (std::size_t i = c.size; i < 32; ++i) ASSERT_EQ(buffer[i], 'x') << c.why << ": wrote past size";
    }
}
