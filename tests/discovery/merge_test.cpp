// The merge of the spool into the catalogue: the resulting state of every stored state for each
// walk outcome, which rows enter which lists, identity, purges, and the unreadable catalogue kept.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue_text.h"
#include "discovery/catalogue_guard.h"
#include "discovery/merge.h"
#include "spool_values.h"
#include "support/catalogue_home.h"

namespace {

using namespace std::string_view_literals;

// Each test puts entries in a catalogue, feeds printer rows into the spool, runs the merge with
// the walk's outcome code and compares the catalogue read back as text. The spool is shared by all
// tests in the program, so the fixture clears it in SetUp; the catalogue lives in the home folder
// set up by the member, which is built before SetUp runs. Tests that loop over cases have to clear
// the spool themselves between cases.
class Merge : public ::testing::Test {
protected:
    void SetUp() override { vSpoolPlist(nullptr, 0, nullptr, true); }
    CatalogueHome home{CatalogueHome::Folders::WithPreferences};
};

// Stored RGB entries in every state 1 to 6, files S1.ICC to S6.ICC on disk, indexes 1 to 6.
const std::vector<StoredEntry> kEveryState = {
    {1, "S1.ICC", 4, 1}, {2, "S2.ICC", 4, 2}, {3, "S3.ICC", 4, 3},
    {4, "S4.ICC", 4, 4}, {5, "S5.ICC", 4, 5}, {6, "S6.ICC", 4, 6},
};

// The number r serves as both row and index, and file name and location 4 equal the stored
// entry's, so r = 3 matches S3.ICC@4. The profile name differs from the empty stored one, which
// makes a refreshed name visible in the result.
void reportEveryStoredRow() {
    for (std::uint64_t r = 1; r <= 6; ++r)
        spoolRow({r, long(r), 4, 1, "S" + std::to_string(r) + ".ICC", "printer name"});
}

// The expected text is compared whole, so it fixes the order and the absence of entries as well as
// their states.
struct OutcomeCase {
    int code;
    bool reported;
    const char* expected;
    const char* why;
};
// With code 0, a reported row turns states 1, 2 and 5 into 2, and 3, 4 and 6 into 4. Without a
// report, 1 and 2 become 1, 3 and 4 become 6, and 5 and 6 stay. A nonzero code drops 1 and 2. In
// the last case S1.ICC and S2.ICC stay out although their rows are spooled, while S5.ICC still
// goes from 5 to 2.
const OutcomeCase kOutcomes[] = {
    {0, true,
     "RGB S1.ICC@4 #1 state 2 ''\nRGB S2.ICC@4 #2 state 2 ''\nRGB S3.ICC@4 #3 state 4 ''\n"
     "RGB S4.ICC@4 #4 state 4 ''\nRGB S5.ICC@4 #5 state 2 ''\nRGB S6.ICC@4 #6 state 4 ''\n",
     "walk succeeded, every row reported: confirmed; names not refreshed"},
    {0, false,
     "RGB S1.ICC@4 #1 state 1 ''\nRGB S2.ICC@4 #2 state 1 ''\nRGB S3.ICC@4 #3 state 6 ''\n"
     "RGB S4.ICC@4 #4 state 6 ''\nRGB S5.ICC@4 #5 state 5 ''\nRGB S6.ICC@4 #6 state 6 ''\n",
     "walk succeeded, nothing reported: shown ones become hand-managed"},
    {1, false,
     "RGB S3.ICC@4 #3 state 6 ''\nRGB S4.ICC@4 #4 state 6 ''\nRGB S5.ICC@4 #5 state 5 ''\n"
     "RGB S6.ICC@4 #6 state 6 ''\n",
     "walk failed: hidden printer profiles go, shown ones stay as 6"},
    {2, true,
     "RGB S3.ICC@4 #3 state 4 ''\nRGB S4.ICC@4 #4 state 4 ''\nRGB S5.ICC@4 #5 state 2 ''\n"
     "RGB S6.ICC@4 #6 state 4 ''\n",
     "rows spooled before a failure merge after the failure reset"},
};

// The merge rewrites the catalogue, so every case stores the six entries afresh. The return value
// is 0 for failed walks too: it does not echo the outcome code.
TEST_F(Merge, StoredStateAfterEachOutcome) {
    for (const auto& c : kOutcomes) {
        ASSERT_TRUE(storeCatalogue(kEveryState, {}, {}));
        // SetUp runs once per test, not once per case; rows kept from the first case would spoil
        // the second, which expects none reported.
        vSpoolPlist(nullptr, 0, nullptr, true);
        if (c.reported) reportEveryStoredRow();
        EXPECT_EQ(vRestructPlistSpool2Current(c.code), 0);
        EXPECT_EQ(catalogueText(), c.expected) << c.why;
    }
}

// Classes 1 and 2 go to RGB, class 3 goes to both SIM and DST, and class 4 to no list. Rows 4 to 7
// each break one condition and are otherwise acceptable, so a wrong entry in the text points to
// the condition that failed. New entries start in state 2 with the printer's profile name.
TEST_F(Merge, NewRowsByClassLocationAndName) {
    spoolRow({1, 11, 4, 1, "RGB1.ICC", "sRGB"});
    spoolRow({2, 12, 5, 2, "RGB2.ICC", "Adobe"});
    spoolRow({3, 13, 4, 3, "CMYK.ICC", "Press"});
    spoolRow({4, 14, 3, 1, "LOC3.ICC", "location 3"});
    spoolRow({5, 15, 4, 4, "CLASS4.ICC", "class 4"});
    spoolRow({6, 16, 4, 1, "BAD.ICCE", "four-character extension"});
    spoolRow({7, 17, 4, 1, "", "no file name"});
    vRestructPlistSpool2Current(0);
    EXPECT_EQ(catalogueText(),
              "RGB RGB1.ICC@4 #11 state 2 'sRGB'\nRGB RGB2.ICC@5 #12 state 2 'Adobe'\n"
              "SIM CMYK.ICC@4 #13 state 2 'Press'\nDST CMYK.ICC@4 #13 state 2 'Press'\n");
}

// The row at location 4 confirms the stored entry, from state 3 to 4, and leaves its name alone.
// The row at location 5 has the same file name but no stored partner, so it becomes a second
// entry.
TEST_F(Merge, IdentityIsFileNameAndLocation) {
    ASSERT_TRUE(storeCatalogue({{3, "SAME.ICC", 4, 1, "old name"}}, {}, {}));
    spoolRow({1, 1, 4, 1, "SAME.ICC", "new name"});
    spoolRow({2, 2, 5, 1, "SAME.ICC", "on the card"});
    vRestructPlistSpool2Current(0);
    EXPECT_EQ(catalogueText(), "RGB SAME.ICC@4 #1 state 4 'old name'\nRGB SAME.ICC@5 #2 state 2 'on the card'\n");
}

// HAND.ICCX has a four-character extension and the last name a base of 28 characters, so both go.
// At index 0, state 6 is removed but state 4 survives as 6 with a new index: 501, since 502
// belongs to KEEP.ICC.
TEST_F(Merge, StoredEntriesThatTheRulesRemove) {
    ASSERT_TRUE(storeCatalogue({{6, "HAND.ICCX", 4, 501}, {5, "KEEP.ICC", 4, 502}, {6, "ZERO.ICC", 4, 0},
                                {4, "SHOWN0.ICC", 4, 0}, {5, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01.I", 4, 503}},
                               {}, {}));
    vRestructPlistSpool2Current(0);
    EXPECT_EQ(catalogueText(), "RGB KEEP.ICC@4 #502 state 5 ''\nRGB SHOWN0.ICC@4 #501 state 6 ''\n")
        << "bad names go even when entered by hand; index 0 goes unless shown";
}

TEST_F(Merge, PurgedLeftoverInAFreeSlotKeepsTheCount) {
    // Two entries in use and, in the free slot after them, a leftover name that breaks the rule. Were
    // the count lowered for it, the match would stop short of B.ICC and add it a second time.
    ProfileList rgb = listOf({{1, "A.ICC", 4, 1}, {1, "B.ICC", 4, 2}});
    // The count stays 2, so slot 2 is outside the used part; the space is what makes the name
    // invalid.
    std::strcpy(rgb.litem[2].FileName, "LEFT OVER.ICC");
    const ProfileList empty = listOf({});
    ASSERT_EQ(QDPListWriteProfile_All(&rgb, &empty, &empty), 0);
    // Reading the file back proves that slots beyond the count are stored. If they were not, the
    // merge would never meet the leftover and the test would pass without testing anything.
    ProfileList stored = listOf({}), sim = listOf({}), dst = listOf({});
    ASSERT_EQ(QDPListReadProfile_All(&stored, &sim, &dst), 0);
    ASSERT_STREQ(stored.litem[2].FileName, "LEFT OVER.ICC") << "the fixture needs the leftover in the file";

    // Only B.ICC is reported: it moves to state 2 while A.ICC stays at 1. A second B.ICC line
    // would mean that the match had missed the stored one.
    spoolRow({1, 2, 4, 1, "B.ICC", ""});
    vRestructPlistSpool2Current(0);
    EXPECT_EQ(catalogueText(), "RGB A.ICC@4 #1 state 1 ''\nRGB B.ICC@4 #2 state 2 ''\n");
}

TEST_F(Merge, OnlyRowsUpToTheCountAreMerged) {
    // Index values for rows 1 and 2 only: row 3's other columns are never merged.
    spoolRow({1, 1, 4, 1, "ONE.ICC", ""});
    spoolRow({2, 2, 4, 1, "TWO.ICC", ""});
    // Row 3 gets a valid location, file name and class, so the count of 2 is the one thing that
    // keeps it out of the RGB list.
    spoolInteger(instance(2, {1, 3}), 4);
    spoolString(instance(4, {1, 3}), "THREE.ICC");
    spoolInteger(instance(5, {1, 3}), 1);
    vRestructPlistSpool2Current(0);
    EXPECT_EQ(catalogueText(), "RGB ONE.ICC@4 #1 state 2 ''\nRGB TWO.ICC@4 #2 state 2 ''\n");
}

TEST_F(Merge, AFullListDropsNewRows) {
    std::vector<std::string> names;
    std::vector<StoredEntry> full;
    // The entries keep bare pointers into these strings, so all names are added before the first
    // c_str() is taken. A later push_back could move the strings and leave the pointers dangling.
    for (int i = 0; i < kProfileListSlots; ++i) names.push_back("F" + std::to_string(i) + ".ICC");
    for (int i = 0; i < kProfileListSlots; ++i) full.push_back({5, names[i].c_str(), 4, 600 + i});
    ASSERT_TRUE(storeCatalogue(full, {}, {}));
    spoolRow({1, 1, 4, 1, "NEW.ICC", ""});
    // The row carries index 2, but the stored entry keeps its own 607: a confirmation changes the
    // state, not the index.
    spoolRow({2, 2, 4, 1, "F7.ICC", ""});
    vRestructPlistSpool2Current(0);
    const std::string text = catalogueText();
    EXPECT_EQ(text.find("NEW.ICC"), std::string::npos);
    EXPECT_NE(text.find("RGB F7.ICC@4 #607 state 2"), std::string::npos) << "a stored one is still confirmed";
}

TEST_F(Merge, MissingCatalogueIsCreatedWithTheRows) {
    takeWalkBackup();
    EXPECT_EQ(TempFolder::read(home.backup()), "") << "no list file: the backup is emptied";
    spoolRow({1, 1, 4, 1, "NEW.ICC", "New"});
    // Code 1 is a failed walk, yet the spooled row is still added, and the catalogue file is
    // created for it.
    EXPECT_EQ(vRestructPlistSpool2Current(1), 0);
    EXPECT_EQ(catalogueText(), "RGB NEW.ICC@4 #1 state 2 'New'\n");
}

// Files beside the catalogue whose names begin with the catalogue's name and ".unreadable-".
std::vector<std::string> setAsideFiles(const CatalogueHome& home) {
    std::vector<std::string> found;
    // Cuts the folder and its slash off the path: with folder "/p" and catalogue "/p/list", the
    // text from position 3 is "list".
    const std::string prefix = home.catalogue().substr(home.preferences().size() + 1) + ".unreadable-";
    if (DIR* dir = opendir(home.preferences().c_str())) {
        while (const dirent* entry = readdir(dir))
            if (std::string(entry->d_name).starts_with(prefix)) found.push_back(home.preferences() + "/" + entry->d_name);
        closedir(dir);
    }
    // The order from readdir is unspecified; sorting makes the result repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

// The bytes are a string_view because the content may hold a zero byte, where a plain C string
// would end.
struct UnreadableCase {
    std::string_view bytes;
    const char* why;
};
// The sv suffix keeps the full length: the first case is 9 bytes, although it begins with a zero
// byte.
constexpr UnreadableCase kUnreadable[] = {
    {"\x00\x01garbage"sv, "not a property list"},
    {"<?xml version=\"1.0\"?><html><body>foreign</body></html>"sv, "a foreign XML document"},
    {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>RGB</key><dict>"
     "<key>iNum</key><integer>0</integer><key>IndexOnDevice</key><dict/><key>InMenu</key><dict/>"
     "<key>ProfileClass</key><dict/><key>Location</key><dict/><key>FileName</key><dict/>"
     "<key>ProfileName</key><dict/></dict></dict></plist>\n"sv,
     "a property list holding only \"RGB\""},
};

// Each case saves a good catalogue and its backup, damages the catalogue, then takes another
// backup and merges. The entry GOOD.ICC is not brought back from the backup: the new catalogue
// holds just the spooled row.
TEST_F(Merge, UnreadableCatalogueIsSetAsideAndTheBackupKept) {
    for (const auto& c : kUnreadable) {
        ASSERT_TRUE(storeCatalogue({{4, "GOOD.ICC", 4, 1}}, {}, {}));
        takeWalkBackup();
        const std::string good = TempFolder::read(home.backup());
        ASSERT_NE(good.find("GOOD.ICC"), std::string::npos);

        const std::string damaged(c.bytes);
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before the next backup reads it.
        std::ofstream(home.catalogue(), std::ios::binary | std::ios::trunc) << damaged;
        // Files set aside by earlier cases remain in the same home, so the check is for one more
        // than before: 0 to 1, then 1 to 2, then 2 to 3.
        const auto before = setAsideFiles(home);

        takeWalkBackup();
        EXPECT_EQ(TempFolder::read(home.backup()), good) << c.why << ": the last good backup stays";

        spoolRow({1, 1, 4, 1, "NEW.ICC", ""});
        EXPECT_EQ(vRestructPlistSpool2Current(0), 0);
        const auto after = setAsideFiles(home);
        ASSERT_EQ(after.size(), before.size() + 1) << c.why << ": never over an earlier one";
        bool foundDamaged = false;
        for (const std::string& file : after) foundDamaged = foundDamaged || TempFolder::read(file) == damaged;
        EXPECT_TRUE(foundDamaged) << c.why << ": the damaged bytes are kept";
        EXPECT_EQ(catalogueText(), "RGB NEW.ICC@4 #1 state 2 ''\n") << c.why;
        // Leaves an empty spool for the next case, as SetUp does for the next test.
        vSpoolPlist(nullptr, 0, nullptr, true);
    }
}

// Counterpart of the case above: with no earlier backup to protect, even unreadable bytes are
// copied.
TEST_F(Merge, WithoutABackupTheUnreadableOneIsCopied) {
    std::ofstream(home.catalogue(), std::ios::binary) << "broken";
    takeWalkBackup();
    EXPECT_EQ(TempFolder::read(home.backup()), "broken") << "nothing better to keep";
}

}  // namespace
