// The pane controller: shows one of the two panes in the panel's container view and is the one
// way from the panel to the panes, forwarding every per-pane operation in a fixed order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controltable/pde_control_item.h"
#include "plist/value.h"
#include "toolkit/object.h"

struct ppd_file_s;

namespace printing {
class PrintSession;
class PrintSettings;
}  // namespace printing

namespace tk {
class View;
}

class ColorOptions_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3;
class AdvancedColorOptions_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3;
class PDEPaneView_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3;

class PainChangeController_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3 : public tk::Object {
public:
    static constexpr char kClassName[] = "PainChangeController_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3";
    std::string className() const override { return kClassName; }

    // Switching: the buttons' actions show their pane only when it has a control table.
    void ColorToAdvancedView(tk::Object* sender);
    void AdvancedToColorView(tk::Object* sender);
    void SHowColorToAdvancedView();
    void ShowAdvancedToColorView();

    // Forwarding, Advanced pane first unless told otherwise.
    void creatPDEControlTableEachView();
    void deallocPDEControlTableEachView();
    void setPPDFileEachView(ppd_file_s* ppd);
    void setPMPrintEachView(printing::PrintSettings* setting, printing::PrintSession* session);
    void createPDEItemForPPDKeyEachView();
    void addPPDArrayEachView(std::vector<std::string>* array);
    void getControlValueFromTickettEachView();
    void setControlValueToTicketEachView();
    // Color pane first.
    void defaultFromPPDInfoEachView();
    // Clears the first `capacity` slots, then puts the Color table in slot 0 and the Advanced
    // table in slot 1; returns the number of slots filled (2, fewer when capacity is smaller).
    std::int16_t getControlDataEachView(PDEControlItem** tables, std::int16_t capacity);
    // The Color pane's lines; then the Advanced pane's own lines while Quick Color is "Custom".
    void getSummaryTextEachView(plist::Dictionary* summaryDict, plist::Array* order);

    bool setOutlet(const std::string& name, std::shared_ptr<tk::Object> object) override;
    tk::ControlAction actionNamed(const std::string& selector) override;

private:
    // Sizes `shown` to the container, makes it the container's subview and the one visible pane.
    void showPane(PDEPaneView_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3* shown,
                  PDEPaneView_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3* hidden);

    std::shared_ptr<ColorOptions_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3> onColorView;
    std::shared_ptr<AdvancedColorOptions_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3> onAdvancedView;
    tk::View* onMainCustomView = nullptr;
};
using PainChangeController = PainChangeController_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3;
