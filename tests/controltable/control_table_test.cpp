// Tests of the control-table operations: the compound table, supported keywords, control values
// and their CST form, titles and tab labels from the string table, PPD defaults, typed look-ups.
#include <gtest/gtest.h>

#include "controltable/pde_common.h"
#include "ppd_test_binding.h"
#include "table_fixture.h"

namespace {

// Builds small control tables by hand with HandTable and runs the PDECommon operations on them,
// comparing keys, control states, titles and looked-up values. An entry ties a control to a PPD
// keyword and may carry a title key and a choice list. In the tests that need PPD defaults,
// buildChoices() fills the choice lists from an open PPD before a default is asked for. Entries
// are addressed by the order in which they were added, so inserting a control shifts the later
// entry() indices.
TEST(CompoundTable, LoneTerminatorsGiveALoneTerminator) {
    PDEControlItem a[] = {controlTableTerminator()};
    PDEControlItem b[] = {controlTableTerminator()};
    PDEControlItem* tables[] = {a, b};
    // The operation returns a bare new array, and the caller owns it. The array form of unique_ptr
    // is needed for it to be released with delete[].
    std::unique_ptr<PDEControlItem[]> compound(PDECommon::commonControlTableCompound(tables, 2));
    ASSERT_TRUE(compound);
    EXPECT_EQ(compound[0].kind, kPDEItemEnd);
    EXPECT_EQ(compound[0].control, nullptr);
    std::vector<std::string> keys;
    // A table holding only its terminator is valid input: the result is kPDENoErr with no keys,
    // not an error.
    EXPECT_EQ(PDECommon::commonAddPPDArray(&keys, compound.get()), kPDENoErr);
    EXPECT_TRUE(keys.empty());
}

TEST(CompoundTable, JoinsTablesInOrderSharingTheirChoiceLists) {
    HandTable first, second;
    first.popUp("QDQuickColor");
    first.checkBox("QDEconoMode");
    second.popUp("QDImageHalftone");
    // The rows stay blank because only the identity of the list is compared at the end.
    first.entry(0).choiceList = std::make_shared<ChoiceList>(4);
    PDEControlItem* tables[] = {first.table(), second.table()};
    std::unique_ptr<PDEControlItem[]> compound(PDECommon::commonControlTableCompound(tables, 2));
    ASSERT_TRUE(compound);
    EXPECT_STREQ(compound[0].ppdKeyword, "QDQuickColor");
    EXPECT_STREQ(compound[1].ppdKeyword, "QDEconoMode");
    EXPECT_STREQ(compound[2].ppdKeyword, "QDImageHalftone");
    // The terminators of the input tables must be dropped while joining: 2 + 1 entries put the
    // single terminator at index 3. Had the first table's terminator been copied, index 2 would
    // end the table and hide QDImageHalftone.
    EXPECT_EQ(compound[3].kind, kPDEItemEnd);
    EXPECT_EQ(compound[3].control, nullptr);
    EXPECT_STREQ(compound[3].identifier, "");
    // The compound refers to the same control and the same choice list as the source entry, so a
    // change made through one table shows in the other.
    EXPECT_EQ(compound[0].control, first.entry(0).control);
    EXPECT_EQ(compound[0].choiceList.get(), first.entry(0).choiceList.get());
}

TEST(SupportedKeys, BoundEntriesInTableOrder) {
    HandTable t;
    t.popUp("QDQuickColor");
    t.add<tk::TextLabel>(kPDEItemStaticText, "", "Quick Color:");
    t.checkBox("QDColorAsGray");
    t.add<tk::Button>(kPDEItemButton, "", "Advanced Color Options");
    t.popUp("QDBlackOverprint");
    // The key already present proves that keywords are appended behind the caller's own and do not
    // replace them.
    std::vector<std::string> keys{"Existing"};
    EXPECT_EQ(PDECommon::commonAddPPDArray(&keys, t.table()), kPDENoErr);
    // The label and the button have an empty keyword and add nothing, not even an empty string, so
    // five entries give three new keys.
    EXPECT_EQ(keys, (std::vector<std::string>{"Existing", "QDQuickColor", "QDColorAsGray", "QDBlackOverprint"}));
    EXPECT_EQ(PDECommon::commonAddPPDArray(nullptr, t.table()), kPDEParamErr);
}

TEST(SupportedKeys, UnboundTableLeavesTheArrayAndNonAsciiKeysAreSkipped) {
    HandTable unbound;
    unbound.add<tk::TextLabel>(kPDEItemStaticText, "", "Brightness:");
    std::vector<std::string> keys;
    EXPECT_EQ(PDECommon::commonAddPPDArray(&keys, unbound.table()), kPDENoErr);
    EXPECT_TRUE(keys.empty());

    HandTable odd;
    odd.popUp("QD\xc3\xa9");
    odd.popUp("QDEdgeType");
    // The bad keyword makes the result kPDEParamErr but does not end the walk: QDEdgeType, which
    // comes after it, is still added. An error result therefore does not mean that the array is
    // unchanged.
    EXPECT_EQ(PDECommon::commonAddPPDArray(&keys, odd.table()), kPDEParamErr);
    EXPECT_EQ(keys, std::vector<std::string>{"QDEdgeType"});
}

TEST(ControlValue, PopUpSelectionAndCheckBoxState) {
    HandTable t;
    auto* menu = t.popUp("QDEdgeType");
    auto* box = t.checkBox("QDEconoMode");
    auto* label = t.add<tk::TextLabel>(kPDEItemStaticText, "");
    // Three items make 0 to 2 the valid selections, which the out-of-range case below relies on.
    for (const char* title : {"Off", "Light", "Strong"}) menu->addItemWithTitle(title);

    PDECommon::commonSetControlValueWithSInt32(&t.entry(0), 2);
    EXPECT_EQ(PDECommon::commonGetControlValueWithSInt32(&t.entry(0)), 2);
    PDECommon::commonSetControlValueWithSInt32(&t.entry(0), 3);  // equal to the item count: unchanged
    EXPECT_EQ(menu->indexOfSelectedItem(), 2);
    // Unlike an index that is too large, -1 is acted on: it clears the selection, and reading
    // gives -1 back.
    PDECommon::commonSetControlValueWithSInt32(&t.entry(0), -1);
    EXPECT_EQ(PDECommon::commonGetControlValueWithSInt32(&t.entry(0)), -1);

    PDECommon::commonSetControlValueWithSInt32(&t.entry(1), 1);
    EXPECT_EQ(box->state(), 1);
    EXPECT_EQ(PDECommon::commonGetControlValueWithSInt32(&t.entry(1)), 1);

    // A label has no value to hold, so setting 5 is ignored and reading gives 0.
    PDECommon::commonSetControlValueWithSInt32(&t.entry(2), 5);
    EXPECT_EQ(PDECommon::commonGetControlValueWithSInt32(&t.entry(2)), 0);
    EXPECT_EQ(PDECommon::commonGetControlValueWithSInt32(nullptr), 0);
    // Nothing can be asserted after this call; the test only requires that a null entry is
    // tolerated.
    PDECommon::commonSetControlValueWithSInt32(nullptr, 1);
    (void)label;
}

// Pop-up indices count from 0 and their CST values from 1, so 4 goes to 5 in one direction and to
// 3 in the other. The lower end is clamped at 0, which makes the trip lossy for an empty
// selection: -1 becomes 0, and 0 comes back as item 0.
TEST(ControlValue, ConversionsToAndFromCSTValues) {
    HandTable t;
    t.popUp("QDEdgeType");
    t.checkBox("QDEconoMode");
    struct Case {
        int entry;  // -1: no entry
        // The same value is fed to both conversions separately; fromCST is not the way back from
        // toCST.
        std::int32_t value, toCST, fromCST;
    };
    const Case cases[] = {
        {0, -1, 0, 0},  // no selection is CST 0; CST 0 back is the first item, never a cleared menu
        {0, 0, 1, 0},
        {0, 1, 2, 0},
        {0, 4, 5, 3},
        {1, 0, 0, 0},   // a check box passes its state through
        {1, 1, 1, 1},
        {-1, 7, 7, 7},
    };
    for (const auto& c : cases) {
        // A null entry has no control to decide by, and both conversions then hand the value back
        // unchanged.
        const PDEControlItem* entry = c.entry < 0 ? nullptr : &t.entry(static_cast<std::size_t>(c.entry));
        EXPECT_EQ(PDECommon::commonConvertToCSTValue(entry, c.value), c.toCST) << c.entry << " " << c.value;
        EXPECT_EQ(PDECommon::commonConvertFromCSTValue(entry, c.value), c.fromCST) << c.entry << " " << c.value;
    }
}

TEST(Titles, LabelsCheckBoxesAndButtonsTakeTheirLocalisedTitles) {
    HandTable t;
    auto* label = t.add<tk::TextLabel>(kPDEItemStaticText, "", "Quick Color:");
    auto* box = t.checkBox("QDColorAsGray");
    // The checkBox() call above passes only the keyword, so the title key is set on the entry
    // afterwards. Index 1 is the second control added.
    t.entry(1).titleKey = "Color as Grayscale";
    auto* button = t.add<tk::Button>(kPDEItemButton, "", "A key without any translation");
    auto* menu = t.popUp("QDEdgeType");
    t.entry(3).titleKey = "EdgeType:";
    auto* untitled = t.add<tk::Button>(kPDEItemButton, "", nullptr);
    untitled->setTitle("from the view");

    // Titles need no PPD, so a null handle is enough here. The pop-up has no choices to show
    // either and stays empty.
    PDECommon::commonBuildPDEItem(t.table(), nullptr);
    EXPECT_EQ(label->stringValue(), localized("Quick Color:"));
    EXPECT_EQ(box->title(), localized("Color as Grayscale"));
    // A key that the string table lacks is shown as it is, while an entry with a null key leaves
    // the title that the control already had.
    EXPECT_EQ(button->title(), "A key without any translation");
    EXPECT_EQ(untitled->title(), "from the view");
    EXPECT_EQ(menu->numberOfItems(), 0);  // a pop-up shows no title of its own
}

// The entry holds the single key "Image", yet the tabs take labels of four different keys by
// position. Index 4 repeats the "Simulation" of index 3.
TEST(Titles, FifthTabIsLabelledLikeTheFourth) {
    HandTable t;
    auto* tabs = t.add<tk::TabView>(kPDEItemTabView, "", "Image");
    for (int i = 0; i < 5; ++i) tabs->addTabViewItem(std::make_shared<tk::TabViewItem>());
    PDECommon::commonSetControlTitleFromLocalizeString(&t.entry(0));
    const char* keys[] = {"Image", "Text", "Graphics", "Simulation", "Simulation"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(tabs->tabViewItemAtIndex(i)->label(), localized(keys[i])) << i;
}

TEST(Defaults, BoundControlsGoToThePPDDefault) {
    TestPpd ppd = openTestPpd(standInPpd("TQ46-2.ppd"));
    HandTable t;
    auto* quick = t.popUp("QDQuickColor");
    auto* edge = t.popUp("QDEdgeType");
    auto* trapping = t.checkBox("QDAutoTrapping");
    auto* gray = t.checkBox("QDColorAsGray");
    // The defaults are found through the entries' choice lists, so these must be filled before the
    // reset below.
    t.buildChoices(ppd.get());
    PDECommon::commonBuildPDEItem(t.table(), ppd.get());
    // Moves the box away from its default, so that the 0 expected later shows a real reset.
    gray->setState(1);
    PDECommon::commonDefaultFromPPDInfo(t.table());
    EXPECT_EQ(quick->indexOfSelectedItem(), 0);  // Office
    EXPECT_EQ(edge->indexOfSelectedItem(), 1);   // Light
    EXPECT_EQ(trapping->state(), 1);
    EXPECT_EQ(gray->state(), 0);
    PDECommon::commonDefaultFromPPDInfo(nullptr);
}

TEST(Defaults, DefaultMissingFromTheChoicesClearsTheMenu) {
    TestPpd ppd = openTestPpd(fixturePpd("missing_default.ppd"));
    HandTable t;
    auto* edge = t.popUp("QDEdgeType");
    t.buildChoices(ppd.get());
    PDECommon::commonReBuildMenuFromPPD(ppd.get(), &t.entry(0));
    // Selecting an item first shows that the reset clears the menu; a menu that never had a
    // selection would read -1 anyway. The rebuild above supplies the item to select.
    edge->selectItemAtIndex(1);
    EXPECT_EQ(PDECommon::commonGetDefualtValueFromPPDWithSInt32(&t.entry(0)), -1);
    PDECommon::commonDefaultFromPPDInfo(t.table());
    EXPECT_EQ(edge->indexOfSelectedItem(), -1);
}

TEST(TypedLookUp, DictionaryValueOnlyWhenEverythingFits) {
    auto queue = plist::Dictionary::create();
    auto model = plist::Dictionary::create();
    model->set("Queue", queue);
    model->set("Text", "not a dictionary");
    const plist::Value modelValue(model);
    const plist::Value emptyValue(plist::Dictionary::create());
    // The string equals the key that is looked up, so only a check of the container's type can
    // turn it down.
    const plist::Value stringValue("Queue");
    struct Case {
        const plist::Value* dict;
        const char* key;
        bool found;
        const char* why;
    };
    const Case cases[] = {
        {&modelValue, "Queue", true, "a dictionary under the key"},
        {&modelValue, "Text", false, "the value is no dictionary"},
        {&modelValue, "Missing", false, "the key is absent"},
        {&modelValue, nullptr, false, "no key"},
        {&emptyValue, "Queue", false, "an empty dictionary"},
        {&stringValue, "Queue", false, "not a dictionary at all"},
        {nullptr, "Queue", false, "no dictionary"},
    };
    for (const auto& c : cases) {
        // Each misfit gives the same null result, so a caller needs one test and cannot tell a
        // missing key from a value of the wrong type.
        const auto found = PDECommon::commonCFDictionaryGetValueWithType(c.dict, c.key);
        EXPECT_EQ(found != nullptr, c.found) << c.why;
        if (c.found) {
            // Pointers are compared here: a copy with equal contents would fail, because changes
            // made to it would not reach the model.
            EXPECT_EQ(found, queue) << "the stored dictionary itself, to change in place";
        }
    }
    EXPECT_TRUE(PDECommon::commonCFTypeIsValid(&stringValue, plist::Type::String));
    EXPECT_FALSE(PDECommon::commonCFTypeIsValid(&stringValue, plist::Type::Dictionary));
    EXPECT_FALSE(PDECommon::commonCFTypeIsValid(nullptr, plist::Type::String));
}

}  // namespace
