// Tests of the conversions between control states and PPD choices: row look-up, the value a
// print-settings choice stands for, the row and text a control shows, on the stand-in PPD.
#include <gtest/gtest.h>

#include "controltable/pde_common.h"
#include "ppd_test_binding.h"
#include "table_fixture.h"

namespace {

class StandInTable : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp() keeps the test body from running, so no test works with a
        // null handle.
        ASSERT_TRUE(ppd_);
        edge_ = table_.popUp("QDEdgeType");
        gray_ = table_.checkBox("QDColorAsGray");
        table_.buildChoices(ppd_.get());
        PDECommon::commonBuildPDEItem(table_.table(), ppd_.get());
    }
    // Declared before the table and therefore destroyed after it, so the PPD outlives the entries
    // built from it.
    TestPpd ppd_ = openTestPpd(standInPpd("TQ46-2.ppd"));
    HandTable table_;
    tk::PopUpButton* edge_ = nullptr;
    tk::Button* gray_ = nullptr;
};

TEST(KeyPairs, ExactCaseSensitiveMatchOfOptionAndChoice) {
    // "Light" stands in the default column of all three rows, so a search that looked at that
    // column would stop at row 0. Only the third column, the choice keyword, may match, which
    // gives row 1.
    const ChoiceList rows = {{"QDEdgeType", "Light", "Off", "Off", kConflictFalse},
                             {"QDEdgeType", "Light", "Light", "Light", kConflictFalse},
                             {"QDOther", "Light", "Strong", "Strong", kConflictFalse}};
    struct Case {
        const char* option;
        const char* choice;
        std::int32_t row;
    };
    const Case cases[] = {
        {"QDEdgeType", "Light", 1}, {"QDEdgeType", "light", -1}, {"qdedgetype", "Light", -1},
        {"QDEdgeType", "Strong", -1},  // that choice belongs to another option's row
        {"QDOther", "Strong", 2},   {"QDEdgeType", "", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PDECommon::commonFindPPDKeyPairsMatch(&rows, c.option, c.choice), c.row) << c.option << " " << c.choice;
    EXPECT_EQ(PDECommon::commonFindPPDKeyPairsMatch(nullptr, "QDEdgeType", "Off"), -1);
}

// A pop-up yields the row of the choice, here 3 for "Strong" after Off, Light and Medium, and -1
// when nothing matches. A check box yields 1 for three spellings of true and 0 for everything
// else, so it has no value for "unknown".
TEST_F(StandInTable, TicketChoiceToControlValue) {
    struct Case {
        std::size_t entry;
        std::optional<plist::Value> choice;
        std::int32_t value;
        const char* why;
    };
    const Case cases[] = {
        {0, plist::Value("Strong"), 3, "a choice of the option gives its row"},
        {0, plist::Value("Ultra"), -1, "a choice the PPD lacks"},
        {0, plist::Value(std::int64_t{2}), -1, "a number is no choice"},
        {0, std::nullopt, -1, "no value"},
        {1, plist::Value("True"), 1, "check box on"},
        {1, plist::Value("TRUE"), 1, "upper case turns it on"},
        {1, plist::Value("true"), 1, "lower case turns it on"},
        {1, plist::Value("tRUE"), 0, "any other spelling is off"},
        {1, plist::Value("On"), 0, "a choice text is no keyword"},
        {1, plist::Value(true), 0, "a boolean is no string"},
        {1, std::nullopt, 0, "no value"},
    };
    for (const auto& c : cases) {
        // An absent value reaches the function as a null pointer.
        const plist::Value* choice = c.choice ? &*c.choice : nullptr;
        EXPECT_EQ(PDECommon::commonGetTicketValueWithSInt32(&table_.entry(c.entry), table_.entry(c.entry).ppdKeyword, choice),
                  c.value)
            << c.why;
    }
    const plist::Value on("True");
    // Without an entry the result is 0, even for a choice that would turn a check box on.
    EXPECT_EQ(PDECommon::commonGetTicketValueWithSInt32(nullptr, "QDEdgeType", &on), 0);
}

// For this kind of entry the given choice plays no part: reading returns 0 and also changes the
// control, whether it is a menu or a check box. Both controls start at 1 so that the change can be
// seen.
TEST_F(StandInTable, ClearOnReadEntrySetsItsControlToZero) {
    HandTable t;
    auto* menu = t.add<tk::PopUpButton>(kPDEItemClearOnRead, "QDEdgeType");
    auto* box = t.add<tk::Button>(kPDEItemClearOnRead, "QDColorAsGray", nullptr, nullptr, kProfileMenuNone,
                                  tk::ButtonType::CheckBox);
    menu->addItemWithTitle("a");
    menu->addItemWithTitle("b");
    menu->selectItemAtIndex(1);
    box->setState(1);
    const plist::Value choice("Strong");
    EXPECT_EQ(PDECommon::commonGetTicketValueWithSInt32(&t.entry(0), "QDEdgeType", &choice), 0);
    EXPECT_EQ(PDECommon::commonGetTicketValueWithSInt32(&t.entry(1), "QDColorAsGray", &choice), 0);
    EXPECT_EQ(menu->indexOfSelectedItem(), 0);
    EXPECT_EQ(box->state(), 0);
}

TEST_F(StandInTable, RowAndTextTheControlShows) {
    edge_->selectItemAtIndex(2);
    EXPECT_EQ(PDECommon::commonGetControlValueFromPPDWithSInt32(&table_.entry(0)), 2);
    EXPECT_EQ(PDECommon::commonGetControlValueFromPPDWithNSString(&table_.entry(0)), "Medium");
    // With nothing selected there is no row, and the text is nullopt, not an empty string.
    edge_->selectItemAtIndex(-1);
    EXPECT_EQ(PDECommon::commonGetControlValueFromPPDWithSInt32(&table_.entry(0)), -1);
    EXPECT_EQ(PDECommon::commonGetControlValueFromPPDWithNSString(&table_.entry(0)), std::nullopt);

    // The stand-in lists "True" first: on is row 0, off row 1.
    gray_->setState(1);
    // The state of a check box is not its row number: state 1 is looked up as the choice "True",
    // which is row 0 here.
    EXPECT_EQ(PDECommon::commonGetControlValueFromPPDWithSInt32(&table_.entry(1)), 0);
    EXPECT_EQ(PDECommon::commonGetControlValueFromPPDWithNSString(&table_.entry(1)), "On");
    gray_->setState(0);
    EXPECT_EQ(PDECommon::commonGetControlValueFromPPDWithSInt32(&table_.entry(1)), 1);
    EXPECT_EQ(PDECommon::commonGetControlValueFromPPDWithNSString(&table_.entry(1)), "Off");
}

// The PPD offers only "True", so the off state has no choice to stand for. It gives -1 and no
// text, and does not fall back to the one row there is.
TEST(CheckBoxRows, StateWithoutItsChoiceHasNoRowAndNoText) {
    TestPpd ppd = openTestPpd(fixturePpd("true_only.ppd"));
    HandTable t;
    auto* box = t.checkBox("QDColorAsGray");
    t.buildChoices(ppd.get());
    EXPECT_EQ(PDECommon::commonGetDefualtValueFromPPDWithSInt32(&t.entry(0)), 1);
    box->setState(0);
    EXPECT_EQ(PDECommon::commonGetControlValueFromPPDWithSInt32(&t.entry(0)), -1);
    EXPECT_EQ(PDECommon::commonGetControlValueFromPPDWithNSString(&t.entry(0)), std::nullopt);
}

// No choice list is built for this entry. Reading a true spelling needs no rows and still gives 1,
// while the row look-up gives -1 and the default falls back to off.
TEST(CheckBoxRows, MissingOptionStillConvertsTrueSpellings) {
    HandTable t;
    t.checkBox("QDNotInThePPD");
    const plist::Value upper("TRUE");
    EXPECT_EQ(PDECommon::commonGetTicketValueWithSInt32(&t.entry(0), "QDNotInThePPD", &upper), 1);
    EXPECT_EQ(PDECommon::commonGetControlValueFromPPDWithSInt32(&t.entry(0)), -1);
    EXPECT_EQ(PDECommon::commonGetDefualtValueFromPPDWithSInt32(&t.entry(0)), 0);
}

// The argument does not matter, so a null handle is enough to get the model code.
TEST(ProductName, IsTheModelCodeWhateverItIsGiven) {
    EXPECT_STREQ(PDECommon::commonGetPPDProductName(nullptr), "TQ46-2");
}

}  // namespace
