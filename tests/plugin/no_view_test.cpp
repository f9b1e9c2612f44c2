// Tests of the panel in a bundle without its view description: every host operation still
// succeeds, the panel has no views and no pane lines, and each loading call tries again.
#include <gtest/gtest.h>

#include "panel_fixture.h"

namespace {

TEST_F(PanelTest, WithoutItsViewDescriptionThePanelAnswersEmpty) {
    EXPECT_EQ(panel_->panelView(), nullptr);
    ASSERT_NE(panel_->compoundTable(), nullptr);
    EXPECT_EQ(panel_->compoundTable()[0].kind, kPDEItemEnd) << "the compound of no tables";
    EXPECT_TRUE(panel_->supportedPPDOptionKeys().empty());
    panel_->willShow();
    EXPECT_TRUE(panel_->restoreValuesAndReturnError(nullptr));
    EXPECT_TRUE(panel_->saveValuesAndReturnError(nullptr));
    EXPECT_TRUE(panel_->shouldPrint());
    const auto summary = panel_->summaryInfo();
    ASSERT_EQ(summary->size(), 1u);
    ASSERT_NE(summary->find(printing::kSummaryDisplayOrder), nullptr);
    EXPECT_TRUE(summary->find(printing::kSummaryDisplayOrder)->array()->empty());
    EXPECT_TRUE(settings_.root()->empty()) << "nothing written";
    EXPECT_EQ(panel_->panelName(), "Color Options");
}

}  // namespace
