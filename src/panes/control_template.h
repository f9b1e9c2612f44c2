// Control-table templates: one constant row per control of a pane, naming the pane's outlet that
// holds the control; a pane turns its template into its control table once its outlets are set.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "controltable/pde_control_item.h"

struct PDEControlTemplate {
    const char* outlet;  // the pane's outlet holding the control; null in the terminator
    std::int32_t kind;
    const char* ppdKeyword;
    const char* titleKey;
    const char* summaryKey;
    const char* identifier;
    std::int16_t profileMenu;
};

// The terminator row of every template.
inline constexpr PDEControlTemplate kTemplateEnd = {nullptr, kPDEItemEnd, "", nullptr, nullptr, "", kProfileMenuNone};

using ControlTemplate = std::span<const PDEControlTemplate>;

// Position of the row whose outlet is `outlet`, or -1.
constexpr int templateRowOf(ControlTemplate rows, std::string_view outlet) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].outlet != nullptr && outlet == rows[i].outlet) return static_cast<int>(i);
    return -1;
}
