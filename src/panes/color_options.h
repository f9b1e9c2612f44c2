// The Color Options pane: Quick Color, brightness, grayscale, colour separation, economy
// printing, edge type, auto trapping and black overprint, and the way to the Advanced pane.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "panes/pde_pane_view.h"

// The Quick Color position of "Custom", the one that leaves the Advanced pane to the user.
inline constexpr std::int16_t kQuickColorCustom = 3;

class ColorOptions_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3 : public PDEPaneView {
public:
    ColorOptions_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3();

    static constexpr char kClassName[] = "ColorOptions_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3";
    std::string className() const override { return kClassName; }

    // Appends the PPD keywords of the table's entries, as strings.
    void createPPDKeyNSArray(std::vector<std::string>* array) const { appendTableKeywords(array); }
    // The selected position of the Quick Color menu, from 0; -1 when nothing is selected.
    std::int16_t getQuickColorValue() const;
    // The state of the EconoMode check box: 0 off, 1 on.
    std::int16_t getEconoModeValue() const;
};
using ColorOptions = ColorOptions_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3;
