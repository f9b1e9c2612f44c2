// Tests of the pane controller on panes of its own: the swap steps, the buttons that refuse a
// pane without a table, the table slots it hands over, and forwarding with panes missing.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "panes/advanced_color_options.h"
#include "panes/advanced_color_options_template.h"
#include "panes/color_options.h"
#include "panes/color_options_template.h"
#include "panes/pane_fixture.h"
#include "plugin/pain_change_controller.h"

namespace {

// Starts each test with the Color pane visible, the Advanced pane hidden, both inside the
// container, and no control tables made yet.
class PaneControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        container_->setFrame({{0, 0}, {640, 480}});
        container_->addSubview(color_);
        container_->addSubview(advanced_);
        advanced_->setHidden(true);
        // Asserted because the controller ignores a missing pane silently, which would make later
        // failures hard to explain.
        ASSERT_TRUE(controller_.setOutlet("onColorView", color_));
        ASSERT_TRUE(controller_.setOutlet("onAdvancedView", advanced_));
        ASSERT_TRUE(controller_.setOutlet("onMainCustomView", container_));
    }

    // True when `shown` is the one visible pane and fills the container.
    ::testing::AssertionResult onlyVisible(const tk::View& shown, const tk::View& hidden) const {
        // A pane fills the container when its frame starts at the container's origin with the
        // container's size. The bounds are checked as well, since they are the pane's own
        // coordinates and could have kept an older size.
        const tk::Rect inside{{0, 0}, container_->bounds().size};
        if (shown.isHidden() || !hidden.isHidden()) return ::testing::AssertionFailure() << "visibility";
        if (shown.frame() != inside || shown.bounds() != inside) return ::testing::AssertionFailure() << "size";
        if (shown.superview() != container_.get()) return ::testing::AssertionFailure() << "not in the container";
        return ::testing::AssertionSuccess();
    }

    // Declared before the panes, so it is set up before they are built and taken down after they
    // are gone.
    CatalogueHome home_;
    std::shared_ptr<tk::View> container_ = std::make_shared<tk::View>();
    std::shared_ptr<ColorOptions> color_ = connectedPane<ColorOptions>(kColorOptionsTemplate);
    std::shared_ptr<AdvancedColorOptions> advanced_ = connectedPane<AdvancedColorOptions>(kAdvancedColorOptionsTemplate);
    PainChangeController controller_;
};

TEST_F(PaneControllerTest, ButtonsShowOnlyAPaneThatHasATable) {
    // The refused swap must change nothing: showing a pane without a table and hiding the other
    // would leave the user with dead controls.
    controller_.ColorToAdvancedView(nullptr);
    EXPECT_TRUE(advanced_->isHidden()) << "the Advanced pane has no table yet";
    EXPECT_FALSE(color_->isHidden());

    controller_.creatPDEControlTableEachView();
    controller_.ColorToAdvancedView(nullptr);
    EXPECT_TRUE(onlyVisible(*advanced_, *color_));

    // Takes the table from the Color pane only, so the way back is now the refused one while the
    // Advanced pane stays up.
    color_->deallocPDEControlTable();
    controller_.AdvancedToColorView(nullptr);
    EXPECT_TRUE(onlyVisible(*advanced_, *color_)) << "the Color pane lost its table";
    // Unlike the button's action, this call does not ask for a table.
    controller_.ShowAdvancedToColorView();
    EXPECT_TRUE(onlyVisible(*color_, *advanced_)) << "the dialog's own request always shows it";
}

TEST_F(PaneControllerTest, ShowingTheVisiblePaneKeepsItVisibleAndSized) {
    // The container grows after the set-up, so the pane that is already visible has to be resized
    // by the first call. The second call must not add it again: the container still has two
    // subviews.
    container_->setFrame({{0, 0}, {700, 500}});
    controller_.ShowAdvancedToColorView();
    controller_.ShowAdvancedToColorView();
    EXPECT_TRUE(onlyVisible(*color_, *advanced_));
    EXPECT_EQ(container_->subviews().size(), 2u);
}

TEST_F(PaneControllerTest, APaneOutsideTheContainerIsPutIntoIt) {
    // The swap cannot count on the pane having a superview; it has to add the pane to the
    // container itself.
    advanced_->removeFromSuperview();
    controller_.SHowColorToAdvancedView();
    EXPECT_TRUE(onlyVisible(*advanced_, *color_));
}

TEST_F(PaneControllerTest, TableSlotsHoldTheColorTableThenTheAdvancedTable) {
    controller_.creatPDEControlTableEachView();
    PDEControlItem stale;
    std::array<PDEControlItem*, 5> slots;
    // Every slot starts with a pointer that is not null, so a slot set to null can be told from
    // one never written.
    slots.fill(&stale);
    // Returns the slots used for panes, here 2, and clears the remaining ones up to the capacity.
    EXPECT_EQ(controller_.getControlDataEachView(slots.data(), 5), 2);
    EXPECT_EQ(slots[0], color_->getControlData());
    EXPECT_EQ(slots[1], advanced_->getControlData());
    for (int i = 2; i < 5; ++i) EXPECT_EQ(slots[i], nullptr) << "slot " << i;

    slots.fill(&stale);
    EXPECT_EQ(controller_.getControlDataEachView(slots.data(), 1), 1) << "never beyond the capacity";
    EXPECT_EQ(slots[0], color_->getControlData());
    // With a capacity of 1, the second slot must keep its old pointer, neither filled nor cleared.
    EXPECT_EQ(slots[1], &stale);
    EXPECT_EQ(controller_.getControlDataEachView(slots.data(), 0), 0);
    // No capacity and no array both give 0, and nothing is written.
    EXPECT_EQ(controller_.getControlDataEachView(nullptr, 5), 0);
}

// No outlet is set here, so each forwarding call finds both panes null and must return without
// touching its arguments.
TEST(PaneControllerWithoutPanes, ForwardingToMissingPanesDoesNothing) {
    PainChangeController controller;
    std::vector<std::string> keys;
    auto summary = plist::Dictionary::create();
    plist::Array order;
    controller.creatPDEControlTableEachView();
    controller.setPPDFileEachView(nullptr);
    controller.setPMPrintEachView(nullptr, nullptr);
    controller.createPDEItemForPPDKeyEachView();
    controller.addPPDArrayEachView(&keys);
    controller.defaultFromPPDInfoEachView();
    controller.getControlValueFromTickettEachView();
    controller.setControlValueToTicketEachView();
    controller.getSummaryTextEachView(summary.get(), &order);
    controller.ColorToAdvancedView(nullptr);
    controller.AdvancedToColorView(nullptr);
    controller.ShowAdvancedToColorView();
    controller.deallocPDEControlTableEachView();
    std::array<PDEControlItem*, 5> slots{};
    // Still 2: the result counts the panes' slots, not the tables found, so a caller has to check
    // each slot for null.
    EXPECT_EQ(controller.getControlDataEachView(slots.data(), 5), 2);
    EXPECT_EQ(slots[0], nullptr);
    EXPECT_EQ(slots[1], nullptr);
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(order.empty());
}

// A pane of the other class is refused even though both are views, as are an object of the wrong
// kind for the container and an unknown outlet name.
TEST(PaneControllerOutlets, OutletsTakeOnlyTheirClass) {
    PainChangeController controller;
    EXPECT_FALSE(controller.setOutlet("onColorView", std::make_shared<AdvancedColorOptions>()));
    EXPECT_FALSE(controller.setOutlet("onAdvancedView", std::make_shared<ColorOptions>()));
    EXPECT_FALSE(controller.setOutlet("onMainCustomView", std::make_shared<PainChangeController>()));
    EXPECT_FALSE(controller.setOutlet("somethingElse", std::make_shared<tk::View>()));
    EXPECT_TRUE(controller.actionNamed("ColorToAdvancedView:"));
    EXPECT_TRUE(controller.actionNamed("AdvancedToColorView:"));
    // The colon belongs to an action's name, so the name without it is not found.
    EXPECT_FALSE(controller.actionNamed("ColorToAdvancedView"));
}

}  // namespace
