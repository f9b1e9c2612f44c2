// Tests of the control-table operations outside a bundle, where no string table exists: titles
// stay as the view made them, the summary is empty, and profile items keep their places.
#include <gtest/gtest.h>

#include "controltable/pde_common.h"
#include "ppd_test_binding.h"
#include "table_fixture.h"

namespace {

TEST(NoBundle, TitlesStayAndTheSummaryIsEmpty) {
    HandTable t;
    auto* label = t.add<tk::TextLabel>(kPDEItemStaticText, "", "Quick Color:");
    label->setStringValue("from the view");
    auto* menu = t.popUp("QDEdgeType", "EdgeType");
    menu->addItemWithTitle("Off");
    menu->selectItemAtIndex(0);
    PDECommon::commonSetControlTitleFromLocalizeString(&t.entry(0));
    EXPECT_EQ(label->stringValue(), "from the view");

    auto dict = plist::Dictionary::create();
    plist::Array order;
    EXPECT_EQ(PDECommon::commonGetSummaryText(t.table(), dict.get(), &order), kPDENoErr);
    EXPECT_EQ(PDECommon::commonGetSummaryTextQuickColor("EdgeType", "Off", dict.get(), &order), kPDENoErr);
    EXPECT_TRUE(dict->empty());
    EXPECT_TRUE(order.empty());
}

class NoBundleProfiles : public TemporaryHome {};

// Without a string table the location word cannot be localised; the profile still takes its
// place (with the word's key), so that menu item and stored position name the same profile.
TEST_F(NoBundleProfiles, ProfileKeepsItsPlaceWithoutALocalisedLocationWord) {
    writeCatalogue({profileItem(kInMenuDeviceShown, "disk.icc", "On Disk", kLocationDisk),
                    profileItem(kInMenuManualShown, "typed.icc", "Typed", 0)},
                   {}, {});
    HandTable t;
    auto* rgb = t.popUp("QDImageRGBSource", nullptr, kProfileMenuRGBSource);
    EXPECT_EQ(PDECommon::commonAddMenuFromProfilePlist(t.table()), kPDEParamErr);
    EXPECT_EQ(rgb->itemTitles(), (std::vector<std::string>{"disk.icc(On Disk)Disk", "typed.icc(Typed)"}));
}

}  // namespace
