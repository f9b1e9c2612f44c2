// Tests of the panel's view description: it loads with the panel's classes, connects every
// control of both templates, names and numbers the controls for hosts, and routes their actions.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "controltable/panel_bundle.h"
#include "panes/advanced_color_options.h"
#include "panes/advanced_color_options_template.h"
#include "panes/color_options.h"
#include "panes/color_options_template.h"
#include "plugin/main_view.h"
#include "plugin/pain_change_controller.h"
#include "plugin/panel_classes.h"
#include "profilewindow/profile_control.h"
#include "toolkit/bundle.h"
#include "toolkit/button.h"
#include "toolkit/popup_button.h"

namespace {

// Stands in for the panel as the description's owner: keeps its outlets, counts its actions.
class RecordingOwner : public tk::Object {
public:
    bool setOutlet(const std::string& name, std::shared_ptr<tk::Object> object) override {
        // Only the raw pointer is kept, so the entry is valid just as long as something else owns
        // the object. The name is recorded before it is judged, so a refused outlet leaves an
        // entry too.
        outlets[name] = object.get();
        return name == "pdeMainView" || name == "painChange" || name == "onColorView" ||
               name == "onAdvancedView" || name == "profileControl";
    }
    tk::ControlAction actionNamed(const std::string& selector) override {
        // An empty action tells the caller that this owner doesn't know the selector. The other
        // two get a lambda that holds this, so the owner must outlive every control that keeps
        // one.
        if (selector != "selectItem:" && selector != "constraints:") return {};
        return [this, selector](tk::Control&) { ++sent[selector]; };
    }

    std::map<std::string, tk::Object*> outlets;
    std::map<std::string, int> sent;
};

// Loads the real view description with the panel's own classes and builds both control tables. A
// failed ASSERT in SetUp makes the test body be skipped, so the tests can use both panes and their
// tables without checking them again.
class PanelViewDescription : public ::testing::Test {
protected:
    void SetUp() override {
        const auto bundle = panelBundle();
        ASSERT_NE(bundle, nullptr) << "the test runs inside a bundle directory";
        auto loaded = bundle->loadViewDescription("PDEMain", owner_, panelClasses());
        ASSERT_TRUE(loaded) << loaded.error;
        // The outlets and both pane pointers are raw, so the loaded description has to be held for
        // the whole test.
        views_ = std::move(loaded.description);
        color_ = dynamic_cast<ColorOptions*>(owner_.outlets["onColorView"]);
        advanced_ = dynamic_cast<AdvancedColorOptions*>(owner_.outlets["onAdvancedView"]);
        ASSERT_TRUE(color_ && advanced_);
        color_->createPDEControlTable();
        advanced_->createPDEControlTable();
        // The tables are built by the calls just above and must be there afterwards; the tests
        // walk them through getControlData.
        ASSERT_TRUE(color_->getControlData() && advanced_->getControlData()) << "every outlet is connected";
    }

    // Declared before views_ and therefore destroyed after it: the controls' actions point back to
    // this owner.
    RecordingOwner owner_;
    std::unique_ptr<tk::ViewDescription> views_;
    ColorOptions* color_ = nullptr;
    AdvancedColorOptions* advanced_ = nullptr;
};

// The identifier a host sees: the PPD keyword, else the rule identifier, else the outlet name.
std::string hostIdentifier(const PDEControlTemplate& row) {
    // An absent text is an empty string here, not a null pointer, so looking at the first
    // character is enough.
    if (row.ppdKeyword[0] != '\0') return row.ppdKeyword;
    if (row.identifier[0] != '\0') return row.identifier;
    return row.outlet;
}

TEST_F(PanelViewDescription, ControlsCarryTheirHostIdentifierAndTablePosition) {
    const struct {
        const PDEPaneView* pane;
        ControlTemplate rows;
        // Tags are the row's position plus a base for each pane, which keeps the two panes'
        // numbers apart: row 3 is tag 3 on the colour pane and 1003 on the advanced one.
        int firstTag;
    } panes[] = {{color_, kColorOptionsTemplate, 0}, {advanced_, kAdvancedColorOptionsTemplate, 1000}};
    for (const auto& p : panes) {
        // The last row of a template is left out, as it has no control to compare. Writing i + 1
        // on the left avoids the wrap-around that size() - 1 would give for an empty table.
        for (std::size_t i = 0; i + 1 < p.rows.size(); ++i) {
            const tk::View* control = p.pane->getControlData()[i].control;
            EXPECT_EQ(control->identifier(), hostIdentifier(p.rows[i])) << p.rows[i].outlet;
            EXPECT_EQ(control->tag(), p.firstTag + static_cast<int>(i)) << p.rows[i].outlet;
        }
    }
}

TEST_F(PanelViewDescription, TheColorPaneShowsFirstAndBothPanesFillTheContainer) {
    auto* container = color_->superview();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(advanced_->superview(), container);
    EXPECT_EQ(container->superview(), dynamic_cast<tk::View*>(owner_.outlets["pdeMainView"]));
    EXPECT_FALSE(color_->isHidden());
    EXPECT_TRUE(advanced_->isHidden());
    // Both panes share one container and fill it completely, so switching between them is a matter
    // of hiding one and showing the other, with no change of layout.
    EXPECT_EQ(color_->frame(), container->bounds());
    EXPECT_EQ(advanced_->frame(), container->bounds());
}

TEST_F(PanelViewDescription, ChangesOnTheColorPaneRunTheColorRulesAndOnTheAdvancedPaneAllRules) {
    // The table ends at the first entry without a control, so its length isn't needed.
    for (const PDEControlItem* entry = color_->getControlData(); entry->control != nullptr; ++entry) {
        // Entries without a PPD keyword, such as the buttons, don't send the panel's rule actions
        // and are passed over.
        if (entry->ppdKeyword[0] == '\0') continue;
        // Cleared for each control, so that the count of 1 belongs to this control alone. If no
        // action arrives, the lookup below creates a 0 and the comparison fails.
        owner_.sent.clear();
        auto* control = dynamic_cast<tk::Control*>(entry->control);
        control->sendAction();
        EXPECT_EQ(owner_.sent["selectItem:"], 1) << entry->ppdKeyword;
    }
    for (const PDEControlItem* entry = advanced_->getControlData(); entry->control != nullptr; ++entry) {
        if (entry->ppdKeyword[0] == '\0') continue;
        owner_.sent.clear();
        dynamic_cast<tk::Control*>(entry->control)->sendAction();
        EXPECT_EQ(owner_.sent["constraints:"], 1) << entry->ppdKeyword;
    }
}

TEST_F(PanelViewDescription, ButtonsGoToTheirControllers) {
    const PDEControlItem* advanced = advanced_->getControlData();
    // Buttons are found by their row in the template: 43 to 45 on the advanced pane and 12 on the
    // colour pane. Inserting or moving a row there means changing these numbers, here and in the
    // wiring test below.
    auto* manage = dynamic_cast<tk::Button*>(advanced[43].control);
    auto* loader = dynamic_cast<tk::Button*>(advanced[44].control);
    auto* hide = dynamic_cast<tk::Button*>(advanced[45].control);
    auto* toAdvanced = dynamic_cast<tk::Button*>(color_->getControlData()[12].control);
    EXPECT_TRUE(manage->hasAction());
    EXPECT_TRUE(hide->hasAction());
    EXPECT_TRUE(toAdvanced->hasAction());
    EXPECT_FALSE(loader->isEnabled()) << "the companion application is not on this platform";
    // Nothing is clicked in this test, so an entry here would mean that loading the description or
    // building the tables had already run a rule.
    EXPECT_TRUE(owner_.sent.empty());
}

// A controller of class C that counts, by selector, the actions its controls send it.
template <class C>
class Recording : public C {
public:
    tk::ControlAction actionNamed(const std::string& selector) override {
        // The real controller decides first. A selector it doesn't know stays an empty action, so
        // the recorder can't hide a wrong name in the description; a known one is counted and then
        // carried out as usual.
        tk::ControlAction action = C::actionNamed(selector);
        if (!action) return action;
        return [this, selector, action](tk::Control& sender) {
            ++received[selector];
            action(sender);
        };
    }
    std::map<std::string, int> received;
};

// Each button reaches the one controller and action it is meant for, and nothing else.
TEST(PanelViewWiring, EachButtonSendsItsActionToItsController) {
    // The test fills its own registry in place of panelClasses(). The recorders are registered
    // under the names of the classes they derive from, so the same description creates them
    // without any change.
    tk::ViewDescriptionRegistry registry;
    registry.registerClass(MainView::kClassName, [] { return std::make_shared<MainView>(); });
    registry.registerClass(ColorOptions::kClassName, [] { return std::make_shared<ColorOptions>(); });
    registry.registerClass(AdvancedColorOptions::kClassName, [] { return std::make_shared<AdvancedColorOptions>(); });
    registry.registerClass(PainChangeController::kClassName,
                           [] { return std::make_shared<Recording<PainChangeController>>(); });
    registry.registerClass(ProfileControl::kClassName, [] { return std::make_shared<Recording<ProfileControl>>(); });
    RecordingOwner owner;
    const auto bundle = panelBundle();
    ASSERT_NE(bundle, nullptr);
    auto loaded = bundle->loadViewDescription("PDEMain", owner, registry);
    ASSERT_TRUE(loaded) << loaded.error;
    // The controllers are fetched by their id in the description. The cast succeeds only if the
    // registry above made the object, so a plain controller would stop the test at the ASSERT
    // below.
    auto* painChange = dynamic_cast<Recording<PainChangeController>*>(loaded.description->objectWithId("painChange"));
    auto* profileControl = dynamic_cast<Recording<ProfileControl>*>(loaded.description->objectWithId("profileControl"));
    auto* color = dynamic_cast<ColorOptions*>(owner.outlets["onColorView"]);
    auto* advanced = dynamic_cast<AdvancedColorOptions*>(owner.outlets["onAdvancedView"]);
    ASSERT_TRUE(painChange && profileControl && color && advanced);
    color->createPDEControlTable();
    advanced->createPDEControlTable();
    ASSERT_TRUE(color->getControlData() && advanced->getControlData());

    const struct {
        // The entries are references into the panes' tables and the receivers point at the live
        // maps, so neither table may be rebuilt while this array is in use.
        const PDEControlItem& entry;
        std::map<std::string, int>* receiver;
        const char* selector;
    } buttons[] = {
        {color->getControlData()[12], &painChange->received, "ColorToAdvancedView:"},
        {advanced->getControlData()[43], &profileControl->received, "showProfileManagementWindow:"},
        {advanced->getControlData()[45], &painChange->received, "AdvancedToColorView:"},
    };
    for (const auto& b : buttons) {
        painChange->received.clear();
        profileControl->received.clear();
        ASSERT_TRUE(dynamic_cast<tk::Button*>(b.entry.control)->userClick()) << b.selector;
        // Comparing the whole map demands the right selector, exactly one call and no second
        // selector. The sum on the next line then leaves no room for an entry at the other
        // controller: 1 + 0 passes, 1 + 1 fails.
        EXPECT_EQ(*b.receiver, (std::map<std::string, int>{{b.selector, 1}})) << b.selector;
        EXPECT_EQ(painChange->received.size() + profileControl->received.size(), 1u) << b.selector;
    }
    EXPECT_TRUE(owner.sent.empty()) << "no button runs the panel's rules";
}

}  // namespace
