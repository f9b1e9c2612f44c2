// The panel: what the print dialog drives. It loads its views on demand, hands the print settings,
// session and PPD to the panes through the pane controller, and answers the host's questions.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controltable/pde_control_item.h"
#include "printing/pde_host.h"
#include "toolkit/object.h"

namespace tk {
class View;
struct ViewDescription;
}  // namespace tk

class ColorOptions_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3;
class AdvancedColorOptions_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3;
class MainView_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3;
class PainChangeController_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3;
class ProfileControl_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3;

// The panel kind: the maker's reverse-domain prefix, then the product's suffix.
inline constexpr char kPanelKind[] = TQ46_MAKER_PREFIX ".pde.TQ46-2.qdco";

class PDEPlugInInterface_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3 : public tk::Object, public printing::PDEPanel {
public:
    static constexpr char kClassName[] = "PDEPlugInInterface_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3";

    PDEPlugInInterface_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3();
    // Disposes both panes' control tables, then the compound table and the views.
    ~PDEPlugInInterface_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3() override;

    std::string className() const override { return kClassName; }

    // Keeps the callback object and takes the print settings and session from it; loads nothing.
    void initWithCallback(printing::PDEPluginCallback* callback);

    // The host's operations. panelView, supportedPPDOptionKeys, restoreValuesAndReturnError and
    // summaryInfo load the panel first when it is not loaded.
    tk::View* panelView() override;
    std::string panelName() override;
    std::string panelKind() override { return kPanelKind; }
    std::vector<std::string> supportedPPDOptionKeys() override;
    void willShow() override;
    bool shouldHide() override { return true; }
    void PPDOptionKeyValueDidChange(const std::string& /*option*/, const std::string& /*choice*/) override {}
    bool restoreValuesAndReturnError(std::string* error) override;
    bool saveValuesAndReturnError(std::string* error) override;
    plist::DictionaryRef summaryInfo() override;
    bool shouldPrint() override;
    void terminate() override { pdePluginCallbackObject = nullptr; }
    printing::PanelReport panelReport() override { return report_; }

    // Actions of the controls whose changes the constraint rules follow: the Color pane's table
    // alone, or the compound table of both panes.
    void selectItem(tk::Object* sender);
    void constraints(tk::Object* sender);

    bool setOutlet(const std::string& name, std::shared_ptr<tk::Object> object) override;
    tk::ControlAction actionNamed(const std::string& selector) override;

    // The compound table of both panes, or null before the load.
    PDEControlItem* compoundTable() const { return compTable.get(); }

private:
    // Loads the view description and builds both panes' tables and items; once per panel.
    void myLoad();
    // Forgets every field the view description set.
    void clearOutlets();

    printing::PDEPluginCallback* pdePluginCallbackObject = nullptr;
    std::unique_ptr<PDEControlItem[]> compTable;
    printing::PrintSettings* setting = nullptr;
    printing::PrintSession* session = nullptr;
    ColorOptions_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3* onColorView = nullptr;
    AdvancedColorOptions_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3* onAdvancedView = nullptr;
    ProfileControl_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3* profileControl = nullptr;
    MainView_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3* pdeMainView = nullptr;
    PainChangeController_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3* painChange = nullptr;
    ppd_file_s* ppd = nullptr;

    std::unique_ptr<tk::ViewDescription> views_;  // owns every object of the view description
    printing::PanelReport report_;                // what the last load and discovery did
};
using PDEPlugInInterface = PDEPlugInInterface_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3;
