// The Color Options pane: its control table comes from its template; the Quick Color and
// EconoMode values are read from their controls for the Advanced pane.
#include "panes/color_options.h"

#include "panes/color_options_template.h"
#include "toolkit/button.h"
#include "toolkit/popup_button.h"

namespace {
constexpr int kQuickColorRow = templateRowOf(kColorOptionsTemplate, "menu_QuickColor");
constexpr int kEconomyPrintRow = templateRowOf(kColorOptionsTemplate, "check_EconomyPrint");
}  // namespace

ColorOptions::ColorOptions_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3() : PDEPaneView(kColorOptionsTemplate) {}

std::int16_t ColorOptions::getQuickColorValue() const {
    const auto* menu = static_cast<const tk::PopUpButton*>(outletAt(kQuickColorRow));
    return static_cast<std::int16_t>(menu != nullptr ? menu->indexOfSelectedItem() : -1);
}

std::int16_t ColorOptions::getEconoModeValue() const {
    const auto* checkBox = static_cast<const tk::Button*>(outletAt(kEconomyPrintRow));
    return static_cast<std::int16_t>(checkBox != nullptr ? checkBox->state() : 0);
}
