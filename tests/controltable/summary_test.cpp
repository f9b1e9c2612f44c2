// Tests of the summary: one line per summarised control in table order, lines left out when they
// have no value text, repeated titles, profile items as values, and computed lines.
#include <gtest/gtest.h>

#include "controltable/pde_common.h"
#include "ppd_test_binding.h"
#include "table_fixture.h"

namespace {

// A value that is no string becomes a marker and is not skipped, so the result keeps the length
// and positions of the order array.
std::vector<std::string> titles(const plist::Array& order) {
    std::vector<std::string> out;
    for (const auto& v : order) out.push_back(v.string() ? *v.string() : "(not a string)");
    return out;
}

// Returns a marker for a missing title or a value that is no string, so that a failed lookup shows
// up as a readable difference.
std::string valueOf(const plist::Dictionary& dict, const std::string& title) {
    const plist::Value* v = dict.find(title);
    return v != nullptr && v->string() != nullptr ? *v->string() : std::string("(absent)");
}

// Five entries give three lines: the label and the button carry a title key but no summary key, so
// they add nothing. The defaults are applied after the items are built, because selecting one
// needs the items in place.
TEST(Summary, OneLinePerSummarisedControlInTableOrder) {
    TestPpd ppd = openTestPpd(standInPpd("TQ46-2.ppd"));
    HandTable t;
    t.popUp("QDQuickColor", "Quick Color");
    t.add<tk::TextLabel>(kPDEItemStaticText, "", "Quick Color:");
    t.checkBox("QDColorAsGray", "Color as Grayscale");
    t.popUp("QDEdgeType", "EdgeType");
    t.add<tk::Button>(kPDEItemButton, "", "Advanced Color Options");
    t.buildChoices(ppd.get());
    PDECommon::commonBuildPDEItem(t.table(), ppd.get());
    PDECommon::commonDefaultFromPPDInfo(t.table());

    auto dict = plist::Dictionary::create();
    plist::Array order;
    EXPECT_EQ(PDECommon::commonGetSummaryText(t.table(), dict.get(), &order), kPDENoErr);
    EXPECT_EQ(titles(order), (std::vector<std::string>{localized("Quick Color"), localized("Color as Grayscale"),
                                                        localized("EdgeType")}));
    EXPECT_EQ(valueOf(*dict, localized("Quick Color")), "General Office");
    // The text of a check box comes from the PPD choice that matches its state, here the one for
    // "False".
    EXPECT_EQ(valueOf(*dict, localized("Color as Grayscale")), "Off");
    EXPECT_EQ(valueOf(*dict, localized("EdgeType")), "Light");
    EXPECT_EQ(dict->size(), 3u);
}

// An entry without value text makes the call return an error but does not end it, so the line for
// the last control is still produced. Callers can therefore receive a usable summary together with
// kPDEParamErr.
TEST(Summary, LinesWithoutValueTextAreLeftOutTheOthersStay) {
    TestPpd ppd = openTestPpd(fixturePpd("true_only.ppd"));
    HandTable t;
    t.checkBox("QDColorAsGray", "Color as Grayscale");  // off, and the PPD has no "False" choice
    auto* menu = t.popUp("QDEdgeType", "EdgeType");   // nothing selected
    auto* named = t.popUp("QDBrightness", "Brightness");
    // The item is added by hand because this test never builds menu items from the PPD:
    // buildChoices fills the entries' choice lists and leaves the widgets alone. That is also why
    // the EdgeType menu is empty and has no selection.
    named->addItemWithTitle("Normal");
    named->selectItemAtIndex(0);
    t.buildChoices(ppd.get());
    (void)menu;

    auto dict = plist::Dictionary::create();
    plist::Array order;
    EXPECT_EQ(PDECommon::commonGetSummaryText(t.table(), dict.get(), &order), kPDEParamErr);
    EXPECT_EQ(titles(order), std::vector<std::string>{localized("Brightness")});
    EXPECT_EQ(valueOf(*dict, localized("Brightness")), "Normal");
}

// The values are keyed by title while the order is a plain list. Two controls with the same title
// thus share one value, the later "Detail", yet take two places in the order, so the dictionary
// can be smaller than the list.
TEST(Summary, SameTitleTwiceKeepsTheLaterValueAndBothPlacesInTheOrder) {
    HandTable t;
    auto* first = t.popUp("QDImageHalftone", "Halftone");
    auto* second = t.popUp("QDTextHalftone", "Halftone");
    first->addItemWithTitle("Smooth");
    first->selectItemAtIndex(0);
    second->addItemWithTitle("Detail");
    second->selectItemAtIndex(0);
    auto dict = plist::Dictionary::create();
    plist::Array order;
    EXPECT_EQ(PDECommon::commonGetSummaryText(t.table(), dict.get(), &order), kPDENoErr);
    EXPECT_EQ(titles(order), (std::vector<std::string>{localized("Halftone"), localized("Halftone")}));
    EXPECT_EQ(valueOf(*dict, localized("Halftone")), "Detail");
    EXPECT_EQ(dict->size(), 1u);
}

// Adds nothing of its own; it gives the one test that writes a catalogue a temporary home, while
// the other summary tests do without.
class ProfileSummary : public TemporaryHome {};

TEST_F(ProfileSummary, ProfileMenuShowingAnAddedProfileShowsItsTitle) {
    writeCatalogue({}, {}, {profileItem(kInMenuPresentShown, "proof.icc", "Proof", kLocationDisk)});
    TestPpd ppd = openTestPpd(standInPpd("TQ46-2.ppd"));
    HandTable t;
    auto* menu = t.popUp("QDTextDestinationProfile", "Text Destination Profile", kProfileMenuDestination);
    t.buildChoices(ppd.get());
    PDECommon::commonBuildPDEItem(t.table(), ppd.get());
    PDECommon::commonAddMenuFromProfilePlist(t.table());
    // Index 5 is the first item after the five PPD choices, so it has no counterpart in the choice
    // list. The summary must take its text from the menu title, location word included.
    menu->selectItemAtIndex(5);
    auto dict = plist::Dictionary::create();
    plist::Array order;
    PDECommon::commonGetSummaryText(t.table(), dict.get(), &order);
    EXPECT_EQ(valueOf(*dict, localized("Text Destination Profile")), "proof.icc(Proof)" + localized("Disk"));
}

// Adds a line that belongs to no control. The title is localised before it is used as key and list
// entry, the value is stored as given, and the line goes after those already in the order.
TEST(Summary, ComputedLineAddsTheLocalisedTitle) {
    auto dict = plist::Dictionary::create();
    plist::Array order{plist::Value(localized("Quick Color"))};
    EXPECT_EQ(PDECommon::commonGetSummaryTextQuickColor("Image Halftone", "Detail", dict.get(), &order), kPDENoErr);
    EXPECT_EQ(titles(order), (std::vector<std::string>{localized("Quick Color"), localized("Image Halftone")}));
    EXPECT_EQ(valueOf(*dict, localized("Image Halftone")), "Detail");
    EXPECT_EQ(PDECommon::commonGetSummaryTextQuickColor(nullptr, "Detail", dict.get(), &order), kPDEParamErr);
    // A title outside ASCII is refused in the same way as a null one.
    EXPECT_EQ(PDECommon::commonGetSummaryTextQuickColor("Caf\xc3\xa9", "Detail", dict.get(), &order), kPDEParamErr);
    // Still the two lines from before: neither refused call has appended a title.
    EXPECT_EQ(order.size(), 2u);
}

}  // namespace
