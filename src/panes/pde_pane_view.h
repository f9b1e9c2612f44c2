// What both panes share: a view holding the controls of one control-table template, the table it
// builds from them, and the table operations the pane controller calls on either pane.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controltable/pde_control_item.h"
#include "panes/control_template.h"
#include "plist/value.h"
#include "toolkit/view.h"

struct ppd_file_s;

namespace printing {
class PrintSession;
class PrintSettings;
}  // namespace printing

class PDEPaneView_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3 : public tk::View {
public:
    // A pane of the controls that `rows` (ending in the terminator) describe.
    explicit PDEPaneView_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3(ControlTemplate rows);
    ~PDEPaneView_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3() override;

    void setPPDFile(ppd_file_s* ppdFile) { ppd = ppdFile; }
    void setPMPrint(printing::PrintSettings* printSettings, printing::PrintSession* printSession);
    // The pane's bounds and frame become origin (0, 0) with the size of `rect`.
    void setViewBounds(tk::Rect rect);

    // Builds the table from the template and the outlets, with the choice lists from the PPD.
    virtual void createPDEControlTable();
    // Releases the choice lists and the table.
    void deallocPDEControlTable();
    PDEControlItem* getControlData() const { return ctrlTable.get(); }
    std::int16_t getControlCount() const { return ctrlCount; }

    // Appends the PPD keyword of every bound entry.
    void addPPDArray(std::vector<std::string>* array) const;
    // Sets the titles and rebuilds every pop-up menu from the PPD.
    virtual void createPDEItemForPPDKey();
    // Puts every bound control on its PPD default.
    void defaultFromPPDInfo();
    void getControlValueFromTicket();
    void setControlValueToTicket();
    void getSummaryText(plist::Dictionary* summaryDict, plist::Array* order) const;

    // Connects the control outlets the template names; a control of the wrong class is refused.
    bool setOutlet(const std::string& name, std::shared_ptr<tk::Object> object) override;

protected:
    // The control connected to the outlet of template row `row`, or null.
    tk::View* outletAt(int row) const;
    // Appends the keyword of every entry of the table that has one, as the keys' list does.
    void appendTableKeywords(std::vector<std::string>* array) const;

    ppd_file_s* ppd = nullptr;
    std::unique_ptr<PDEControlItem[]> ctrlTable;
    std::int16_t ctrlCount = 0;
    printing::PrintSettings* setting = nullptr;
    printing::PrintSession* session = nullptr;

private:
    ControlTemplate rows_;
    std::vector<tk::View*> outlets_;  // one per template row before the terminator
};
using PDEPaneView = PDEPaneView_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3;
