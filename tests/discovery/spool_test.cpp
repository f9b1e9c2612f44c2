// The file-name rule, and the spool: which column fills which field, the row number, the count,
// and the bounds that hostile values keep (rows out of range, short names, long strings).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "discovery/file_name_rule.h"
#include "discovery/spool.h"
#include "spool_text.h"
#include "spool_values.h"

namespace {

// The reason text is printed on failure, since the name alone rarely shows which limit it tests.
struct FileNameCase {
    const char* name;
    bool valid;
    const char* why;
};
// The name splits at its first dot: up to 27 characters before it, up to 3 after. "a.b.c" has the
// extension "b.c", three characters, and passes; "a.b.cd" has "b.cd", four, and fails.
constexpr FileNameCase kFileNames[] = {
    {"photo.icc", true, "plain 8.3"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0.icc", true, "27 + dot + 3: the longest valid name"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZ01.icc", false, "a base name of 28 characters"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0", true, "27 characters without a dot"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZ01", false, "28 characters without a dot"},
    {"photo.icce", false, "a four-character extension"},
    {"a.b.c", true, "a second dot counts as extension text"},
    {"a.b.cd", false, "a second dot and three more characters"},
    {".icc", false, "an empty base name"},
    {"photo.", true, "an empty extension"},
    {"!#$%&'()-^_`{}~.x", true, "every allowed punctuation mark"},
    {"my photo.icc", false, "a space"},
    {"a/b.icc", false, "a slash"},
    {"caf\xc3\xa9.icc", false, "bytes from 0x80 up"},
    {"", false, "empty"},
};

TEST(FileNameRule, Table) {
    for (const auto& c : kFileNames) EXPECT_EQ(bJudgement8point3Format(c.name), c.valid) << c.why;
    EXPECT_FALSE(bJudgement8point3Format(nullptr));
}

// A one-byte name is valid exactly when the filter allows that byte, with one exception: the
// filter accepts a dot, but the name "." has an empty base. Byte 0 is left out because it would
// end the name.
TEST(FileNameRule, FilterMatchesTheRuleForEveryByte) {
    for (int b = 1; b < 256; ++b) {
        const char name[2] = {static_cast<char>(b), '\0'};
        EXPECT_EQ(FileNameFilter(name[0]), bJudgement8point3Format(name) || b == '.') << "byte " << b;
    }
}

// The spool is one object shared by the tests, so each test begins by clearing it.
class Spool : public ::testing::Test {
protected:
    void SetUp() override { vSpoolPlist(nullptr, 0, nullptr, true); }
};

// The last index part is the row, so these values land in row 2, array slot 1. The count is 1
// because it follows the index values in column 1, not the row number. Column 7 fills the driver
// field, and the 99 from column 6 appears nowhere.
TEST_F(Spool, ColumnsFillTheirRowsFields) {
    spoolInteger(instance(1, {1, 2}), 7);
    spoolInteger(instance(2, {1, 2}), 5);
    spoolString(instance(3, {1, 2}), "Photo Glossy");
    spoolString(instance(4, {1, 2}), "PHOTO.ICC");
    spoolInteger(instance(5, {1, 2}), 3);
    spoolInteger(instance(6, {1, 2}), 99);  // not read
    spoolInteger(instance(7, {1, 2}), 1);
    EXPECT_EQ(spoolText(PlistForSpool),
              "count 1\nrow 2 index=7 location=5 class=3 driver=1 file=\"PHOTO.ICC\" name=\"Photo Glossy\"\n");
}

TEST_F(Spool, ClearEmptiesEveryByte) {
    spoolInteger(instance(1, {1, 1}), 1);
    // Row 9 has no index value and lies beyond the count of 1; clearing only the counted rows
    // would leave this "x" behind.
    spoolString(instance(3, {1, 9}), "x");
    vSpoolPlist(nullptr, 0, nullptr, true);
    ProfileList zero;
    zeroProfileList(zero);
    EXPECT_TRUE(sameProfileList(PlistForSpool, zero));
}

// Holds the whole instance name and not just its index, so that names too short to contain a
// column can be tried.
struct IgnoredCase {
    std::vector<std::uint64_t> name;
    SpoolValue value;
    const char* why;
};

// A full instance name has 18 parts: 15 of the root, the column and two index parts. The cases
// shorten it, push the row outside 1 to 500, or pair a column with the wrong value type; the spool
// must stay untouched.
TEST_F(Spool, HostileValuesAreIgnored) {
    const unsigned char text[] = "PHOTO.ICC";
    const IgnoredCase cases[] = {
        {instance(1, {1, 0}), {kSpoolTypeInteger, 5, nullptr, 8}, "row 0"},
        {instance(1, {1, 501}), {kSpoolTypeInteger, 5, nullptr, 8}, "row 501"},
        {instance(1, {1, 0xFFFFFFFFull}), {kSpoolTypeInteger, 5, nullptr, 8}, "a huge row"},
        {instance(1, {1}), {kSpoolTypeInteger, 5, nullptr, 8}, "17 sub-identifiers: no row"},
        {instance(1, {}), {kSpoolTypeInteger, 5, nullptr, 8}, "the column alone"},
        {{1, 3, 6}, {kSpoolTypeInteger, 5, nullptr, 8}, "shorter than a column"},
        {instance(1, {1, 1}), {kSpoolTypeOctetString, 0, text, 9}, "a string in an integer column"},
        {instance(4, {1, 1}), {kSpoolTypeInteger, 5, nullptr, 8}, "an integer in a string column"},
        {instance(4, {1, 1}), {0x06, 0, text, 9}, "an OID in a string column"},
        {instance(8, {1, 1}), {kSpoolTypeInteger, 5, nullptr, 8}, "a column beyond the table"},
    };
    // There is no clearing between cases, so anything stored by one case also fails those after
    // it; the first failure names the culprit.
    for (const auto& c : cases) {
        vSpoolPlist(c.name.data(), c.name.size(), &c.value, false);
        EXPECT_EQ(spoolText(PlistForSpool), "count 0\n") << c.why;
    }
    // A null name comes with a length of 3 here, so the length alone must not lead to a read.
    vSpoolPlist(nullptr, 3, nullptr, false);
    EXPECT_EQ(spoolText(PlistForSpool), "count 0\n") << "no name and no value without the clear flag";
}

TEST_F(Spool, LongStrings) {
    const std::string name31(31, 'N');
    // 31 bytes is the longest profile name kept whole; the 40 bytes on the next line are cut to
    // 31.
    spoolString(instance(3, {1, 1}), name31);
    spoolString(instance(3, {1, 2}), std::string(40, 'L'));
    // 29 ASCII bytes and a three-byte character across the 31-byte limit.
    spoolString(instance(3, {1, 3}), std::string(29, 'a') + "\xE2\x80\x93" + "tail");
    // 27 characters and ".icc" make 31 bytes, the longest file name that is stored. The 32 bytes
    // on the next line are dropped, not cut, and leave the field empty.
    spoolString(instance(4, {1, 1}), std::string(27, 'F') + ".icc");
    spoolString(instance(4, {1, 2}), std::string(32, 'F'));
    // The explicit length of 46 carries the bytes after the zero into the string. The value is
    // longer than the limit, but the name ends at the zero after 9 bytes, so it is stored.
    spoolString(instance(4, {1, 3}), std::string("SHORT.ICC\0garbage-after-the-zero-byte-and-more", 46));
    EXPECT_EQ(spoolText(PlistForSpool),
              "count 0\n"
              "row 1 index=0 location=0 class=0 driver=0 file=\"" + std::string(27, 'F') + ".icc\" name=\"" + name31 + "\"\n"
              "row 2 index=0 location=0 class=0 driver=0 file=\"\" name=\"" + std::string(31, 'L') + "\"\n"
              "row 3 index=0 location=0 class=0 driver=0 file=\"SHORT.ICC\" name=\"" + std::string(29, 'a') + "\"\n")
        << "file names of 32 bytes or more are not stored; profile names are cut at a character boundary";
}

// "A.ICC" and its zero cover six bytes of "LONGNAME.ICC". If the rest were not cleared, "ME.ICC"
// would remain and spoolText would mark the name "!unclean".
TEST_F(Spool, ALaterShorterStringLeavesNoTail) {
    spoolString(instance(4, {1, 1}), "LONGNAME.ICC");
    spoolString(instance(4, {1, 1}), "A.ICC");
    EXPECT_EQ(spoolText(PlistForSpool), "count 0\nrow 1 index=0 location=0 class=0 driver=0 file=\"A.ICC\" name=\"\"\n");
    // An empty string may come without any bytes at all.
    const std::vector<std::uint64_t> name = instance(4, {1, 1});
    // Built by hand because spoolString passes the data pointer of a std::string, which is not
    // null even for an empty one.
    const SpoolValue empty{kSpoolTypeOctetString, 0, nullptr, 0};
    vSpoolPlist(name.data(), name.size(), &empty, false);
    EXPECT_EQ(spoolText(PlistForSpool), "count 0\n") << "an empty value empties the name";
}

// The count goes up with each index value stored, not with each distinct row, so repeated values
// for one row must not push it past the list's 500 entries.
TEST_F(Spool, CountGrowsPerStoredIndexValueUpTo500) {
    spoolInteger(instance(1, {1, 0}), 1);    // not stored
    spoolInteger(instance(1, {1, 501}), 1);  // not stored
    EXPECT_EQ(PlistForSpool.iNum, 0);
    // An instance name with a third index part gives one row many index values.
    for (std::uint64_t extra = 1; extra <= 600; ++extra) spoolInteger(instance(1, {1, 2, extra}), 9);
    EXPECT_EQ(PlistForSpool.iNum, 500);
    // The row comes from the second index part, so all 600 values went to row 2.
    EXPECT_EQ(PlistForSpool.litem[1].iIndexOnDevice, 9);
}

// The values go in as long and come out of 32-bit fields; -1 must keep its sign, and 2147483647 is
// the largest value that fits.
TEST_F(Spool, IntegersKeepTheir32Bits) {
    spoolInteger(instance(1, {1, 1}), -1);
    spoolInteger(instance(7, {1, 1}), 2147483647L);
    EXPECT_EQ(PlistForSpool.litem[0].iIndexOnDevice, -1);
    EXPECT_EQ(PlistForSpool.litem[0].iDriver, 2147483647);
}

}  // namespace
