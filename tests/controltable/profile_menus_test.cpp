// Tests of the profile items of the profile menus: which catalogue entries are listed, after the
// PPD choices, with titles from file name, profile name and location word; a missing catalogue.
#include <gtest/gtest.h>

#include "controltable/pde_common.h"
#include "ppd_test_binding.h"
#include "table_fixture.h"

namespace {

class ProfileMenus : public TemporaryHome {
protected:
    // The choice lists are read from the PPD first because the item build fills the menus from
    // them. Each of the three menus then holds its five PPD choices and no profile.
    void SetUp() override {
        TemporaryHome::SetUp();
        ASSERT_TRUE(ppd_);
        rgb_ = table_.popUp("QDImageRGBSource", nullptr, kProfileMenuRGBSource);
        dst_ = table_.popUp("QDGraphicsDestinationProfile", nullptr, kProfileMenuDestination);
        sim_ = table_.popUp("QDSimSource", nullptr, kProfileMenuSimulation);
        table_.buildChoices(ppd_.get());
        PDECommon::commonBuildPDEItem(table_.table(), ppd_.get());
    }
    // Returns the titles after the first `choices` items. The menu must hold at least that many,
    // or the start of the range would lie past its end.
    std::vector<std::string> profileItems(const tk::PopUpButton* menu, std::size_t choices) {
        const auto& all = menu->itemTitles();
        return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(choices), all.end());
    }

    TestPpd ppd_ = openTestPpd(standInPpd("TQ46-2.ppd"));
    HandTable table_;
    tk::PopUpButton* rgb_ = nullptr;
    tk::PopUpButton* dst_ = nullptr;
    tk::PopUpButton* sim_ = nullptr;
};

// Three of the six RGB entries are in a shown state and appear in catalogue order, with the hidden
// ones between them leaving no gap. The other two lists prove that each menu takes profiles from
// its own class.
TEST_F(ProfileMenus, ShownProfilesFollowThePPDChoicesOfTheirClass) {
    writeCatalogue({profileItem(kInMenuDeviceShown, "disk.icc", "On Disk", kLocationDisk),
                    profileItem(kInMenuDeviceHidden, "hidden1.icc", "H1", kLocationDisk),
                    profileItem(kInMenuPresentHidden, "hidden2.icc", "H2", kLocationDisk),
                    profileItem(kInMenuPresentShown, "card.icc", "On Card", kLocationCard),
                    profileItem(kInMenuManualHidden, "hidden5.icc", "H5", kLocationDisk),
                    profileItem(kInMenuManualShown, "typed.icc", "Typed", 0)},
                   {profileItem(kInMenuManualShown, "swop.icc", "Press", kLocationDisk)},
                   {profileItem(kInMenuPresentShown, "dst.icc", "Out", kLocationCard)});
    EXPECT_EQ(PDECommon::commonAddMenuFromProfilePlist(table_.table()), kPDENoErr);
    EXPECT_EQ(rgb_->itemTitleAtIndex(0), "None");
    // The title is the file name, the profile name in brackets and the location word. The last
    // profile has location 0, so its title ends at the bracket.
    EXPECT_EQ(profileItems(rgb_, 5), (std::vector<std::string>{"disk.icc(On Disk)" + localized("Disk"),
                                                               "card.icc(On Card)" + localized("Card"),
                                                               "typed.icc(Typed)"}));
    EXPECT_EQ(profileItems(dst_, 5), std::vector<std::string>{"dst.icc(Out)" + localized("Card")});
    EXPECT_EQ(profileItems(sim_, 5), std::vector<std::string>{"swop.icc(Press)" + localized("Disk")});
}

// Adding appends to whatever the menu holds, so the item build between the two calls is what
// clears the earlier profile. The result is 5 + 1 = 6 items.
TEST_F(ProfileMenus, RebuildingDoesNotAccumulateProfileItems) {
    writeCatalogue({profileItem(kInMenuDeviceShown, "disk.icc", "On Disk", kLocationDisk)}, {}, {});
    PDECommon::commonAddMenuFromProfilePlist(table_.table());
    PDECommon::commonBuildPDEItem(table_.table(), ppd_.get());
    PDECommon::commonAddMenuFromProfilePlist(table_.table());
    EXPECT_EQ(rgb_->numberOfItems(), 6);
}

// The error for an entry without a profile menu does not stop the walk through the table: the RGB
// menu comes after the ordinary one and still receives its profile. No choices are built for this
// table, so that profile is the menu's sole item.
TEST_F(ProfileMenus, OrdinaryEntriesReportParamErrAndAreLeftAlone) {
    writeCatalogue({profileItem(kInMenuDeviceShown, "disk.icc", "On Disk", kLocationDisk)}, {}, {});
    HandTable t;
    auto* plain = t.popUp("QDImageHalftone");
    auto* rgb = t.popUp("QDTextRGBSource", nullptr, kProfileMenuRGBSource);
    EXPECT_EQ(PDECommon::commonAddMenuFromProfilePlist(t.table()), kPDEParamErr);
    EXPECT_EQ(plain->numberOfItems(), 0);
    EXPECT_EQ(rgb->itemTitles(), std::vector<std::string>{"disk.icc(On Disk)" + localized("Disk")});
}

// No catalogue is written here, although its folder exists. The call reports -1, and the menus
// keep the PPD choices they had.
TEST_F(ProfileMenus, MissingCatalogueChangesNoMenu) {
    EXPECT_EQ(PDECommon::commonAddMenuFromProfilePlist(table_.table()), -1);
    EXPECT_EQ(rgb_->numberOfItems(), 5);
    EXPECT_EQ(sim_->numberOfItems(), 5);
}

TEST_F(ProfileMenus, FullLengthNamesMakeTheWholeTitle) {
    // profileItem cuts names at kProfileNameBytes - 1 characters, so 31 letters must fit within
    // that limit. The two names and the brackets make 64 characters before the location word, and
    // none may be lost.
    const std::string file(31, 'f'), name(31, 'n');
    writeCatalogue({profileItem(kInMenuDeviceShown, file.c_str(), name.c_str(), kLocationCard)}, {}, {});
    PDECommon::commonAddMenuFromProfilePlist(table_.table());
    EXPECT_EQ(rgb_->itemTitleAtIndex(5), file + "(" + name + ")" + localized("Card"));
}

}  // namespace
