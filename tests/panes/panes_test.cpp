// Tests of the two panes: their control tables as built from the templates and the outlets, the
// outlet checks, the Quick Color and EconoMode values, items from the PPD and the catalogue,
// summaries and the table's dispose step.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "pane_fixture.h"
#include "panes/advanced_color_options.h"
#include "panes/advanced_color_options_template.h"
#include "panes/color_options.h"
#include "panes/color_options_template.h"

namespace {

// The keywords in table order. The lists are compared as whole vectors, so moving a row in the
// template means moving it here too.
constexpr const char* kColorKeywords[] = {"QDQuickColor",      "QDBrightness", "QDColorAsGray",  "QDColorSeparation",
                                          "QDEconoMode",       "QDEdgeType",   "QDAutoTrapping", "QDBlackOverprint"};
// Six options each for image, text and graphics and three for simulation make 21. The positions
// agree with the table indexes used below: the groups start at 0, 6, 12 and 18, and the tab view
// follows at 21.
constexpr const char* kAdvancedKeywords[] = {
    "QDImageRGBSource",    "QDImageRenderIntent",    "QDImageGrayTreatment",    "QDImageDestinationProfile",
    "QDImageHalftone",     "QDImageEdgeEnhance",     "QDTextRGBSource",         "QDTextRenderIntent",
    "QDTextGrayTreatment", "QDTextDestinationProfile", "QDTextHalftone",        "QDTextEdgeEnhance",
    "QDGraphicsRGBSource", "QDGraphicsRenderIntent", "QDGraphicsGrayTreatment", "QDGraphicsDestinationProfile",
    "QDGraphicsHalftone",  "QDGraphicsEdgeEnhance",  "QDSimSource",             "QDSimRenderIntent",
    "QDSimGrayTreatment"};

// The overloads take a brace list or one of the keyword arrays. Both give strings, so that
// comparisons go by content and not by the address of a literal.
std::vector<std::string> strings(std::initializer_list<const char*> list) { return {list.begin(), list.end()}; }
template <std::size_t N>
std::vector<std::string> strings(const char* const (&list)[N]) { return {list, list + N}; }

std::vector<std::string> orderOf(const plist::Array& order) {
    std::vector<std::string> titles;
    // An entry that is not a string becomes a visible placeholder, which makes the comparison fail
    // with a readable message instead of following a null pointer.
    for (const auto& title : order) titles.push_back(title.string() ? *title.string() : "<not a string>");
    return titles;
}

// Checks the table of `pane`: `count` entries, the last the terminator, every other one a control.
template <class P>
void expectTableShape(const P& pane, std::int16_t count) {
    // A failed assertion returns from this helper only; the calling test goes on.
    ASSERT_NE(pane.getControlData(), nullptr);
    EXPECT_EQ(pane.getControlCount(), count);
    const PDEControlItem* table = pane.getControlData();
    // The bound leaves out the last entry: for a count of 14, entries 0 to 12 must be controls and
    // entry 13 the terminator.
    for (int i = 0; i + 1 < count; ++i) {
        EXPECT_NE(table[i].control, nullptr) << "entry " << i;
        EXPECT_NE(table[i].kind, kPDEItemEnd) << "entry " << i;
    }
    // Loops over the table stop at the null control. The keyword and identifier of the terminator
    // are empty strings, not null, while its title key, summary key and choice list are null.
    const PDEControlItem& end = table[count - 1];
    EXPECT_EQ(end.control, nullptr);
    EXPECT_EQ(end.kind, kPDEItemEnd);
    EXPECT_STREQ(end.ppdKeyword, "");
    EXPECT_STREQ(end.identifier, "");
    EXPECT_EQ(end.titleKey, nullptr);
    EXPECT_EQ(end.summaryKey, nullptr);
    EXPECT_EQ(end.choiceList, nullptr);
}

// Gives each test its own temporary home, an open PPD and two panes whose outlets are connected
// but whose tables are not yet built. Tests call createPDEControlTable first, then
// createPDEItemForPPDKey to fill the controls, then defaultFromPPDInfo where they need the default
// selection.
class PaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ppd_ = standInPpd();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use ppd_
        // without checking it.
        ASSERT_TRUE(ppd_);
        color_->setPPDFile(ppd_->file());
        advanced_->setPPDFile(ppd_->file());
    }

    // The order of the members matters. The home exists before the panes are made, and because
    // members are destroyed in reverse, the panes go before the PPD whose file they were given.
    CatalogueHome home_;
    std::optional<printing::PpdDocument> ppd_;
    std::shared_ptr<ColorOptions> color_ = connectedPane<ColorOptions>(kColorOptionsTemplate);
    std::shared_ptr<AdvancedColorOptions> advanced_ = connectedPane<AdvancedColorOptions>(kAdvancedColorOptionsTemplate);
};

TEST_F(PaneTest, TablesHaveTheirEntriesAndEndInTheTerminator) {
    EXPECT_EQ(color_->getControlData(), nullptr) << "no table before it is built";
    color_->createPDEControlTable();
    advanced_->createPDEControlTable();
    // The counts include the terminator: 13 controls in the colour pane and 46 in the advanced
    // one.
    expectTableShape(*color_, 14);
    expectTableShape(*advanced_, 47);
    EXPECT_EQ(controlAt<tk::TabView>(*advanced_, 21)->indexOfSelectedTabViewItem(), 0) << "the Image tab";
}

TEST_F(PaneTest, BuildSelectsTheImageTabWhateverWasShown) {
    // The table does not exist yet, so the tab view is taken from the subviews. connectedPane adds
    // one widget for each row with an outlet, in row order, which makes subview 21 the same
    // control as table entry 21.
    auto* tabs = dynamic_cast<tk::TabView*>(advanced_->subviews()[21].get());
    ASSERT_NE(tabs, nullptr);
    tabs->selectTabViewItemAtIndex(3);
    advanced_->createPDEControlTable();
    EXPECT_EQ(tabs->indexOfSelectedTabViewItem(), 0);
}

TEST_F(PaneTest, EveryBoundEntryGetsTheChoicesOfItsOption) {
    color_->createPDEControlTable();
    advanced_->createPDEControlTable();
    for (const auto* pane : {static_cast<PDEPaneView*>(color_.get()), static_cast<PDEPaneView*>(advanced_.get())}) {
        for (const PDEControlItem* entry = pane->getControlData(); entry->control != nullptr; ++entry) {
            // An empty keyword means that the control is not bound to a PPD option, as with labels
            // and push buttons. Such an entry must have no choice list.
            if (entry->ppdKeyword[0] == '\0') {
                EXPECT_EQ(entry->choiceList, nullptr) << entry->identifier;
                continue;
            }
            ASSERT_NE(entry->choiceList, nullptr) << entry->ppdKeyword;
            const auto choices = ppd_->choicesOfOption(entry->ppdKeyword);
            ASSERT_TRUE(choices);
            // Fatal on purpose, because the loop below uses one list's size to index the other.
            ASSERT_EQ(entry->choiceList->size(), choices->size()) << entry->ppdKeyword;
            for (std::size_t i = 0; i < choices->size(); ++i)
                EXPECT_EQ((*entry->choiceList)[i][kChoiceKeyword], (*choices)[i].keyword) << entry->ppdKeyword;
        }
    }
}

TEST_F(PaneTest, SupportedKeywordsAreTheBoundEntriesInTableOrder) {
    color_->createPDEControlTable();
    advanced_->createPDEControlTable();
    std::vector<std::string> colorKeys, advancedKeys, colorAll, advancedAll;
    color_->addPPDArray(&colorKeys);
    advanced_->addPPDArray(&advancedKeys);
    color_->createPPDKeyNSArray(&colorAll);
    advanced_->createPPDKeyNSArrayAdvance(&advancedAll);
    EXPECT_EQ(colorKeys, strings(kColorKeywords));
    EXPECT_EQ(advancedKeys, strings(kAdvancedKeywords));
    // Each pane has two methods that collect its keywords, and they must agree in content and
    // order.
    EXPECT_EQ(colorAll, colorKeys);
    EXPECT_EQ(advancedAll, advancedKeys);
}

TEST_F(PaneTest, ProfileMenusAreTheSevenProfileEntries) {
    advanced_->createPDEControlTable();
    const PDEControlItem* table = advanced_->getControlData();
    // Stops before the terminator at 46. The image, text and graphics groups have six entries
    // each, with the RGB source first and the destination three further on, which gives 0, 6, 12
    // and 3, 9, 15. The simulation source is entry 18.
    for (int i = 0; i < 46; ++i) {
        std::int16_t expected = kProfileMenuNone;
        if (i == 0 || i == 6 || i == 12) expected = kProfileMenuRGBSource;
        if (i == 3 || i == 9 || i == 15) expected = kProfileMenuDestination;
        if (i == 18) expected = kProfileMenuSimulation;
        EXPECT_EQ(table[i].profileMenu, expected) << "entry " << i;
    }
}

struct OutletCase {
    const char* outlet;
    std::shared_ptr<tk::Object> object;
    bool accepted;
    const char* why;
};

TEST(PaneOutlets, ControlsOfTheWrongClassAreRefused) {
    auto pane = std::make_shared<ColorOptions>();
    // Check boxes and push buttons are both tk::Button, so a test of the class alone would let one
    // pass for the other; the button type has to be compared too.
    const OutletCase cases[] = {
        {"menu_QuickColor", std::make_shared<tk::PopUpButton>(), true, "a menu for a menu"},
        {"menu_Brightness", std::make_shared<tk::Button>(tk::ButtonType::CheckBox), false, "a check box for a menu"},
        {"check_EconomyPrint", std::make_shared<tk::Button>(tk::ButtonType::Push), false, "a push button for a check box"},
        {"button_AdvanceColorOptions", std::make_shared<tk::Button>(tk::ButtonType::CheckBox), false,
         "a check box for a push button"},
        {"text_QuickColor", std::make_shared<tk::TextLabel>(), true, "a label for a label"},
        {"text_Brightness", nullptr, false, "nothing"},
        {"menu_iRGBSource", std::make_shared<tk::PopUpButton>(), false, "an outlet of the other pane"},
        {"", std::make_shared<tk::PopUpButton>(), false, "no name"},
    };
    for (const auto& c : cases) EXPECT_EQ(pane->setOutlet(c.outlet, c.object), c.accepted) << c.why;
}

TEST(PaneOutlets, APaneWithAnUnconnectedControlBuildsNoTable) {
    auto pane = std::make_shared<ColorOptions>();
    // Connects every outlet but check_AutoTrapping, since a single gap must be enough to prevent
    // the table.
    for (const PDEControlTemplate& row : kColorOptionsTemplate)
        if (row.outlet != nullptr && std::strcmp(row.outlet, "check_AutoTrapping") != 0)
            pane->setOutlet(row.outlet, widgetForKind(row.kind));
    pane->createPDEControlTable();
    EXPECT_EQ(pane->getControlData(), nullptr);
    // The count is 14 even without a table. Code that loops up to the count must first check that
    // getControlData is not null.
    EXPECT_EQ(pane->getControlCount(), 14);
    std::vector<std::string> keys;
    // These four calls must cope with a missing table. For the last three the check is simply that
    // they return.
    pane->addPPDArray(&keys);
    pane->createPDEItemForPPDKey();
    pane->defaultFromPPDInfo();
    pane->deallocPDEControlTable();
    EXPECT_TRUE(keys.empty());
}

TEST_F(PaneTest, QuickColorAndEconoModeValues) {
    color_->createPDEControlTable();
    color_->createPDEItemForPPDKey();
    auto* quickColor = controlAt<tk::PopUpButton>(*color_, 0);
    auto* economy = controlAt<tk::Button>(*color_, 4);
    ASSERT_EQ(quickColor->numberOfItems(), 4);
    quickColor->selectItemAtIndex(3);
    EXPECT_EQ(color_->getQuickColorValue(), 3);
    // Selecting -1 clears the menu. The value is passed on as -1 and not turned into position 0,
    // which is a real preset.
    quickColor->selectItemAtIndex(-1);
    EXPECT_EQ(color_->getQuickColorValue(), -1);
    EXPECT_EQ(color_->getEconoModeValue(), 0);
    economy->setState(1);
    EXPECT_EQ(color_->getEconoModeValue(), 1);
}

TEST_F(PaneTest, ItemsComeFromThePpdAndTheStringTable) {
    color_->createPDEControlTable();
    advanced_->createPDEControlTable();
    color_->createPDEItemForPPDKey();
    advanced_->createPDEItemForPPDKey();

    auto* quickColor = controlAt<tk::PopUpButton>(*color_, 0);
    // These are the texts shown to the user, not the keywords: the fourth choice reads Custom
    // here, while its keyword in the PPD is Manual.
    EXPECT_EQ(quickColor->itemTitles(), strings({"General Office", "Photo", "Presentation", "Custom"}));
    EXPECT_EQ(controlAt<tk::Button>(*color_, 2)->title(), "Color as Grayscale");
    EXPECT_EQ(controlAt<tk::TextLabel>(*color_, 8)->stringValue(), "Quick Color:");
    EXPECT_EQ(controlAt<tk::Button>(*color_, 12)->title(), "Advanced Color Options");
    EXPECT_EQ(controlAt<tk::Button>(*advanced_, 45)->title(), "Hide Advanced Options");
    EXPECT_EQ(controlAt<tk::TextLabel>(*advanced_, 42)->stringValue(), "CMYK Gray Treatment:");

    auto* tabs = controlAt<tk::TabView>(*advanced_, 21);
    std::vector<std::string> labels;
    for (int i = 0; i < tabs->numberOfTabViewItems(); ++i) labels.push_back(tabs->tabViewItemAtIndex(i)->label());
    // The tabs were made from bare ids such as image, so these labels must have been set by the
    // pane.
    EXPECT_EQ(labels, strings({"Image", "Text", "Graphics", "Simulation"}));
}

TEST_F(PaneTest, RgbSourceMenusListTheShownProfilesAfterThePpdChoices) {
    // Written before the items are created, so that the menus can pick the profiles up when they
    // are filled.
    writeRgbCatalogue({shownProfile("office.icc", "Office RGB", kLocationDisk),
                       shownProfile("proof.icc", "Proof RGB", kLocationCard)});

    advanced_->createPDEControlTable();
    advanced_->createPDEItemForPPDKey();
    for (int entry : {0, 6, 12}) {
        const auto* menu = controlAt<tk::PopUpButton>(*advanced_, entry);
        const auto choices = ppd_->choicesOfOption(advanced_->getControlData()[entry].ppdKeyword);
        ASSERT_TRUE(choices);
        std::vector<std::string> expected;
        for (const auto& choice : *choices) expected.push_back(choice.text);
        // An added title is the file name, the profile name in brackets and the word for the
        // location. Thus office.icc, Office RGB and kLocationDisk give office.icc(Office RGB)Disk.
        expected.push_back("office.icc(Office RGB)Disk");
        expected.push_back("proof.icc(Proof RGB)Card");
        EXPECT_EQ(menu->itemTitles(), expected) << "entry " << entry;
    }
    // writeRgbCatalogue leaves the other lists empty, so this menu must hold exactly the PPD's
    // choices. RGB profiles listed here by mistake would add two.
    const auto* destination = controlAt<tk::PopUpButton>(*advanced_, 3);
    EXPECT_EQ(destination->numberOfItems(), static_cast<int>(ppd_->choicesOfOption("QDImageDestinationProfile")->size()))
        << "destination menus list destination profiles only";
}

TEST_F(PaneTest, SummariesListTheBoundControlsInTableOrder) {
    for (PDEPaneView* pane : {static_cast<PDEPaneView*>(color_.get()), static_cast<PDEPaneView*>(advanced_.get())}) {
        pane->createPDEControlTable();
        pane->createPDEItemForPPDKey();
        pane->defaultFromPPDInfo();
    }
    auto dict = plist::Dictionary::create();
    // The dictionary is looked up by title; this array carries the order in which the titles are
    // to be shown.
    plist::Array order;
    color_->getSummaryText(dict.get(), &order);
    EXPECT_EQ(orderOf(order), strings({"Quick Color", "Brightness", "Color as Grayscale", "Color Separation",
                                       "EconoMode", "EdgeType", "AutoTrapping", "BlackOverprint"}));
    ASSERT_NE(dict->find("Quick Color"), nullptr);
    EXPECT_EQ(*dict->find("Quick Color")->string(), "General Office") << "the PPD default's text";

    plist::Array advancedOrder;
    advanced_->getSummaryText(dict.get(), &advancedOrder);
    // Must hold before front and back are used. The 21 are the bound controls, so labels, buttons
    // and the tab view add no line.
    ASSERT_EQ(advancedOrder.size(), 21u);
    EXPECT_EQ(orderOf(advancedOrder).front(), "Image RGB Source");
    EXPECT_EQ(orderOf(advancedOrder).back(), "CMYK Gray Treatment");
}

TEST_F(PaneTest, DisposeReleasesTheChoiceListsOnce) {
    color_->createPDEControlTable();
    // A weak pointer does not keep the list alive, so it expires exactly when the table gives up
    // the last reference. A shared pointer here would hide a leak.
    std::weak_ptr<ChoiceList> quickColorChoices = color_->getControlData()[0].choiceList;
    ASSERT_FALSE(quickColorChoices.expired());
    color_->deallocPDEControlTable();
    EXPECT_TRUE(quickColorChoices.expired());
    EXPECT_EQ(color_->getControlData(), nullptr);
    // A second dispose finds no table and must change nothing.
    color_->deallocPDEControlTable();
    EXPECT_EQ(color_->getControlData(), nullptr);
}

TEST_F(PaneTest, ViewBoundsTakeTheSizeAtTheOrigin) {
    color_->setViewBounds({{25, 40}, {480, 360}});
    // The origin 25, 40 is dropped from the bounds and only the size is kept. The frame is checked
    // for its size alone.
    EXPECT_EQ(color_->bounds(), (tk::Rect{{0, 0}, {480, 360}}));
    EXPECT_EQ(color_->frame().size, (tk::Size{480, 360}));
}

}  // namespace
