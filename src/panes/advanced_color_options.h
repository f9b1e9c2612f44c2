// The Advanced Color Options pane: per-object colour management for images, text and graphics
// and the CMYK simulation settings, on four tabs, with its seven profile menus.
#pragma once

#include <string>
#include <vector>

#include "panes/pde_pane_view.h"

class AdvancedColorOptions_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3 : public PDEPaneView {
public:
    AdvancedColorOptions_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3();

    static constexpr char kClassName[] = "AdvancedColorOptions_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3";
    std::string className() const override { return kClassName; }

    // Builds the table as every pane does, then shows the "Image" tab.
    void createPDEControlTable() override;
    // Titles and PPD menus as every pane does, then the stored profiles in the profile menus.
    void createPDEItemForPPDKey() override;
    // Appends the PPD keywords of the table's entries, as strings.
    void createPPDKeyNSArrayAdvance(std::vector<std::string>* array) const { appendTableKeywords(array); }
};
using AdvancedColorOptions = AdvancedColorOptions_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3;
