// The Advanced Color Options pane: its control table comes from its template; after the PPD
// menus are built, its profile menus receive the stored profiles of their class.
#include "panes/advanced_color_options.h"

#include "controltable/pde_common.h"
#include "panes/advanced_color_options_template.h"
#include "toolkit/tab_view.h"

namespace {
constexpr int kTabViewRow = templateRowOf(kAdvancedColorOptionsTemplate, "tab_SwitchVew");
}  // namespace

AdvancedColorOptions::AdvancedColorOptions_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3()
    : PDEPaneView(kAdvancedColorOptionsTemplate) {}

void AdvancedColorOptions::createPDEControlTable() {
    PDEPaneView::createPDEControlTable();
    if (auto* tabs = static_cast<tk::TabView*>(outletAt(kTabViewRow))) tabs->selectTabViewItemAtIndex(0);
}

void AdvancedColorOptions::createPDEItemForPPDKey() {
    PDEPaneView::createPDEItemForPPDKey();
    PDECommon::commonAddMenuFromProfilePlist(ctrlTable.get());
}
