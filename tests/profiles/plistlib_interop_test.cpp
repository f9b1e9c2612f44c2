// Interchange with Python's plistlib: catalogues it writes (non-ASCII and escaped names, a byte-order
// mark, negative values, keys in any order) are read as written, and it reads what the store writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue_fixture.h"
#include "profiles/profile_store.h"

namespace {

// Kind i of the list arrays and of WrittenEntry is spelled kKinds[i], so the order here must
// follow the order of the lists handed to the store.
constexpr const char* kKinds[] = {"RGB", "SIM", "DST"};

// Text as a JSON string literal; bytes from 0x80 on pass through as UTF-8.
std::string jsonString(std::string_view text) {
    std::string out = "\"";
    // The unsigned type matters: with a signed char, bytes from 0x80 on would be negative, pass
    // the < 0x20 test and be escaped instead of copied.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// One entry that Python writes, and the fields the store must read back from it.
struct WrittenEntry {
    int kind, slot;
    std::int32_t index, inMenu, profileClass, location;
    const char* fileName;
    const char* profileName;
    const char* readFileName;  // as the 32-byte field holds it
    const char* readProfileName;
};

// The long Japanese name has 16 characters of 3 bytes, 48 in all. The field holds 31 bytes and a
// terminator; ten characters take 30 and an eleventh would need 33, so the cut falls between
// characters. Negative and extreme integers must come back unchanged.
const WrittenEntry kWritten[] = {
    {0, 0, 12, 4, 1, 4, "SRGB.ICC", "Müller & Söhne <sRGB>", "SRGB.ICC", "Müller & Söhne <sRGB>"},
    {0, 1, -1, 6, -2, -5, "A&B<C>.ICC", "\"quoted\" 'single'", "A&B<C>.ICC", "\"quoted\" 'single'"},
    {0, 2, 503, 6, 2, 5, "JP.ICC", "日本語のとても長いプロファイル名", "JP.ICC", "日本語のとても長いプ"},
    {1, 0, 7, 2, 3, 4, "SIM1.ICC", "🎨 Farbe", "SIM1.ICC", "🎨 Farbe"},
    {2, 0, INT32_MIN, 3, INT32_MAX, 4, "DST1.ICC", "Tab\there", "DST1.ICC", "Tab\there"},
};

// Builds the JSON that the Python script turns into a plist, with one object per kind that names
// only the slots in use.
std::string writtenSpec() {
    std::string spec = "{";
    for (int kind = 0; kind < kListKinds; ++kind) {
        if (kind) spec += ",";
        spec += jsonString(kKinds[kind]) + ":{\"slots\":{";
        bool first = true;
        int count = 0;
        for (const auto& e : kWritten) {
            if (e.kind != kind) continue;
            ++count;
            if (!first) spec += ",";
            first = false;
            spec += "\"" + std::to_string(e.slot) + "\":{\"IndexOnDevice\":" + std::to_string(e.index) +
                    ",\"InMenu\":" + std::to_string(e.inMenu) + ",\"ProfileClass\":" + std::to_string(e.profileClass) +
                    ",\"Location\":" + std::to_string(e.location) + ",\"FileName\":" + jsonString(e.fileName) +
                    ",\"ProfileName\":" + jsonString(e.profileName) + "}";
        }
        // SIM gets null in place of its count, so the reader must count the entries itself; RGB
        // gets 3 and DST 1.
        spec += "},\"iNum\":" + (kind == 1 ? std::string("null") : std::to_string(count)) + "}";
    }
    return spec + "}";
}

// A name key that the file must not hold.
struct DroppedName {
    int kind, slot;
    const char* field;
};

// The structure plistlib must find in a catalogue written from `lists`, slot by slot, without the
// `dropped` name keys.
std::string expectedCatalogue(const ProfileList (&lists)[kListKinds], const std::vector<DroppedName>& dropped) {
    // Unlike the spec above, this covers every slot, because the store writes free ones as well.
    // The array reference in the signature fixes the number of lists at kListKinds.
    std::string out = "{\"PlistVersion\":1";
    const char* intFields[] = {"IndexOnDevice", "InMenu", "ProfileClass", "Location"};
    for (int kind = 0; kind < kListKinds; ++kind) {
        const ProfileList& list = lists[kind];
        out += "," + jsonString(kKinds[kind]) + ":{\"iNum\":" + std::to_string(list.iNum);
        for (int f = 0; f < 4; ++f) {
            const char* field = intFields[f];
            out += ",\"" + std::string(field) + "\":{";
            for (int s = 0; s < kProfileListSlots; ++s) {
                const ProfileListItem& item = list.litem[s];
                // Same order as intFields, since f picks from both.
                const std::int32_t values[] = {item.iIndexOnDevice, item.iInMenu, item.iProfileClass, item.iLocation};
                char key[32];
                // Four digits, zero-filled: slot 7 of InMenu becomes InMenu0007.
                std::snprintf(key, sizeof key, "%s%04d", field, s);
                out += std::string(s ? "," : "") + jsonString(key) + ":" + std::to_string(values[f]);
            }
            out += "}";
        }
        for (const char* field : {"FileName", "ProfileName"}) {
            out += ",\"" + std::string(field) + "\":{";
            // The slot number cannot decide the comma here as it does for the integers: if slot 0
            // were dropped, slot 1 would start with one.
            bool first = true;
            for (int s = 0; s < kProfileListSlots; ++s) {
                bool skip = false;
                for (const auto& d : dropped)
                    skip = skip || (d.kind == kind && d.slot == s && std::strcmp(d.field, field) == 0);
                if (skip) continue;
                const ProfileListItem& item = list.litem[s];
                char key[32];
                std::snprintf(key, sizeof key, "%s%04d", field, s);
                out += std::string(first ? "" : ",") + jsonString(key) + ":" +
                       jsonString(std::strcmp(field, "FileName") == 0 ? item.FileName : item.ProfileName);
                first = false;
            }
            out += "}";
        }
        out += "}";
    }
    return out + "}";
}

}  // namespace

TEST(ProfilePlistlibInterop, ReadsCataloguesThatPythonWrote) {
    TempHome home;
    const std::string spec = home.dir() + "/spec.json";
    writeText(spec, writtenSpec());
    // The second pass asks Python for a byte-order mark on the same catalogue. The lists are made
    // anew each time, so values from the first pass cannot hide a failed read.
    for (bool bom : {false, true}) {
        std::string output;
        std::vector<std::string> args = {"write", spec, home.dir() + "/python.plist"};
        if (bom) args.push_back("--bom");
        ASSERT_EQ(runPython("plistlib_catalogue.py", args, &output), 0) << output;
        home.writeCatalogue(*readText(home.dir() + "/python.plist"));
        ProfileList lists[kListKinds] = {emptyList(), emptyList(), emptyList()};
        ASSERT_EQ(QDPListReadProfile_All(&lists[0], &lists[1], &lists[2]), 0) << "bom " << bom;
        EXPECT_EQ(lists[0].iNum, 3);
        EXPECT_EQ(lists[1].iNum, 1) << "no iNum: counted from the entries in use";
        EXPECT_EQ(lists[2].iNum, 1);
        for (const auto& e : kWritten) {
            const ProfileListItem& item = lists[e.kind].litem[e.slot];
            const std::string where = std::string(kKinds[e.kind]) + " slot " + std::to_string(e.slot);
            EXPECT_EQ(item.iIndexOnDevice, e.index) << where;
            EXPECT_EQ(item.iInMenu, e.inMenu) << where;
            EXPECT_EQ(item.iProfileClass, e.profileClass) << where;
            EXPECT_EQ(item.iLocation, e.location) << where;
            EXPECT_STREQ(item.FileName, e.readFileName) << where;
            EXPECT_STREQ(item.ProfileName, e.readProfileName) << where;
            EXPECT_TRUE(nameFieldIsClean(item.ProfileName)) << where;
            // The spec has no entry for iDriver, so it must stay at 0.
            EXPECT_EQ(item.iDriver, 0) << where;
        }
    }
}

TEST(ProfilePlistlibInterop, PythonReadsEveryKeyTypeAndValueTheStoreWrote) {
    TempHome home;
    ProfileList lists[kListKinds] = {emptyList(), emptyList(), emptyList()};
    // The last name is split into two literals because a hex escape runs on as long as hex digits
    // follow: \x1bB would be read as one number.
    lists[0] = makeList({makeItem(kInMenuPresentShown, "SRGB.ICC", kLocationDisk, 12, "Müller & Söhne <sRGB>"),
                         makeItem(kInMenuManualShown, "A&B<C>.ICC", kLocationCard, -1, "]]> \"x\" 'y'"),
                         makeItem(kInMenuManualHidden, "BAD.ICC", kLocationDisk, 3, ""),
                         makeItem(kInMenuDeviceShown, "CTL.ICC", kLocationDisk, 4, "A\x01\x1b" "B")});
    // 0xE9 opens a three-byte sequence in UTF-8 and nothing valid follows. The copy brings no
    // terminator, so the byte after these four must already be zero.
    std::memcpy(lists[0].litem[2].ProfileName, "caf\xe9", 4);  // Latin-1 bytes: no UTF-8 text
    // Together with INT32_MAX as an index below, this checks both ends of the integer range.
    lists[0].litem[1].iProfileClass = INT32_MIN;
    // The expected structure has no key for iDriver, so the comparison also shows that the value
    // stays out of the file.
    lists[0].litem[0].iDriver = 3;
    lists[1] = makeList({makeItem(kInMenuDeviceShown, "日本語.ICC", kLocationDisk, INT32_MAX, "🎨 Farbe")});
    // A free slot with leftovers and a count of 0: writing does no tidying, so the file must hold
    // these values.
    lists[2].litem[7] = makeItem(kInMenuEmpty, "LEFTOVER.ICC", 9, 9, "kept in the file as it is");
    lists[2].iNum = 0;
    ASSERT_EQ(QDPListWriteProfile_All(&lists[0], &lists[1], &lists[2]), 0);

    // Neither the name that is no UTF-8 nor the one of control characters is in the file.
    const std::vector<DroppedName> dropped = {{0, 2, "ProfileName"}, {0, 3, "ProfileName"}};
    writeText(home.dir() + "/expected.json", expectedCatalogue(lists, dropped));
    std::string output;
    EXPECT_EQ(runPython("plistlib_catalogue.py", {"compare", home.dir() + "/expected.json", home.catalogue()}, &output),
              0)
        << output;
    // The comparison itself must catch a difference.
    lists[1].litem[0].iInMenu = kInMenuManualShown;
    writeText(home.dir() + "/expected.json", expectedCatalogue(lists, dropped));
    output.clear();
    EXPECT_EQ(runPython("plistlib_catalogue.py", {"compare", home.dir() + "/expected.json", home.catalogue()}, &output),
              1)
        << output;
}
