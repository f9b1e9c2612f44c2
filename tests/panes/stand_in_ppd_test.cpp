// Tests of the bundled stand-in PPDs against the panes' tables: every bound control finds its
// option in both copies, with its choices at the positions the presets and the rules rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "panes/advanced_color_options_template.h"
#include "panes/color_options_template.h"
#include "printing/ppd_document.h"

namespace {

// The order matters: BothCopiesHoldEveryBoundOptionWithTheSameChoices takes entry 0 as the English
// copy and entry 1 as the Japanese one.
constexpr const char* kStandIns[] = {"TQ46-2.ppd", "TQ46-2-ja.ppd"};

// What a menu's option must offer: the keyword at position 0 (null: any), the fewest choices
// the presets need, and for destination menus the exact count the added-profile positions assume.
struct MenuShape {
    const char* option;
    const char* first;
    // A number of choices, not a position: a preset that uses position 2 needs at least 3.
    std::size_t least;
    // Left empty where further choices do no harm.
    std::optional<std::size_t> exactly;
    const char* why;
};
// When a preset starts to use a higher position, raise the minimum in its row. The destination
// menus are fixed at five, positions 0 to 4, so an added profile starts at position 5; a sixth PPD
// choice would shift it.
constexpr MenuShape kMenuShapes[] = {
    {"QDQuickColor", nullptr, 4, 4, "three presets, then the custom choice at position 3"},
    {"QDEdgeType", "Off", 1, std::nullopt, "edge type off at position 0"},
    {"QDImageRGBSource", "None", 2, std::nullopt, "no source profile at 0; presets use 1"},
    {"QDTextRGBSource", "None", 2, std::nullopt, "no source profile at 0; presets use 1"},
    {"QDGraphicsRGBSource", "None", 2, std::nullopt, "no source profile at 0; presets use 1"},
    {"QDSimSource", "None", 1, std::nullopt, "no simulation at 0"},
    {"QDImageDestinationProfile", "Auto", 1, 5, "automatic at 0, five choices"},
    {"QDTextDestinationProfile", "Auto", 1, 5, "automatic at 0, five choices"},
    {"QDGraphicsDestinationProfile", "Auto", 1, 5, "automatic at 0, five choices"},
    {"QDImageHalftone", nullptr, 3, std::nullopt, "presets use position 2"},
    {"QDTextHalftone", nullptr, 3, std::nullopt, "presets use position 2"},
    {"QDGraphicsHalftone", nullptr, 3, std::nullopt, "presets use position 2"},
    {"QDImageRenderIntent", nullptr, 2, std::nullopt, "presets use position 1"},
    {"QDTextRenderIntent", nullptr, 2, std::nullopt, "presets use position 1"},
    {"QDGraphicsRenderIntent", nullptr, 2, std::nullopt, "presets use position 1"},
    {"QDImageGrayTreatment", nullptr, 2, std::nullopt, "presets use position 1"},
    {"QDTextGrayTreatment", nullptr, 2, std::nullopt, "presets use position 1"},
    {"QDGraphicsGrayTreatment", nullptr, 2, std::nullopt, "presets use position 1"},
    {"QDImageEdgeEnhance", nullptr, 2, std::nullopt, "presets use position 1"},
    {"QDTextEdgeEnhance", nullptr, 2, std::nullopt, "presets use position 1"},
    {"QDGraphicsEdgeEnhance", nullptr, 2, std::nullopt, "presets use position 1"},
};

printing::PpdDocument openStandIn(const char* name) {
    std::string error;
    auto ppd = printing::PpdDocument::open(std::string(TQ46_SOURCE_DIR) + "/resources/ppd/" + name, &error);
    // Throws because GoogleTest's fatal assertions cannot be used in a function that returns a
    // value. The framework reports the exception as a failure of the running test.
    if (!ppd) throw std::runtime_error(error);
    return std::move(*ppd);
}

// Drops the display texts, which may differ between the two languages, and keeps the order, since
// the panel works with positions.
std::vector<std::string> keywordsOf(const std::vector<printing::PpdChoice>& choices) {
    std::vector<std::string> keywords;
    for (const auto& choice : choices) keywords.push_back(choice.keyword);
    return keywords;
}

// The template rows of both panes that are bound to a PPD option, Color pane first.
std::vector<const PDEControlTemplate*> boundRows() {
    std::vector<const PDEControlTemplate*> rows;
    // Naming the type for both templates gives the brace list a single element type, so one loop
    // covers both panes.
    for (ControlTemplate pane : {ControlTemplate(kColorOptionsTemplate), ControlTemplate(kAdvancedColorOptionsTemplate)})
        for (const PDEControlTemplate& row : pane)
            if (row.ppdKeyword[0] != '\0') rows.push_back(&row);
    return rows;
}

TEST(StandInPpd, BothCopiesHoldEveryBoundOptionWithTheSameChoices) {
    const auto english = openStandIn(kStandIns[0]);
    const auto japanese = openStandIn(kStandIns[1]);
    const auto rows = boundRows();
    // Eight rows from the colour pane and 21 from the advanced one. The check also keeps the loop
    // below from passing on an empty list.
    ASSERT_EQ(rows.size(), 29u);
    for (const PDEControlTemplate* row : rows) {
        const auto en = english.choicesOfOption(row->ppdKeyword);
        const auto ja = japanese.choicesOfOption(row->ppdKeyword);
        ASSERT_TRUE(en && ja) << row->ppdKeyword;
        EXPECT_EQ(keywordsOf(*en), keywordsOf(*ja)) << row->ppdKeyword;
        // The marked choice is the default, so both languages must start from the same settings.
        EXPECT_EQ(english.markedChoice(row->ppdKeyword), japanese.markedChoice(row->ppdKeyword)) << row->ppdKeyword;
        if (row->kind == kPDEItemCheckBox) {
            const auto keywords = keywordsOf(*en);
            // Compared as sets because True and False may come in either order.
            EXPECT_EQ(std::set<std::string>(keywords.begin(), keywords.end()), (std::set<std::string>{"True", "False"}))
                << row->ppdKeyword;
        }
    }
}

TEST(StandInPpd, MenusOfferThePositionsThePanelReliesOn) {
    for (const char* name : kStandIns) {
        const auto ppd = openStandIn(name);
        for (const MenuShape& shape : kMenuShapes) {
            const auto choices = ppd.choicesOfOption(shape.option);
            // Ends the whole test, so after a missing option the remaining rows and the other copy
            // are not checked.
            ASSERT_TRUE(choices) << name << " " << shape.option;
            EXPECT_GE(choices->size(), shape.least) << name << " " << shape.option << ": " << shape.why;
            if (shape.exactly) {
                EXPECT_EQ(choices->size(), *shape.exactly) << name << " " << shape.option << ": " << shape.why;
            }
            // The size check above does not stop the test, so an empty list can get this far and
            // must not reach front.
            if (shape.first != nullptr && !choices->empty()) {
                EXPECT_EQ(choices->front().keyword, shape.first) << name << " " << shape.option << ": " << shape.why;
            }
        }
        // libcups renames a choice called "Custom"; the custom Quick Color keeps a keyword of its own.
        const auto quick = ppd.choicesOfOption("QDQuickColor");
        // Fatal because the next line reads position 3, which exists only if there are four
        // choices.
        ASSERT_TRUE(quick && quick->size() == 4u) << name;
        EXPECT_EQ((*quick)[3].keyword, "Manual") << name;
    }
}

}  // namespace
