// The shared part of both panes: outlets named by the template, the control table's build and
// dispose steps, and the table operations, which go to PDECommon with the pane's own table.
#include "panes/pde_pane_view.h"

#include <new>

#include "controltable/control_access.h"
#include "controltable/pde_common.h"
#include "toolkit/button.h"
#include "toolkit/popup_button.h"
#include "toolkit/tab_view.h"
#include "toolkit/text_label.h"

namespace {

// The view in `object` when its class is the one a control of `kind` must have, else null.
tk::View* controlOfKind(std::int32_t kind, tk::Object* object) {
    // A null `object` also ends as null, since dynamic_cast of a null pointer yields null; the
    // caller sees no difference between a missing object and one of the wrong class.
    switch (kind) {
    case kPDEItemPopUp:
        return dynamic_cast<tk::PopUpButton*>(object);
    case kPDEItemStaticText:
        return dynamic_cast<tk::TextLabel*>(object);
    case kPDEItemTabView:
        return dynamic_cast<tk::TabView*>(object);
    // Check boxes and push buttons share the class tk::Button, so the cast alone cannot tell them
    // apart and the button type decides: a push button offered for check_EconomyPrint gives null.
    case kPDEItemCheckBox:
    case kPDEItemButton: {
        auto* button = dynamic_cast<tk::Button*>(object);
        const auto type = kind == kPDEItemCheckBox ? tk::ButtonType::CheckBox : tk::ButtonType::Push;
        return button != nullptr && button->buttonType() == type ? button : nullptr;
    }
    // Any other kind accepts whatever view it is given.
    default:
        return dynamic_cast<tk::View*>(object);
    }
}

}  // namespace

// The terminator row gets no outlet, so fourteen rows make thirteen outlets. The test for an empty
// template keeps the unsigned size from wrapping round at 0 - 1.
PDEPaneView::PDEPaneView_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3(ControlTemplate rows)
    : rows_(rows), outlets_(rows.empty() ? 0 : rows.size() - 1, nullptr) {}

PDEPaneView::~PDEPaneView_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3() = default;

void PDEPaneView::setPMPrint(printing::PrintSettings* printSettings, printing::PrintSession* printSession) {
    setting = printSettings;
    session = printSession;
}

void PDEPaneView::setViewBounds(tk::Rect rect) {
    const tk::Rect own{{0, 0}, rect.size};
    setFrame(own);
    setBounds(own);
}

// Needs the outlets connected and the PPD file set beforehand. The count includes the terminator
// (14 for Color Options) and is set even when no table results, so a caller has to test the table
// pointer, not the count. An earlier table is dropped first.
void PDEPaneView::createPDEControlTable() {
    ctrlCount = static_cast<std::int16_t>(rows_.size());
    ctrlTable.reset();
    for (const tk::View* control : outlets_)
        if (control == nullptr) return;  // a control the view description did not connect: no table

    // The non-throwing form gives null when memory runs out, which leaves the pane without a
    // table, just as a missing outlet does.
    ctrlTable.reset(new (std::nothrow) PDEControlItem[rows_.size()]);
    if (!ctrlTable) return;
    // The last row lies past the end of `outlets_` and so receives a null control, the mark at
    // which the loops over the table stop.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const PDEControlTemplate& row = rows_[i];
        ctrlTable[i] = PDEControlItem{i < outlets_.size() ? outlets_[i] : nullptr, row.kind, row.ppdKeyword,
                                      row.titleKey, row.summaryKey, row.identifier, row.profileMenu, nullptr};
    }
    // A separate pass, because this loop relies on the terminator entry being in place already.
    for (PDEControlItem* entry = ctrlTable.get(); entry->control != nullptr; ++entry)
        if (isBound(*entry)) PDECommon::commonGetPPDArrayForUIOption(ppd, entry->ppdKeyword, &entry->choiceList);
}

// Does nothing without a table, so a repeated call is harmless. The choice lists go first, while
// the entries that hold them still exist; `ctrlCount` keeps its value.
void PDEPaneView::deallocPDEControlTable() {
    if (!ctrlTable) return;
    for (PDEControlItem* entry = ctrlTable.get(); entry->control != nullptr; ++entry)
        if (isBound(*entry)) entry->choiceList.reset();
    ctrlTable.reset();
}

void PDEPaneView::addPPDArray(std::vector<std::string>* array) const {
    PDECommon::commonAddPPDArray(array, ctrlTable.get());
}

void PDEPaneView::createPDEItemForPPDKey() { PDECommon::commonBuildPDEItem(ctrlTable.get(), ppd); }

void PDEPaneView::defaultFromPPDInfo() { PDECommon::commonDefaultFromPPDInfo(ctrlTable.get()); }

void PDEPaneView::getControlValueFromTicket() {
    PDECommon::commonSyncPaneFromTicket(setting, session, ctrlTable.get());
}

void PDEPaneView::setControlValueToTicket() {
    PDECommon::commonSyncTicketFromPane(setting, session, ctrlTable.get());
}

void PDEPaneView::getSummaryText(plist::Dictionary* summaryDict, plist::Array* order) const {
    PDECommon::commonGetSummaryText(ctrlTable.get(), summaryDict, order);
}

// A name the template lacks goes on to tk::View. For a known name, a refused control returns false
// and leaves the earlier connection as it was. Only a plain pointer is kept here, not a share in
// `object`, so the control must be kept alive by another owner for as long as the pane uses it.
bool PDEPaneView::setOutlet(const std::string& name, std::shared_ptr<tk::Object> object) {
    const int row = templateRowOf(rows_, name);
    if (row < 0) return tk::View::setOutlet(name, std::move(object));
    tk::View* control = controlOfKind(rows_[static_cast<std::size_t>(row)].kind, object.get());
    if (control == nullptr) return false;
    outlets_[static_cast<std::size_t>(row)] = control;
    return true;
}

// Accepts the -1 that templateRowOf gives for an unknown name, and the terminator's row, answering
// null for both.
tk::View* PDEPaneView::outletAt(int row) const {
    return row >= 0 && static_cast<std::size_t>(row) < outlets_.size() ? outlets_[static_cast<std::size_t>(row)] : nullptr;
}

// Adds to what `array` already holds, in table order; without an array or a table nothing is
// appended.
void PDEPaneView::appendTableKeywords(std::vector<std::string>* array) const {
    if (array == nullptr || !ctrlTable) return;
    for (const PDEControlItem* entry = ctrlTable.get(); entry->control != nullptr; ++entry)
        if (isBound(*entry)) array->emplace_back(entry->ppdKeyword);
}
