// The profile-management controller as the panel sees it: it keeps the print settings, the
// session and the compound control table, and takes the Advanced pane's "Management Profile" action.
#pragma once

#include <memory>
#include <string>

#include "controltable/pde_control_item.h"
#include "toolkit/object.h"

namespace printing {
class PrintSession;
class PrintSettings;
}  // namespace printing

class AdvancedColorOptions_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3;

class ProfileControl_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3 : public tk::Object {
public:
    static constexpr char kClassName[] = "ProfileControl_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3";
    std::string className() const override { return kClassName; }

    void setPMPrint(printing::PrintSettings* printSettings, printing::PrintSession* printSession);
    void setConstTable(PDEControlItem* table) { constTable = table; }

    // The "Management Profile" button's action.
    void showProfileManagementWindow(tk::Object* sender);

    bool setOutlet(const std::string& name, std::shared_ptr<tk::Object> object) override;
    tk::ControlAction actionNamed(const std::string& selector) override;

    printing::PrintSettings* printSettings() const { return setting; }
    printing::PrintSession* printSession() const { return session; }
    PDEControlItem* constraintTable() const { return constTable; }
    AdvancedColorOptions_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3* advancedPane() const { return onAdvancedView; }

private:
    printing::PrintSettings* setting = nullptr;
    printing::PrintSession* session = nullptr;
    PDEControlItem* constTable = nullptr;
    AdvancedColorOptions_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3* onAdvancedView = nullptr;
};
using ProfileControl = ProfileControl_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3;
