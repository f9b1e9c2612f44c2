// Control-table entries: one description per bound, titled, summarised or rule-watched control,
// the control kinds, the profile-menu classes and the five-string choice rows of a PPD option.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tk {
class View;
}

// Control kinds (PDEControlItem::kind).
enum : std::int32_t {
    kPDEItemEnd = 1032,
    kPDEItemStaticText = 1034,
    kPDEItemPopUp = 1035,
    kPDEItemCheckBox = 1036,
    kPDEItemClearOnRead = 1037,
    kPDEItemButton = 1039,
    kPDEItemTabView = 1040,
};

// Profile-menu classes (PDEControlItem::profileMenu).
enum : std::int16_t {
    kProfileMenuNone = 0,
    kProfileMenuRGBSource = 1,
    kProfileMenuDestination = 2,
    kProfileMenuSimulation = 3,
};

// Positions of a choice row.
enum : std::size_t {
    kChoiceOptionKeyword = 0,
    kChoiceDefaultChoice = 1,
    kChoiceKeyword = 2,
    kChoiceText = 3,
    kChoiceConflictState = 4,
};
inline constexpr char kConflictTrue[] = "ConflictTrue";
inline constexpr char kConflictFalse[] = "ConflictFalse";

// One PPD choice: option keyword, default choice, choice keyword, choice text, conflict state.
using ChoiceRow = std::array<std::string, 5>;
// Row i stands for menu item i.
using ChoiceList = std::vector<ChoiceRow>;

struct PDEControlItem {
    tk::View* control = nullptr;          // null only in the terminator
    std::int32_t kind = kPDEItemEnd;
    const char* ppdKeyword = "";          // "" when the control is bound to no option
    const char* titleKey = nullptr;
    const char* summaryKey = nullptr;     // null: not summarised
    const char* identifier = "";          // name used by the constraint rules, "" for none
    std::int16_t profileMenu = kProfileMenuNone;
    std::shared_ptr<ChoiceList> choiceList;  // owned by the pane table that built it
};

// The terminator that closes every table.
inline PDEControlItem controlTableTerminator() { return PDEControlItem{}; }
