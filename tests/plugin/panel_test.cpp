// Tests of the panel's lifecycle as a host drives it: panels by type, the on-demand load, the
// compound table, the supported keys, the pane swap, restore, save, summary, print and teardown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "panel_fixture.h"
#include "profiles/catalogue_path.h"
#include "profilewindow/profile_control.h"
#include "toolkit/bundle.h"
#include "toolkit/button.h"
#include "toolkit/popup_button.h"

namespace {

TEST(PanelsForType, OnlyThePrinterDriverTypeGetsAPanel) {
    struct Case {
        const char* type;
        bool panel;
        const char* why;
    };
    // The type is compared character by character: neither a different case nor a space at the end
    // is forgiven.
    constexpr Case cases[] = {
        {"BDB091F4-E57F-11D3-B5CC-0050E4603277", true, "the printer-driver type"},
        {"bdb091f4-e57f-11d3-b5cc-0050e4603277", false, "the same in lower case"},
        {"BDB091F4-E57F-11D3-B5CC-0050E4603277 ", false, "a trailing space"},
        {"A5E2B8C1-0000-11D3-B5CC-0050E4603277", false, "another type"},
        {"", false, "no type"},
    };
    PDEPlugIn principal;
    for (const auto& c : cases) {
        const auto panels = principal.PDEPanelsForType(c.type, nullptr);
        // A refused type gives no list at all rather than an empty one, so callers test the
        // optional before they use it.
        EXPECT_EQ(panels.has_value(), c.panel) << c.why;
        if (panels) {
            EXPECT_EQ(panels->size(), 1u) << c.why;
        }
    }
}

// `pluginBundle` is shared by all principal objects. The second initialisation reports success but
// leaves the first bundle in place.
TEST(PluginBundle, TheFirstInitialisationKeepsItsBundle) {
    const std::string first = std::string(TQ46_SOURCE_DIR) + "/resources";
    const std::string second = std::string(TQ46_SOURCE_DIR) + "/src";
    auto a = tk::Bundle::bundleWithPath(first);
    auto b = tk::Bundle::bundleWithPath(second);
    ASSERT_TRUE(a && b);
    PDEPlugIn one, two;
    EXPECT_TRUE(one.initWithBundle(a.get()));
    EXPECT_TRUE(two.initWithBundle(b.get()));
    ASSERT_NE(pluginBundle, nullptr);
    EXPECT_EQ(pluginBundle->bundlePath(), a->bundlePath());
    // Drops the test's own reference, so the bundle must now be held through `pluginBundle`. The
    // expected path comes from a bundle opened anew, as `a` can no longer be asked.
    a.reset();
    EXPECT_EQ(pluginBundle->bundlePath(), tk::Bundle::bundleWithPath(first)->bundlePath())
        << "the panel keeps its own reference";
}

// Each call gets a panel of its own, since a panel loads once and a shared one would be loaded by
// the first call for all the others.
TEST_F(PanelTest, AnyOfTheFourLoadingCallsLoads) {
    const std::vector<std::pair<const char*, std::function<void(PDEPlugInInterface&)>>> firstCalls = {
        {"panelView", [](PDEPlugInInterface& p) { p.panelView(); }},
        {"supportedPPDOptionKeys", [](PDEPlugInInterface& p) { p.supportedPPDOptionKeys(); }},
        {"summaryInfo", [](PDEPlugInInterface& p) { p.summaryInfo(); }},
        {"restoreValuesAndReturnError", [](PDEPlugInInterface& p) { p.restoreValuesAndReturnError(nullptr); }},
    };
    for (const auto& [name, call] : firstCalls) {
        auto panel = newPanel();
        ASSERT_EQ(panel->compoundTable(), nullptr);
        call(*panel);
        ASSERT_NE(panel->compoundTable(), nullptr) << name;
        // 13 Color entries and 46 Advanced entries fill positions 0 to 58, so the end mark of a
        // complete table is at 59.
        EXPECT_EQ(panel->compoundTable()[59].kind, kPDEItemEnd) << name;
        const PDEControlItem* table = panel->compoundTable();
        EXPECT_NE(panel->panelView(), nullptr) << name;
        // An unchanged address shows that the request for the view did not build a second table,
        // which would leave a host with a pointer to the old one.
        EXPECT_EQ(panel->compoundTable(), table) << name << ": loaded once";
    }
}

// A host may make these calls on a panel that was never opened. They must answer as usual, with
// success or the fixed name and kind, and leave the table null.
TEST_F(PanelTest, OtherCallsDoNotLoad) {
    const std::vector<std::pair<const char*, std::function<void(PDEPlugInInterface&)>>> calls = {
        {"willShow", [](PDEPlugInInterface& p) { p.willShow(); }},
        {"shouldHide", [](PDEPlugInInterface& p) { EXPECT_TRUE(p.shouldHide()); }},
        {"saveValuesAndReturnError", [](PDEPlugInInterface& p) { EXPECT_TRUE(p.saveValuesAndReturnError(nullptr)); }},
        {"shouldPrint", [](PDEPlugInInterface& p) { EXPECT_TRUE(p.shouldPrint()); }},
        {"selectItem", [](PDEPlugInInterface& p) { p.selectItem(nullptr); }},
        {"constraints", [](PDEPlugInInterface& p) { p.constraints(nullptr); }},
        {"PPDOptionKeyValueDidChange", [](PDEPlugInInterface& p) { p.PPDOptionKeyValueDidChange("QDQuickColor", "Photo"); }},
        {"panelName", [](PDEPlugInInterface& p) { EXPECT_EQ(p.panelName(), "Color Options"); }},
        {"panelKind", [](PDEPlugInInterface& p) { EXPECT_EQ(p.panelKind(), "de.example.pde.TQ46-2.qdco"); }},
    };
    for (const auto& [name, call] : calls) {
        auto panel = newPanel();
        call(*panel);
        EXPECT_EQ(panel->compoundTable(), nullptr) << name;
    }
    // Covers all the calls above together, as every panel in the loop was given the same settings.
    EXPECT_TRUE(settings_.root()->empty()) << "nothing was written before a load";
}

// Without controls there are no choices to store. Saving still reports success, so the host does
// not take an unopened panel for a failed one.
TEST_F(PanelTest, SaveBeforeTheLoadWritesNothing) {
    EXPECT_TRUE(panel_->saveValuesAndReturnError(nullptr));
    EXPECT_TRUE(settings_.root()->empty());
}

TEST_F(PanelTest, CompoundTableHoldsTheColorTableThenTheAdvancedTable) {
    // Triggers the load; before it there are neither panes nor tables to compare.
    panel_->panelView();
    const PDEControlItem* compound = panel_->compoundTable();
    const PDEControlItem* color = colorPane()->getControlData();
    const PDEControlItem* advanced = advancedPane()->getControlData();
    ASSERT_TRUE(compound && color && advanced);
    // Equal control pointers show that the compound table refers to the panes' own controls and
    // did not create others. The choice lists are shared in the same way.
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(compound[i].control, color[i].control) << i;
        EXPECT_EQ(compound[i].choiceList, color[i].choiceList) << i << ": shares the pane's choices";
    }
    // The Advanced entries follow directly, so entry `i` of that pane is at 13 + `i`.
    for (int i = 0; i < 46; ++i) EXPECT_EQ(compound[13 + i].control, advanced[i].control) << i;
    // The end mark has empty strings, not null pointers, so code that compares names may read it
    // like any other entry.
    const PDEControlItem& end = compound[59];
    EXPECT_EQ(end.kind, kPDEItemEnd);
    EXPECT_EQ(end.control, nullptr);
    EXPECT_STREQ(end.ppdKeyword, "");
    EXPECT_STREQ(end.identifier, "");
    EXPECT_EQ(end.choiceList, nullptr);
}

// The order is the reverse of the compound table's. 21 Advanced keywords take positions 0 to 20
// and 8 Color keywords positions 21 to 28, which makes 29.
TEST_F(PanelTest, SupportedKeysAreTheAdvancedKeywordsThenTheColorKeywords) {
    const auto keys = panel_->supportedPPDOptionKeys();
    ASSERT_EQ(keys.size(), 29u);
    EXPECT_EQ(keys.front(), "QDImageRGBSource");
    EXPECT_EQ(keys[20], "QDSimGrayTreatment");
    EXPECT_EQ(keys[21], "QDQuickColor");
    EXPECT_EQ(keys.back(), "QDBlackOverprint");
    EXPECT_EQ(panel_->supportedPPDOptionKeys(), keys) << "the same list on every call";
}

TEST_F(PanelTest, PanesSwapAndTheDialogAlwaysOpensOnTheColorPane) {
    panel_->panelView();
    ColorOptions* color = colorPane();
    AdvancedColorOptions* advanced = advancedPane();
    ASSERT_TRUE(color && advanced);
    const tk::Rect inside{{0, 0}, container()->bounds().size};
    auto showsOnly = [&](tk::View* shown, tk::View* hidden) {
        EXPECT_FALSE(shown->isHidden());
        EXPECT_TRUE(hidden->isHidden());
        EXPECT_EQ(shown->superview(), container());
        // Hiding a pane must not remove it from the container.
        EXPECT_EQ(hidden->superview(), container()) << "the host can still walk both panes";
        EXPECT_EQ(shown->bounds(), inside);
        EXPECT_EQ(shown->frame(), inside);
    };
    EXPECT_FALSE(color->isHidden());
    EXPECT_TRUE(advanced->isHidden());

    ASSERT_TRUE(control<tk::Button>("GoToAdvancedOptionsButton")->userClick());
    showsOnly(advanced, color);
    // The button now belongs to the hidden pane, but its action still runs. Asking for the pane
    // that is already visible must leave everything as it is.
    ASSERT_TRUE(control<tk::Button>("GoToAdvancedOptionsButton")->userClick());
    showsOnly(advanced, color);

    // The dialog opens again while the Advanced pane is up, and `willShow` has to bring back the
    // Color pane.
    panel_->willShow();
    showsOnly(color, advanced);

    ASSERT_TRUE(control<tk::Button>("GoToAdvancedOptionsButton")->userClick());
    // The button that leads back is reached by position: 45 is the last of the pane's 46 entries.
    auto* hide = dynamic_cast<tk::Button*>(advanced->getControlData()[45].control);
    ASSERT_TRUE(hide->userClick());
    showsOnly(color, advanced);
}

TEST_F(PanelTest, RestoreSetsDefaultsThenTheStoredChoices) {
    // Stored choices lie two levels down: the model's name, then the queue's name, then the
    // keyword. The dictionaries are filled from the inside out, so each is complete before it is
    // put into the next.
    auto model = plist::Dictionary::create();
    auto queue = plist::Dictionary::create();
    queue->set("QDQuickColor", plist::Value("Photo"));
    queue->set("QDColorAsGray", plist::Value("TRUE"));
    model->set(kQueue, plist::Value(queue));
    settings_.setValue("TQ46-2", plist::Value(model));

    EXPECT_TRUE(panel_->restoreValuesAndReturnError(nullptr));
    EXPECT_EQ(control<tk::PopUpButton>("QDQuickColor")->titleOfSelectedItem(), "Photo");
    // The stored text is in capitals here although saving writes "True", so both spellings have to
    // switch the button on.
    EXPECT_EQ(control<tk::Button>("QDColorAsGray")->state(), 1);
    // This keyword was left out of the stored queue, so the control must show the default that was
    // set before the stored choices were applied.
    EXPECT_EQ(control<tk::PopUpButton>("QDBrightness")->indexOfSelectedItem(), choicePosition("QDBrightness", "Normal"))
        << "the PPD default where nothing is stored";
}

TEST_F(PanelTest, SaveWritesBothPanesIntoTheQueueAndTheTopLevel) {
    panel_->restoreValuesAndReturnError(nullptr);
    // Changes one control after the restore, so that the saved text has to come from the control's
    // present state.
    ASSERT_TRUE(control<tk::Button>("QDEconoMode")->userClick());
    EXPECT_TRUE(panel_->saveValuesAndReturnError(nullptr));
    const auto queue = queueDictionary();
    ASSERT_NE(queue, nullptr);
    // Every supported key has to be in the queue's dictionary, not just the one that was changed.
    for (const auto& key : panel_->supportedPPDOptionKeys()) EXPECT_TRUE(queue->contains(key)) << key;
    ASSERT_NE(queue->find("QDEconoMode"), nullptr);
    EXPECT_EQ(*queue->find("QDEconoMode")->string(), "True");
    ASSERT_NE(settings_.value("QDEconoMode"), nullptr);
    EXPECT_EQ(*settings_.value("QDEconoMode")->string(), "True") << "mirrored to the top level";
}

// The first 21 supported keys are the Advanced pane's, so exactly these must be in the queue's
// dictionary and the 8 Color keys must be absent.
TEST_F(PanelTest, ShouldPrintWritesTheAdvancedPaneOnly) {
    panel_->restoreValuesAndReturnError(nullptr);
    EXPECT_TRUE(panel_->shouldPrint());
    const auto queue = queueDictionary();
    ASSERT_NE(queue, nullptr);
    const auto keys = panel_->supportedPPDOptionKeys();
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(queue->contains(keys[i]), i < 21) << keys[i];
}

// Titles of the summary's display order.
std::vector<std::string> displayOrder(const plist::Dictionary& summary) {
    // Stays empty when the summary has no display order or holds something other than an array
    // there. Each entry must be a string, as it is dereferenced unchecked.
    std::vector<std::string> titles;
    const plist::Value* order = summary.find(printing::kSummaryDisplayOrder);
    if (order == nullptr || !order->array()) return titles;
    for (const auto& title : *order->array()) titles.push_back(*title.string());
    return titles;
}

TEST_F(PanelTest, SummaryOfAPanelNeverShownLoadsIt) {
    // Nothing has loaded the panel before this call, so the table found below can only come from
    // the summary itself.
    const auto summary = panel_->summaryInfo();
    ASSERT_NE(summary, nullptr);
    ASSERT_NE(summary->find(printing::kSummaryDisplayOrder), nullptr);
    EXPECT_TRUE(summary->find(printing::kSummaryDisplayOrder)->isArray());
    EXPECT_NE(panel_->compoundTable(), nullptr);
}

TEST_F(PanelTest, SummaryWithCustomQuickColorListsBothPanesOwnLines) {
    panel_->restoreValuesAndReturnError(nullptr);
    // Custom is the one choice for which the Advanced pane adds its lines.
    ASSERT_TRUE(control<tk::PopUpButton>("QDQuickColor")->userSelectItemAtIndex(kQuickColorCustom));
    const auto summary = panel_->summaryInfo();
    const auto titles = displayOrder(*summary);
    // Positions 0 to 7 hold the 8 Color lines and 8 to 28 the 21 Advanced lines, so the checks at
    // 7 and 8 mark the border between the panes.
    ASSERT_EQ(titles.size(), 8u + 21u);
    EXPECT_EQ(titles.front(), "Quick Color");
    EXPECT_EQ(titles[7], "BlackOverprint");
    EXPECT_EQ(titles[8], "Image RGB Source");
    EXPECT_EQ(titles.back(), "CMYK Gray Treatment");
    EXPECT_EQ(*summary->find("Quick Color")->string(), "Custom");
    // 30 entries also prove that the titles differ: a title used twice would still give two lines
    // in the order but only one value in the dictionary.
    EXPECT_EQ(summary->size(), 1u + 8u + 21u) << "one value per line and the display order";
}

// Outside "Custom" the Advanced pane's own controls are not summarised; the lines a preset
// implies come with the presets.
TEST_F(PanelTest, SummaryOutsideCustomQuickColorHoldsTheColorLinesOnly) {
    panel_->restoreValuesAndReturnError(nullptr);
    auto* quick = control<tk::PopUpButton>("QDQuickColor");
    const struct {
        int position;
        std::size_t lines;
        const char* why;
    } cases[] = {
        {0, 8, "first preset"},
        {2, 8, "last preset"},
        {-1, 7, "nothing selected: no Quick Color line and no Advanced lines"},
    };
    for (const auto& c : cases) {
        // Position -1 clears the selection. The Quick Color line then has no value to show and is
        // left out, which turns 8 lines into 7.
        quick->selectItemAtIndex(c.position);
        const auto titles = displayOrder(*panel_->summaryInfo());
        EXPECT_EQ(titles.size(), c.lines) << c.why;
        // `back()` may not be called on an empty list; the size check above has already reported
        // that case.
        if (!titles.empty()) {
            EXPECT_EQ(titles.back(), "BlackOverprint") << c.why;
        }
    }
}

TEST_F(PanelTest, TwoViewRequestsLoadOnceAndRefreshTheProfilesTwice) {
    writeRgbCatalogue({shownProfile("first.icc", "Office RGB", kLocationDisk)});
    tk::View* view = panel_->panelView();
    const PDEControlItem* table = panel_->compoundTable();
    // The backup serves as the trace of a discovery: after one has run, it has the same contents
    // as the catalogue.
    EXPECT_EQ(TempFolder::read(*backupPath()), TempFolder::read(*cataloguePath()));

    // The catalogue now differs from the backup, and the two can match again only if the next
    // request runs the discovery.
    writeRgbCatalogue({shownProfile("second.icc", "Office RGB", kLocationDisk)});
    EXPECT_EQ(panel_->panelView(), view);
    EXPECT_EQ(panel_->compoundTable(), table);
    EXPECT_EQ(TempFolder::read(*backupPath()), TempFolder::read(*cataloguePath()))
        << "the second request ran the discovery again";
    EXPECT_NE(TempFolder::read(*backupPath()).find("second.icc"), std::string::npos);
    // The profiles follow the PPD's own choices in the menu. With n choices at positions 0 to n -
    // 1, the first profile is at n.
    const int profileItem = static_cast<int>(ppd_->choicesOfOption("QDImageRGBSource")->size());
    EXPECT_EQ(control<tk::PopUpButton>("QDImageRGBSource")->itemTitleAtIndex(profileItem), "first.icc(Office RGB)Disk")
        << "the profile menus are built by the load only";
}

// A profile chosen in a profile menu is still chosen when a new panel restores the saved settings,
// wherever it lies: a disk or card profile is stored by its path on the printer, any other by its
// bare file name.
TEST_F(PanelTest, ChosenProfileSurvivesSaveAndRestoreOnANewPanel) {
    constexpr struct {
        std::int32_t location;
        const char* why;
    } cases[] = {
        {kLocationDisk, "the printer's disk"},
        {kLocationCard, "the memory card"},
        {0, "no location"},
        {7, "a location without a directory"},
    };
    // One past the first profile. The other profile stands before it so that a restore falling
    // back to the first one would be noticed.
    const int chosenItem = static_cast<int>(ppd_->choicesOfOption("QDImageRGBSource")->size()) + 1;
    for (const auto& c : cases) {
        // Has to come before the new panel loads, because the load alone builds the profile menus.
        writeRgbCatalogue({shownProfile("first.icc", "First", kLocationDisk), shownProfile("chosen.icc", "Chosen", c.location)});
        panel_ = newPanel();
        panel_->restoreValuesAndReturnError(nullptr);
        auto* menu = control<tk::PopUpButton>("QDImageRGBSource");
        // `rfind` with position 0 tests only the start of the title, as the location text after it
        // differs from case to case.
        ASSERT_EQ(menu->itemTitleAtIndex(chosenItem).rfind("chosen.icc(Chosen)", 0), 0u) << c.why;
        menu->selectItemAtIndex(chosenItem);
        EXPECT_TRUE(panel_->saveValuesAndReturnError(nullptr));

        // The fresh panel shares nothing with the old one except the settings and the catalogue,
        // so the selection can only have come through them.
        panel_ = newPanel();
        EXPECT_TRUE(panel_->restoreValuesAndReturnError(nullptr));
        EXPECT_EQ(control<tk::PopUpButton>("QDImageRGBSource")->indexOfSelectedItem(), chosenItem) << c.why;
    }
}

TEST_F(PanelTest, TerminateReleasesTheCallbackObject) {
    // The order matters: the panel holds the host's callback object without owning it and must let
    // go of it before the host destroys it.
    panel_->terminate();
    callback_.reset();  // the host may release it now
    // This is the panel's first load, made after the callback is gone. It still succeeds, but with
    // no PPD the menus have nothing to list.
    EXPECT_TRUE(panel_->restoreValuesAndReturnError(nullptr));
    EXPECT_EQ(control<tk::PopUpButton>("QDQuickColor")->numberOfItems(), 0) << "no PPD after terminate";
    EXPECT_TRUE(panel_->saveValuesAndReturnError(nullptr));
}

TEST_F(PanelTest, DestructionReleasesTheTablesAndTheViews) {
    panel_->restoreValuesAndReturnError(nullptr);
    // A weak pointer watches the list without keeping it alive. The list expires only when both
    // the pane's table and the compound table, which share it, have released it.
    std::weak_ptr<ChoiceList> choices = panel_->compoundTable()[0].choiceList;
    // Makes sure there was a list to watch, since an empty pointer would count as expired from the
    // start.
    ASSERT_FALSE(choices.expired());
    panel_->terminate();
    panel_.reset();
    EXPECT_TRUE(choices.expired());
    // The destructor must also cope with a panel that has no tables and no views.
    newPanel().reset();  // a panel that never loaded
}

}  // namespace
