// Tests of the PPD binding: choice rows and menus from the stand-in and fixture PPDs, the conflict
// test that leaves every mark as it was, the encoding table, and decoding of PPD texts.
#include <gtest/gtest.h>

#include "controltable/pde_common.h"
#include "controltable/ppd_text.h"
#include "ppd_test_binding.h"
#include "table_fixture.h"

namespace {

// Opens PPDs through libcups and checks what PDECommon derives from them: choice rows, menu
// titles, conflict answers and text encodings. Rows and menus are built from the option's choices,
// with each text decoded by the encoding that the handle reports. The handle carries shared state,
// namely its marks, conflict flags and reported encoding, so the conflict tests compare snapshots
// taken before and after the calls. rowsOf() reports a failed read as a test failure and then
// returns an empty list, so callers assert the size before indexing.
ChoiceList rowsOf(ppd_file_s* ppd, const char* option) {
    std::shared_ptr<ChoiceList> list;
    EXPECT_EQ(PDECommon::commonGetPPDArrayForUIOption(ppd, option, &list), kPDENoErr) << option;
    return list ? *list : ChoiceList();
}

// A row holds, in order, the option keyword, the option's default choice, the choice's own
// keyword, its text and its conflict tag. The default "False" is therefore repeated in both rows,
// while "True" and "False" in third place tell them apart.
TEST(ChoiceRows, StandInCheckBoxRowsCarryDefaultTextAndConflict) {
    TestPpd ppd = openTestPpd(standInPpd("TQ46-2.ppd"));
    ASSERT_TRUE(ppd);
    // Auto trapping is on by default, and grayscale conflicts with it: the "True" row is in conflict.
    const ChoiceList rows = rowsOf(ppd.get(), "QDColorAsGray");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (ChoiceRow{"QDColorAsGray", "False", "True", "On", "ConflictTrue"}));
    EXPECT_EQ(rows[1], (ChoiceRow{"QDColorAsGray", "False", "False", "Off", "ConflictFalse"}));
}

// The list pointer must still name the same object after the failure, not merely an equal one. A
// null handle gives the same result code as an unknown option.
TEST(ChoiceRows, MissingOptionLeavesTheListUntouched) {
    TestPpd ppd = openTestPpd(standInPpd("TQ46-2.ppd"));
    auto untouched = std::make_shared<ChoiceList>(1);
    auto list = untouched;
    EXPECT_EQ(PDECommon::commonGetPPDArrayForUIOption(ppd.get(), "QDNoSuchOption", &list), kPDEOptionNotFound);
    EXPECT_EQ(list, untouched);
    EXPECT_EQ(PDECommon::commonGetPPDArrayForUIOption(nullptr, "QDEdgeType", &list), kPDEOptionNotFound);
}

TEST(ChoiceRows, ZeroChoiceOptionGivesAnEmptyListAndAnEmptiedMenu) {
    TestPpd ppd = openTestPpd(fixturePpd("zero_choices.ppd"));
    ASSERT_TRUE(ppd);
    HandTable t;
    auto* menu = t.popUp("QDBrightness");
    // An item present beforehand makes the emptying visible. An option without choices empties the
    // menu, whereas an option that the PPD lacks leaves the menu's items in place.
    menu->addItemWithTitle("made with the view");
    t.buildChoices(ppd.get());
    ASSERT_TRUE(t.entry(0).choiceList);
    EXPECT_TRUE(t.entry(0).choiceList->empty());
    PDECommon::commonReBuildMenuFromPPD(ppd.get(), &t.entry(0));
    EXPECT_EQ(menu->numberOfItems(), 0);
}

TEST(ChoiceRows, CounterCountsAppendedRows) {
    TestPpd ppd = openTestPpd(standInPpd("TQ46-2.ppd"));
    ChoiceList list(1);  // rows are appended after what the list holds
    // The counter starts at 2 although the list holds one row, which shows that it is raised by
    // the number of rows added and not set to the list's size: five choices give 2 + 5 = 7, and
    // the list grows to 1 + 5 = 6.
    std::int16_t count = 2;
    EXPECT_EQ(PDECommon::commonGetUIListFromPPD(ppd.get(), "QDImageDestinationProfile", &list, &count), kPDENoErr);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(list.size(), 6u);
    // Index 0 is the blank row that was there before, so the first choice of the option lands at
    // index 1.
    EXPECT_EQ(list[1][kChoiceKeyword], "Auto");
}

TEST(MenuFromPPD, ItemsAreTheChoiceTextsInPPDOrder) {
    TestPpd ppd = openTestPpd(standInPpd("TQ46-2.ppd"));
    HandTable t;
    auto* menu = t.popUp("QDEdgeType");
    auto* stranger = t.popUp("QDNoSuchOption");
    stranger->addItemWithTitle("kept");
    // No choice list was built for these entries: the rebuild takes the texts from the PPD itself.
    PDECommon::commonReBuildMenuFromPPD(ppd.get(), &t.entry(0));
    PDECommon::commonReBuildMenuFromPPD(ppd.get(), &t.entry(0));  // rebuilding never accumulates
    PDECommon::commonReBuildMenuFromPPD(ppd.get(), &t.entry(1));
    EXPECT_EQ(menu->itemTitles(), (std::vector<std::string>{"Off", "Light", "Medium", "Strong"}));
    EXPECT_EQ(stranger->itemTitles(), std::vector<std::string>{"kept"});
}

// Both stand-in PPDs, the second in Shift_JIS, decoded by libcups and shown as UTF-8.
TEST(MenuFromPPD, StandInsInTwoEncodingsShowTheirTexts) {
    struct Case {
        const char* ppd;
        const char* option;
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        {"TQ46-2.ppd", "QDImageRGBSource", {"None", "sRGB", "Adobe\u00ae RGB (1998)", "Wide Gamut RGB", "ColorMatch RGB"}},
        {"TQ46-2-ja.ppd", "QDQuickColor", {"一般オフィス", "写真", "プレゼンテーション", "カスタム"}},
        {"TQ46-2-ja.ppd", "QDImageRGBSource", {"なし", "sRGB", "Adobe RGB (1998)", "広色域 RGB", "ColorMatch RGB"}},
    };
    for (const auto& c : cases) {
        TestPpd ppd = openTestPpd(standInPpd(c.ppd));
        ASSERT_TRUE(ppd) << c.ppd;
        HandTable t;
        auto* menu = t.popUp(c.option);
        // The choice rows and the menu are filled by separate calls, so the titles are checked
        // against both; a decoding slip in one of them would not show in the other.
        t.buildChoices(ppd.get());
        PDECommon::commonReBuildMenuFromPPD(ppd.get(), &t.entry(0));
        EXPECT_EQ(menu->itemTitles(), c.titles) << c.ppd << " " << c.option;
        // Menu item i and choice row i must describe the same choice, since a selected index is
        // used as a row number.
        for (std::size_t i = 0; i < c.titles.size(); ++i)
            EXPECT_EQ((*t.entry(0).choiceList)[i][kChoiceText], c.titles[i]) << c.ppd << " row " << i;
    }
}

// A PPD that declares no encoding is read by libcups as ISO 8859-1 and held in UTF-8; the handle
// then reports no encoding, and its texts must not be read as Mac OS Roman.
TEST(MenuFromPPD, UndeclaredEncodingDecodesAsTheUTF8LibcupsHolds) {
    TestPpd ppd = openTestPpd(fixturePpd("no_encoding.ppd"));
    ASSERT_TRUE(ppd);
    HandTable t;
    auto* menu = t.popUp("QDEdgeType");
    PDECommon::commonReBuildMenuFromPPD(ppd.get(), &t.entry(0));
    EXPECT_EQ(menu->itemTitles(), (std::vector<std::string>{"Off", "L\u00e9ger", "Tr\u00e8s fort"}));
}

// One text that cannot be decoded costs only its own text. The row stays with an empty string, so
// "Strong" remains row 2 and the later positions do not shift.
TEST(ChoiceRows, TextThatDoesNotDecodeLeavesAnEmptyPosition) {
    TestPpd ppd = openTestPpd(fixturePpd("bad_utf8.ppd"));
    ASSERT_TRUE(ppd);
    const ChoiceList rows = rowsOf(ppd.get(), "QDEdgeType");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1], (ChoiceRow{"QDEdgeType", "Off", "Light", "", "ConflictFalse"}));
    EXPECT_EQ(rows[2][kChoiceText], "Strong");
}

// The conflict test marks each choice for a moment: afterwards every mark, every choice's flag and
// every conflict flag must be as before, also for options that had no marked choice.
TEST(ConflictTest, LeavesEveryMarkAndConflictFlagAsItWas) {
    struct Case {
        const char* ppd;
        bool markDefaults;
        const char* why;
    };
    const Case cases[] = {
        {"TQ46-2.ppd", true, "defaults marked, as the host opens it"},
        {"TQ46-2.ppd", false, "nothing marked: the tested choice must leave the marked array"},
        {"pick_many.ppd", true, "a PickMany option adds marks instead of replacing them"},
    };
    for (const auto& c : cases) {
        const std::string path = c.ppd[0] == 'T' ? standInPpd(c.ppd) : fixturePpd(c.ppd);
        TestPpd ppd = openTestPpd(path, c.markDefaults);
        ASSERT_TRUE(ppd) << c.why;
        const auto before = markSnapshot(ppd.get());
        // The answers are ignored, since only the side effects count. Crossing five options with
        // six choices also covers pairs that do not exist, such as QDEdgeType with "True", where
        // the marks must survive as well.
        for (const char* option : {"QDColorAsGray", "QDColorSeparation", "QDAutoTrapping", "QDEdgeType", "QDImageEdgeEnhance"})
            for (const char* choice : {"True", "False", "On", "Off", "Light", "Strong"})
                PDECommon::commonIsPPDChoiceConflicted(ppd.get(), option, choice);
        // The comparison comes after all 30 calls, so a failure tells which PPD was changed but
        // not which pair did it.
        EXPECT_EQ(markSnapshot(ppd.get()), before) << c.why;
    }
}

TEST(ConflictTest, AnswersWhetherMarkingPutsTheOptionInConflict) {
    // One handle serves all the cases, so each answer relies on the earlier calls having put the
    // marks back. Unknown options and choices answer false and raise no error.
    TestPpd ppd = openTestPpd(standInPpd("TQ46-2.ppd"));
    struct Case {
        const char* option;
        const char* choice;
        bool conflicted;
    };
    const Case cases[] = {
        {"QDColorAsGray", "True", true},     // against auto trapping, on by default
        {"QDColorAsGray", "False", false},   // the marked default
        {"QDColorSeparation", "True", false},
        {"QDEconoMode", "True", true},       // against graphics edge enhancement, on by default
        {"QDEdgeType", "NoSuchChoice", false},
        {"QDNoSuchOption", "True", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PDECommon::commonIsPPDChoiceConflicted(ppd.get(), c.option, c.choice), c.conflicted)
            << c.option << " " << c.choice;
}

TEST(ConflictTest, MarkedChoiceReportsTheCurrentConflictFlag) {
    TestPpd ppd = openTestPpd(standInPpd("TQ46-2.ppd"));
    // This mark is meant to stay. The snapshot is taken after it, so the final comparison expects
    // "True" to be still marked.
    markTestChoice(ppd.get(), "QDColorAsGray", "True");  // now in conflict with auto trapping
    const auto before = markSnapshot(ppd.get());
    EXPECT_TRUE(PDECommon::commonIsPPDChoiceConflicted(ppd.get(), "QDColorAsGray", "True"));
    // The conflict is reported from both sides, as auto trapping is the other party to it.
    EXPECT_TRUE(PDECommon::commonIsPPDChoiceConflicted(ppd.get(), "QDAutoTrapping", "True"));
    // Although the option is in conflict at this moment, the answer is for the state with "False"
    // marked, which would lift the conflict.
    EXPECT_FALSE(PDECommon::commonIsPPDChoiceConflicted(ppd.get(), "QDAutoTrapping", "False"));
    EXPECT_EQ(markSnapshot(ppd.get()), before);
}

// The encoding table, for what the handle reports.
TEST(EncodingTable, ReportedEncodingNamesTheTextEncoding) {
    struct Case {
        // An empty optional stands for a handle that reports no encoding, which is a different
        // case from an empty string: the first gives UTF-8, the second Mac OS Roman.
        std::optional<std::string> reported;
        PPDTextEncoding expected;
        const char* why;
    };
    const Case cases[] = {
        {"ISOLatin1", PPDTextEncoding::ISOLatin1, "Latin-1"},
        {"WindowsANSI", PPDTextEncoding::WindowsLatin1, "code page 1252"},
        {"JIS83-RKSJ", PPDTextEncoding::ShiftJIS, "Shift_JIS"},
        {"UTF-8", PPDTextEncoding::UTF8, "UTF-8"},
        {"UTF8", PPDTextEncoding::UTF8, "UTF8 without the hyphen is the same"},
        {"utf8", PPDTextEncoding::MacRoman, "comparison is case-sensitive"},
        {"utf-8", PPDTextEncoding::MacRoman, "comparison is case-sensitive"},
        {"isolatin1", PPDTextEncoding::MacRoman, "comparison is case-sensitive"},
        {"EUC-JP", PPDTextEncoding::MacRoman, "any other value"},
        {"", PPDTextEncoding::MacRoman, "an empty value"},
        {std::nullopt, PPDTextEncoding::UTF8, "no reported encoding: libcups holds UTF-8"},
    };
    TestPpd ppd = openTestPpd(standInPpd("TQ46-2.ppd"));
    for (const auto& c : cases) {
        // Swaps the handle's encoding for one pass of the loop. The destructor restores the
        // original pointer before the next case and before the PPD is closed.
        ReportedEncoding reported(ppd.get(), c.reported);
        EXPECT_EQ(PDECommon::commonGetEncodingFromPPD(ppd.get()), c.expected) << c.why;
        EXPECT_EQ(PDECommon::commonGetCFStringEncodingFromPPD(ppd.get()), c.expected) << c.why;
    }
    // Without a handle the answer is Mac OS Roman, not the UTF-8 given for an open handle that
    // reports nothing.
    EXPECT_EQ(PDECommon::commonGetEncodingFromPPD(nullptr), PPDTextEncoding::MacRoman);
    EXPECT_EQ(PDECommon::commonGetCFStringEncodingFromPPD(nullptr), PPDTextEncoding::MacRoman);
}

TEST(TextDecoding, EachEncodingThroughIconv) {
    struct Case {
        const char* bytes;
        PPDTextEncoding encoding;
        std::optional<std::string> utf8;
    };
    // The bytes are chosen to tell the encodings apart: 80 is the euro sign only in the Windows
    // code page, and é is E9 in Latin-1 but 8E in Mac OS Roman. Malformed input gives nullopt for
    // the whole text, never the part that decoded.
    const Case cases[] = {
        {"L\xe9ger", PPDTextEncoding::ISOLatin1, "L\u00e9ger"},
        {"\x80 5", PPDTextEncoding::WindowsLatin1, "\u20ac 5"},
        {"\x82\xa0\x82\xa2", PPDTextEncoding::ShiftJIS, "\u3042\u3044"},
        {"\x82", PPDTextEncoding::ShiftJIS, std::nullopt},  // a lead byte without its trail
        {"\x8e", PPDTextEncoding::MacRoman, "\u00e9"},
        {"caf\xc3\xa9", PPDTextEncoding::UTF8, "caf\u00e9"},
        {"caf\xc3", PPDTextEncoding::UTF8, std::nullopt},
        {"\xff", PPDTextEncoding::UTF8, std::nullopt},
        {"", PPDTextEncoding::UTF8, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(decodePPDText(c.bytes, c.encoding), c.utf8) << c.bytes;
    // Each E9 byte turns into two bytes of UTF-8, so 5000 bytes in give 10000 out.
    const std::string longText(5000, '\xe9');  // output grows past the first buffer
    EXPECT_EQ(decodePPDText(longText, PPDTextEncoding::ISOLatin1)->size(), 10000u);
}

}  // namespace
